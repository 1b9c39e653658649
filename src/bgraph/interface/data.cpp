// The exports for a graph's data: categories, series and items.

#include "bgraph/graph.h"
#include "bgraph/interface/results.h"
#include "bgraph/items.h"

using namespace bgraph;

namespace {

// Turns the record into a category value under the category axis' text attributes and hands it to
// the action. A record that yields no value answers -2 and the action does not run, so the
// category list is left alone. Otherwise the action's own answer comes back unchanged.
template <class Action>
int32_t withCategory(BgrGraph* graph, const BgrObData* record, Action action) {
    OptionalValue value = bgrValueFromObData(graph->categoryAxis.valueTextAttr, record);
    return value ? action(std::move(*value)) : -2;
}

// Looks the series up and calls the action with a reference to it, followed by the arguments in
// the order given. A function that takes a BgrSeries& thus runs only when there is one.
template <class Action, class... Arguments>
int32_t inSeries(BgrGraph* graph, int32_t position, Action action, Arguments... arguments) {
    BgrSeries* series = graph->seriesAt(position);
    return series ? action(*series, arguments...) : -1;
}

// Inserters answer the position or -1; setters answer 0 or the error.
int32_t asInserter(int32_t result) { return std::max(result, -1); }
// Item functions answer the position they used, so a success at 7 leaves asInserter as 7 but
// asSetter as 0. A failure of -5 becomes -1 in the first and stays -5 in the second.
int32_t asSetter(int32_t result) { return std::min(result, 0); }

}  // namespace

int32_t ZTAPI BGR_GetCategoryCount(BgrGraph* graph) { return graph->categories.count(); }

int32_t ZTAPI BGR_InsertCategory(BgrGraph* graph, int32_t position, const char* text) {
    return graph->categories.insert(graph->categories.valueOf(orEmpty(text)), position);
}

int32_t ZTAPI BGR_InsertCategoryObData(BgrGraph* graph, int32_t position, const BgrObData* value) {
    return withCategory(graph, value,
                        [&](BgrValue made) { return graph->categories.insert(std::move(made), position); });
}

int32_t ZTAPI BGR_DeleteCategory(BgrGraph* graph, const char* text) {
    return graph->categories.remove(graph->categories.valueOf(orEmpty(text)));
}

int32_t ZTAPI BGR_DeleteCategoryObData(BgrGraph* graph, const BgrObData* value) {
    return withCategory(graph, value, [&](const BgrValue& made) { return graph->categories.remove(made); });
}

int32_t ZTAPI BGR_FindCategory(BgrGraph* graph, const char* text) {
    return graph->categories.find(graph->categories.valueOf(orEmpty(text)));
}

int32_t ZTAPI BGR_FindCategoryObData(BgrGraph* graph, const BgrObData* value) {
    return withCategory(graph, value, [&](const BgrValue& made) { return graph->categories.find(made); });
}

int32_t ZTAPI BGR_SetCategoryLabel(BgrGraph* graph, int32_t position, const char* text) {
    return graph->categories.setAt(position, graph->categories.valueOf(orEmpty(text)));
}

const char* ZTAPI BGR_GetCategoryLabel(BgrGraph* graph, int32_t position) {
    const BgrValue* category = graph->categories.at(position);
    if (!category) return nullptr;
    if (category->GetString()) return category->GetString();

    // A category that is no text is formatted into one buffer shared by all calls, those from
    // BGR_GetItemString included. The next such label overwrites it, so a host must copy one label
    // before it asks for another.
    static char label[128];
    support::copyText(label, category->FormatText(sizeof label).text);
    return label;
}

int32_t ZTAPI BGR_CreateSeries(BgrGraph* graph, const char* name, int32_t position) {
    return bgrSeriesCreate(*graph, name, position);
}

int32_t ZTAPI BGR_DestroySeries(BgrGraph* graph, int32_t series) { return bgrSeriesDelete(*graph, series); }
int32_t ZTAPI BGR_GetSeriesByName(BgrGraph* graph, const char* name) { return name ? bgrSeriesFind(*graph, name) : -1; }
void* ZTAPI BGR_GetSeriesBySequence(BgrGraph* graph, int32_t series) { return graph->seriesAt(series); }
int32_t ZTAPI BGR_GetSeriesCount(BgrGraph* graph) { return graph->seriesCount(); }

int32_t ZTAPI BGR_SetSeriesName(BgrGraph* graph, int32_t series, const char* name) {
    if (!graph->seriesAt(series) || !name) return -1;
    graph->seriesAt(series)->name = std::string{name};
    graph->dirty = true;
    return 0;
}

// Null means either no such series or a series without a name. Otherwise the pointer leads into
// the series' own string and lasts only until that name is changed or the series goes away.
const char* ZTAPI BGR_GetSeriesName(BgrGraph* graph, int32_t series) {
    const BgrSeries* found = graph->seriesAt(series);
    return found && found->name ? found->name->c_str() : nullptr;
}

int32_t ZTAPI BGR_SetSeriesLabel(BgrGraph* graph, int32_t series, const char* text) {
    if (!graph->seriesAt(series)) return -1;
    graph->dirty = true;
    return graph->seriesAt(series)->label.Parse(orEmpty(text));
}

