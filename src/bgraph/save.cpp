// Writing a graph's data as tab-separated lines of series, category and value.

#include <zentable/save_as.h>

#include "bgraph/graph.h"
#include "bgraph/numbers.h"
#include "bgraph/save_dialog.h"
#include "bgraph/statistics.h"

#include <cstring>

namespace bgraph {
namespace {

constexpr int16_t clipboardType = 11;  // the one type for which no file name is asked
constexpr int valueWidth = 255;

// Measured in bytes, without the terminator.
int longestLabel(const BgrGraph& graph) {
    size_t longest = 0;
    for (const auto& series : graph.series) longest = std::max(longest, std::strlen(series->label.GetString()));
    return static_cast<int>(longest);
}

// The writer's type codes are the graph's data types.
bool writeValue(OsSaveContext* writer, const BgrAxis& axis, const BgrValue* value) {
    // A missing value fails the whole save, not just its line. Items that are null as a whole
    // never get here, since writeTable skips them.
    if (!value) return false;
    if (axis.dataType == BGR_DATA_NUMBER) return osSaveTextItem(writer, value->GetNumber());
    if (isDateOrTime(axis.dataType)) return osSaveTextItem(writer, value->GetDateTime());
    return osSaveTextItem(writer, value->FormatText(valueWidth).text.c_str());
}

bool writeTable(OsSaveContext* writer, const BgrGraph& graph) {
    for (const BgrAxis* axis : graph.axes()) {
        // One more than the longest label: if that is "Windows", with 7 characters, the column is
        // 8 wide.
        const int width = axis->index == BGR_AXIS_SERIES ? longestLabel(graph) + 1 : valueWidth;
        if (!osSaveTextColumn(writer, axis->labelValue.GetString(), width, axis->dataType)) return false;
    }
    for (const auto& series : graph.series) {
        for (int position = 1; position <= series->items.count(); ++position) {
            const BgrDataItem* item = series->items.at(position);
            if (!item || item->isNull()) continue;
            // Points of a scatter graph carry their own category; in other graphs the position
            // picks one from the graph's shared list.
            const BgrValue* category = graph.isScatter() ? pointerTo(item->category) : graph.categories.at(position);
            // Items go out in the order series, category, value, so graph.axes() has to list the
            // columns in that same order.
            if (!osSaveTextItem(writer, series->label.GetString()) ||
                !writeValue(writer, graph.categoryAxis, category) ||
                !writeValue(writer, graph.valuesAxis, pointerTo(item->value))) {
                return false;
            }
        }
    }
    return true;
}

int32_t bgrSaveAsData(const BgrGraph& graph, const BgrSaveAsRecord& record) {
    // An upper bound, as null items are skipped: 3 series with 5 slots announce 15 rows.
    // Multiplying as doubles keeps a large product from overflowing an int.
    const int32_t rows = truncated(static_cast<double>(graph.seriesCount()) * bgrCategorySlotCount(graph));
    OsSaveContext* writer = osSaveTextBegin(graph.storage.heap, graph.storage.pool, record.fileName.c_str(), rows,
                                            static_cast<int32_t>(graph.axes().size()), record.headings);
    if (!writer) return -1;
    const bool written = writeTable(writer, graph);
    // Runs after a failed write too, so that the writer is always ended. Its result counts only if
    // the whole table was written.
    const int32_t closed = osSaveTextEnd(writer);
    return written ? closed : -1;
}

}  // namespace
}  // namespace bgraph

int32_t ZTAPI BGR_SaveAs(BgrGraph* graph, const char* fileName, int16_t type, int16_t headings) {
    using namespace bgraph;
    BgrSaveAsRecord record{std::string{orEmpty(fileName)}, headings < 0};
    // The type matters only here: with clipboardType an empty name goes on to the writer as it is.
    // A dialog that yields no file returns 1, which is distinct from the -1 of a failed save.
    // Headings are written only for a negative argument, so -1 asks for them and 1 does not.
    if (record.fileName.empty() && type != clipboardType && !bgrSaveAsDialog(graph->ownerWindow, record)) return 1;
    return bgrSaveAsData(*graph, record);
}
