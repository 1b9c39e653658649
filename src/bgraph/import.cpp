// Adding data points to a graph from lines of series, category and value.

#include "bgraph/graph.h"
#include "bgraph/items.h"
#include "support/import/source.h"
#include "support/os/path.h"
#include "support/storage/pool_resource.h"

namespace bgraph {
namespace {

// Turns lines of text into data points and answers how many were added, or an error code.
// BGR_Import fills in two fields of the request, and bgrImportData settles the row range, opens
// the source and loops. For each row, readFields collects series, category and value, and addPoint
// parses and stores them. The source gets startText and getTextItem as its callbacks for text. A
// result of 0 keeps the loop going, ZT_IMPORT_NO_DATA ends it normally, and other codes replace
// the count.
constexpr int fieldCount = 3;
constexpr int32_t defaultLastRow = 32767;
constexpr char endOfFileMark = 26;
constexpr int32_t notInserted = -4;

using Fields = std::array<std::string, fieldCount>;

int32_t ZTAPI startText(ZtImportContext* context) {
    const std::string_view text = support::skipToFirstRow(*context);
    return text.empty() || text == "\r" ? ZT_IMPORT_NO_DATA : 0;
}

// Quotes have no meaning here.
int32_t ZTAPI getTextItem(ZtImportContext* context) {
    const char* field = context->position;
    context->item = nullptr;
    // The newline is left unconsumed, so further calls on the same line answer end of line again.
    if (!field || *field == '\0' || *field == '\n') return ZT_IMPORT_END_OF_LINE;

    const size_t length = std::strcspn(field, "\t\r");
    context->item = support::allocateText(context->heap, context->pool, {field, length});
    // Steps over the tab or carriage return, but never past the terminating null. In "A\tB\r\n"
    // the second call takes "B" and skips the "\r", which leaves "\n" to end the line.
    context->position = field + length + (field[length] != '\0');
    return 0;
}

// All that follows the first dot of the last component.
std::string_view filterNameOf(const char* path) {
    // "c:\\in\\sales.v2.csv" gives "v2.csv". The view points into the path, so it must not outlive
    // it.
    const char* dot = path ? std::strchr(support::lastComponent(path), '.') : nullptr;
    return dot ? dot + 1 : "";
}

int32_t readFields(support::ImportSource& source, Fields& fields) {
    std::optional<std::string> item;
    // Columns count from 1: a first column of 3 reads and drops two items.
    for (int column = 1; column < source.context().firstColumn; ++column) {
        if (const int32_t result = source.nextItem(item)) return result;
    }
    for (std::string& field : fields) {
        if (const int32_t result = source.nextItem(item)) {
            return result == ZT_IMPORT_END_OF_LINE ? ZT_IMPORT_NO_DATA : result;
        }
        field = item.value_or("");
    }
    return fields[0].starts_with(endOfFileMark) ? ZT_IMPORT_NO_DATA : 0;
}

int32_t addPoint(BgrGraph& graph, const Fields& fields) {
    const auto& [name, categoryText, valueText] = fields;
    const int position = bgrSeriesCreate(graph, name.c_str(), 0);
    const TextAttrRef attr = graph.seriesAt(position)->valueTextAttr;
    OptionalValue category = bgrValueFromText(attr, categoryText, graph.categoryAxis.dataType);
    OptionalValue value = bgrValueFromText(attr, valueText, graph.valuesAxis.dataType);
    // Text that does not parse, or types that the graph refuses, end the import like the end of
    // the data, and the points already added are still counted.
    if (!category || !value || !bgrCheckItemDataTypes(graph, category->GetType(), value->GetType())) {
        return ZT_IMPORT_NO_DATA;
    }

    // Retyping an axis replaces the series of built-in data.
    BgrSeries* series = graph.seriesAt(position);
    return series && bgrSeriesInsertItemValues(*series, 0, std::move(category), std::move(value)) > 0 ? 0 : notInserted;
}

int32_t bgrImportData(BgrGraph& graph, const ZtImportRequest& request) {
    support::ImportSource source{graph.storage.heap, graph.storage.pool,      graph.ownerWindow, request,
                                 fieldCount,         {startText, getTextItem}};
    ZtImportContext& context = source.context();
    context.firstRow = std::max(context.firstRow, 1);
    if (request.lastRow <= 0) context.lastRow = defaultLastRow;
    if (context.firstRow > context.lastRow) return ZT_IMPORT_BAD_RANGE;

    int32_t result = source.open(request.kind == ZT_IMPORT_FILE ? filterNameOf(request.text) : "");
    if (result < 0) return result;

    // Rows 2 to 4 make 3 lines, both ends included.
    const int32_t lines = context.lastRow - context.firstRow + 1;
    int32_t added = 0;
    for (Fields fields; result == 0 && added < lines;) {
        result = readFields(source, fields);
        if (result == 0) result = addPoint(graph, fields);
        if (result != 0) break;
        ++added;
        result = source.nextRow();
    }
    // Points added before an error stay in the graph, though the error code hides their number.
    return result == 0 || result == ZT_IMPORT_NO_DATA ? added : result;
}

}  // namespace
}  // namespace bgraph

int32_t ZTAPI BGR_Import(BgrGraph* graph, ZtImportRequest* request) {
    if (!request) return ZT_IMPORT_BAD_KIND;
    // The caller sees these changes, and may rely on them.
    request->lastColumn = 0;
    request->firstReportColumn = 1;
    return bgraph::bgrImportData(*graph, *request);
}
