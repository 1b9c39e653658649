// Putting data into a series. Each operation answers the position that it used, or a negative code.
//
// Outside scatter graphs an item stands at the position of its category, so a category that is given overrules the
// position, and an item that is already there is replaced. Position 0 appends.
#pragma once

#include "bgraph/series.h"

namespace bgraph {

using OptionalValue = std::optional<BgrValue>;

int bgrSeriesInsertEmptyItem(BgrSeries& series, int position);

int bgrSeriesInsertItemValues(BgrSeries& series, int position, OptionalValue category, OptionalValue value);
int bgrSeriesSetItemValues(BgrSeries& series, int position, OptionalValue category, OptionalValue value);

// An empty text gives no category.
int bgrSeriesInsertItem(BgrSeries& series, int position, std::string_view category, double number);
int bgrSeriesSetItem(BgrSeries& series, int position, std::string_view category, double number);

int bgrSeriesInsertItemXY(BgrSeries& series, int position, double x, double y);
int bgrSeriesSetItemXY(BgrSeries& series, int position, double x, double y);

// From one record (the value) or two (category and value): -2 for another count, -3 or -4 when the first or second
// gives no value, -5 when an axis refuses its type. Retyping an axis may replace every series, hence the series'
// position.
int bgrSeriesInsertItemObData(BgrGraph& graph, int series, int position, const BgrObData* records, int count);
int bgrSeriesSetItemObData(BgrGraph& graph, int series, int position, const BgrObData* records, int count);

int bgrSeriesDeleteItem(BgrSeries& series, int position);
// 0 when there is no item.
int bgrSeriesSetItemNull(BgrSeries& series, int position);

}  // namespace bgraph
