/*
 * Puts values into the items of a series, and clears or deletes them. A value is stored in two
 * steps: a position is settled, through the graph's category list when a category is given outside
 * scatter graphs, and storeValue then fills the item there, making it if needed and marking the
 * graph dirty. In a scatter graph the category stays in the item itself. Records pass through
 * storeRecords, which decodes them and checks their types against the axes before the same insert
 * or set functions run.
 */
#include "bgraph/items.h"

#include "bgraph/graph.h"

namespace bgraph {
namespace {

// Setting an item makes every position before it, so a wild position would exhaust memory.
constexpr int lastPosition = 1 << 24;

bool isPosition(int position) { return position >= 0 && position <= lastPosition; }

// With three items, 0 becomes 4 and any other position stays.
int orEnd(const BgrSeries& series, int position) { return position == 0 ? series.items.count() + 1 : position; }

BgrDataItem& itemToChange(BgrSeries& series, int position) {
    series.graph.dirty = true;
    BgrDataItem* existing = series.items.at(position);
    return existing ? *existing : series.items.set(position, std::make_unique<BgrDataItem>(series));
}

int storeValue(BgrSeries& series, int position, OptionalValue value) {
    itemToChange(series, position).value = std::move(value);
    return position;
}

BgrValue numberOf(const BgrSeries& series, double number) { return {series.numberTextAttr, number}; }

OptionalValue valueOf(const BgrSeries& series, const BgrObData& record) {
    return bgrValueFromObData(record.type == BGR_OB_TEXT ? series.valueTextAttr : series.numberTextAttr, &record);
}

using StoreValues = int (*)(BgrSeries&, int, OptionalValue, OptionalValue);

int storeRecords(BgrGraph& graph, int index, int position, const BgrObData* records, int count, StoreValues store) {
    BgrSeries* series = graph.seriesAt(index);
    if (!series || !isPosition(position)) return -1;
    if (count != 1 && count != 2) return -2;
    if (!records) return -3;
    // A null mark on either record clears the item, for insertion as well as setting, before the
    // records are decoded. With count 1 both operands read records[0], and the index is valid only
    // because the count was tested first.
    if ((records[0].flags | records[count - 1].flags) & BGR_OB_NULL) return bgrSeriesSetItemNull(*series, position);

    OptionalValue category;
    OptionalValue value = valueOf(*series, records[0]);
    if (!value) return -3;
    if (count == 2) {
        // The first record was read as the value; with two records it moves to the category and
        // the second takes its place.
        category = std::exchange(value, valueOf(*series, records[1]));
        if (!value) return -4;
    }
    const bool accepted = category ? bgrCheckItemDataTypes(graph, category->GetType(), value->GetType())
                                   : bgrCheckAxisDataType(graph, BGR_AXIS_VALUES, value->GetType());
    if (!accepted) return -5;

    // The axis check above can replace the series, so the earlier pointer is not used again and
    // the lookup by index is repeated.
    series = graph.seriesAt(index);
    return series ? store(*series, position, std::move(category), std::move(value)) : -1;
}

}  // namespace

int bgrSeriesInsertEmptyItem(BgrSeries& series, int position) {
    if (!isPosition(position)) return -1;
    position = orEnd(series, position);
    series.items.insert(position, std::make_unique<BgrDataItem>(series));
    series.graph.dirty = true;
    return position;
}

int bgrSeriesInsertItemValues(BgrSeries& series, int position, OptionalValue category, OptionalValue value) {
    if (!isPosition(position)) return -1;
    // Past the end there is nothing to move aside, so setting does the job: with 2 items, position
    // 5 is set and not inserted.
    if (position > series.items.count()) {
        return bgrSeriesSetItemValues(series, position, std::move(category), std::move(value));
    }

    if (series.graph.isScatter()) {
        // Refused before the empty item is made, so the failed call leaves the series as it was.
        if (!category) return -1;
        position = bgrSeriesInsertEmptyItem(series, position);
        series.items.at(position)->category = std::move(category);
    } else if (category) {
        position = series.graph.categories.insert(std::move(*category), position);
    } else {
        position = bgrSeriesInsertEmptyItem(series, position);
    }
    return storeValue(series, position, std::move(value));
}

int bgrSeriesSetItemValues(BgrSeries& series, int position, OptionalValue category, OptionalValue value) {
    if (!isPosition(position)) return -1;
    BgrCategoryList& categories = series.graph.categories;
    if (!category || series.graph.isScatter()) {
        position = orEnd(series, position);
        if (category) itemToChange(series, position).category = std::move(category);
    } else if (position == 0) {
        position = categories.insert(std::move(*category), 0);
    } else {
        // A known category wins over the position: if it stands at 2, a call for position 5
        // changes item 2. Only an unknown one is written at the given position by setAt.
        const int found = categories.find(*category);
        position = found > 0 ? found : categories.setAt(position, std::move(*category));
    }
    return storeValue(series, position, std::move(value));
}

int bgrSeriesInsertItem(BgrSeries& series, int position, std::string_view category, double number) {
    if (!isPosition(position)) return -1;
    if (position == 0) return bgrSeriesSetItem(series, 0, category, number);

    BgrCategoryList& categories = series.graph.categories;
    if (category.empty()) {
        bgrSeriesInsertEmptyItem(series, position);
    } else if (series.graph.isScatter()) {
        return -1;
    } else {
        position = categories.insert(categories.valueOf(category), position);
    }
    return storeValue(series, position, numberOf(series, number));
}

int bgrSeriesSetItem(BgrSeries& series, int position, std::string_view category, double number) {
    if (series.graph.isScatter()) return -1;
    OptionalValue categoryValue;
    if (!category.empty()) categoryValue = series.graph.categories.valueOf(category);
    return bgrSeriesSetItemValues(series, position, std::move(categoryValue), numberOf(series, number));
}

int bgrSeriesInsertItemXY(BgrSeries& series, int position, double x, double y) {
    // A refused position comes back as -1 and fails the position test of bgrSeriesSetItemXY, so
    // the error passes through without a test here.
    return bgrSeriesSetItemXY(series, bgrSeriesInsertEmptyItem(series, position), x, y);
}

int bgrSeriesSetItemXY(BgrSeries& series, int position, double x, double y) {
    // 0 does not mean the end here. Appending goes through bgrSeriesInsertItemXY, which has
    // already turned 0 into a real position.
    if (position == 0 || !isPosition(position)) return -1;
    itemToChange(series, position).category = numberOf(series, x);
    return storeValue(series, position, numberOf(series, y));
}

int bgrSeriesInsertItemObData(BgrGraph& graph, int series, int position, const BgrObData* records, int count) {
    return storeRecords(graph, series, position, records, count, bgrSeriesInsertItemValues);
}

int bgrSeriesSetItemObData(BgrGraph& graph, int series, int position, const BgrObData* records, int count) {
    return storeRecords(graph, series, position, records, count, bgrSeriesSetItemValues);
}

int bgrSeriesDeleteItem(BgrSeries& series, int position) {
    if (!series.items.at(position)) return -1;
    series.items.remove(position);
    series.graph.dirty = true;
    return position;
}

int bgrSeriesSetItemNull(BgrSeries& series, int position) {
    if (position < 1) return -1;
    // Returns before storeValue, which would otherwise make an item just to hold nothing. An
    // existing item loses its category and value but stays in the series.
    if (!series.items.at(position)) return 0;
    series.items.at(position)->category.reset();
    return storeValue(series, position, std::nullopt);
}

}  // namespace bgraph
