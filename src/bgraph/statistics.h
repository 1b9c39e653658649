// The questions about a graph's data by which its axes are scaled and its bars, stacks and pies laid out.
#pragma once

#include "bgraph/series.h"

namespace bgraph {

// What an item counts in sums: 0 without a value, and its position when the value is no number.
double bgrItemNumber(const BgrSeries& series, int position);

double bgrSeriesSum(const BgrSeries& series);
double bgrSeriesPositiveSum(const BgrSeries& series);
double bgrCategorySum(const BgrGraph& graph, int position);

// The overlay series at the start of the list.
int bgrLeadingOverlayCount(const BgrGraph& graph);
// The larger of the number of categories and the longest series.
int bgrCategorySlotCount(const BgrGraph& graph);

// The lowest stack of negative and the highest stack of positive numbers; 0 when there is none.
double bgrStackedMinimum(const BgrGraph& graph);
double bgrStackedMaximum(const BgrGraph& graph);

// These answer the graph's own values, or null when there is none.
const BgrValue* bgrMinDataValue(const BgrGraph& graph);
const BgrValue* bgrMinNonNegativeDataValue(const BgrGraph& graph);
const BgrValue* bgrMaxDataValue(const BgrGraph& graph);
// Of the x values in a scatter graph. Elsewhere: the first category, none, and the last category.
const BgrValue* bgrMinCategoryValue(const BgrGraph& graph);
const BgrValue* bgrMinNonNegativeCategoryValue(const BgrGraph& graph);
const BgrValue* bgrMaxCategoryValue(const BgrGraph& graph);
const BgrValue* bgrFirstSeriesName(const BgrGraph& graph);
const BgrValue* bgrLastSeriesName(const BgrGraph& graph);

}  // namespace bgraph