int32_t ZTAPI BGR_GetItemCount(BgrGraph* graph, int32_t series) {
    return inSeries(graph, series, [](const BgrSeries& found) { return found.items.count(); });
}

int32_t ZTAPI BGR_InsertItem(BgrGraph* graph, int32_t series, int32_t item, double value, const char* category) {
    return inSeries(graph, series, bgrSeriesInsertItem, item, orEmpty(category), value);
}

int32_t ZTAPI BGR_InsertItemDouble(BgrGraph* graph, int32_t series, int32_t item, const double* numbers,
                                   int32_t count) {
    if (!graph->seriesAt(series) || !numbers) return -1;
    // Just a pair can be inserted: three numbers answer -3 and every other count -2, before the
    // series is touched.
    if (count != 2) return count == 3 ? -3 : -2;
    return bgrSeriesInsertItemXY(*graph->seriesAt(series), item, numbers[0], numbers[1]);
}

int32_t ZTAPI BGR_InsertItemObData(BgrGraph* graph, int32_t series, int32_t item, const BgrObData* records,
                                   int32_t count) {
    // The separate codes for a bad count, record or type all arrive here as -1, while
    // BGR_SetItemObData keeps them apart.
    return asInserter(bgrSeriesInsertItemObData(*graph, series, item, records, count));
}

int32_t ZTAPI BGR_SetItem(BgrGraph* graph, int32_t series, int32_t item, double value, const char* category) {
    return asSetter(inSeries(graph, series, bgrSeriesSetItem, item, orEmpty(category), value));
}

int32_t ZTAPI BGR_SetItemDouble(BgrGraph* graph, int32_t series, int32_t item, const double* numbers, int32_t count) {
    if (!graph->seriesAt(series) || !numbers) return -1;
    // A third number is accepted and not read: {1, 2, 9} stores category 1 and value 2.
    // BGR_InsertItemDouble refuses the same three.
    if (count != 2 && count != 3) return -2;
    return asSetter(bgrSeriesSetItemXY(*graph->seriesAt(series), item, numbers[0], numbers[1]));
}

int32_t ZTAPI BGR_SetItemObData(BgrGraph* graph, int32_t series, int32_t item, const BgrObData* records,
                                int32_t count) {
    return asSetter(bgrSeriesSetItemObData(*graph, series, item, records, count));
}

int32_t ZTAPI BGR_DeleteItem(BgrGraph* graph, int32_t series, int32_t item) {
    return inSeries(graph, series, bgrSeriesDeleteItem, item);
}

// Not run through asSetter, so clearing an existing item 3 answers 3, while 0 means that there was
// no item to clear.
int32_t ZTAPI BGR_SetItemNull(BgrGraph* graph, int32_t series, int32_t item) {
    return inSeries(graph, series, bgrSeriesSetItemNull, item);
}

int32_t ZTAPI BGR_ItemIsNull(BgrGraph* graph, int32_t series, int32_t item) {
    const BgrDataItem* found = graph->itemAt(series, item);
    // A missing item counts as null, so 1 does not prove that the item exists.
    return !found || found->isNull();
}

double ZTAPI BGR_GetItemNumber(BgrGraph* graph, int32_t series, int32_t item, int32_t part) {
    if (part == BGR_ITEM_SERIES && graph->seriesAt(series)) return series;
    const BgrDataItem* found = graph->itemAt(series, item);
    if (!found || (part != BGR_ITEM_CATEGORY && part != BGR_ITEM_VALUE)) return 0;

    const OptionalValue& value = part == BGR_ITEM_VALUE ? found->value : found->category;
    if (!value) return 0;
    // A value without a number is answered by the item's position: item 4 gives 4. A missing value
    // has already given 0, the same as a stored 0.
    return value->GetNumber() ? *value->GetNumber() : item;
}

const char* ZTAPI BGR_GetItemString(BgrGraph* graph, int32_t series, int32_t item, int32_t part) {
    if (!graph->seriesAt(series)) return nullptr;
    // The label comes from the graph's category list at the item's position and not from the item,
    // so it is found even where this series has no item.
    if (part == BGR_ITEM_CATEGORY) return BGR_GetCategoryLabel(graph, item);
    if (part == BGR_ITEM_SERIES) return BGR_GetSeriesName(graph, series);
    const BgrDataItem* found = graph->itemAt(series, item);
    return part == BGR_ITEM_VALUE && found && found->value ? found->value->GetString() : nullptr;
}

int32_t ZTAPI BGR_GetItemDateTime(BgrGraph* graph, int32_t series, int32_t item, int32_t part, const ShDateTime** out) {
    const BgrDataItem* found = graph->itemAt(series, item);
    if (!found) return -1;
    if (part == BGR_ITEM_SERIES) return series;

    const BgrValue* value = nullptr;
    // An item with a category of its own goes by that; otherwise the category list supplies the
    // one at the same position.
    if (part == BGR_ITEM_CATEGORY) value = found->category ? &*found->category : graph->categories.at(item);
    if (part == BGR_ITEM_VALUE && found->value) value = &*found->value;
    // answer() runs first because it refuses a null out, which makes it valid to read *out
    // afterwards. A null from GetDateTime is stored in *out and answers -1.
    return value && answer(out, value->GetDateTime()) == 0 && *out ? 0 : -1;
}
