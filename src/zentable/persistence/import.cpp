// Appending rows, or filling criteria rows, from tab-separated text or through a filter library.
#include "resources/definition_ids.h"
#include "resources/persistence_ids.h"
#include "support/gdi/owners.h"
#include "support/import/source.h"
#include "support/locale/date_time.h"
#include "support/os/path.h"
#include "support/os/scope.h"
#include "support/storage/pool_resource.h"
#include "support/text/ascii.h"
#include "zentable/editing/accept.h"
#include "zentable/editing/validation.h"
#include "zentable/model/messages.h"
#include "zentable/model/upcalls.h"
#include "zentable/persistence/commands.h"
#include "zentable/persistence/file_dialogs.h"
#include "zentable/persistence/loaded_rows.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/code_table.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_store.h"

namespace zentable {
namespace {

int32_t ZTAPI ztImportTextStart(ZtImportContext* context) {
    const std::string_view text = support::skipToFirstRow(*context);
    return text.empty() || text == "\r" || text == "\n" ? ZT_IMPORT_NO_DATA : 0;
}

// Moves `at` from the opening quote to behind the closing one, or to the end of the text.
void quotedField(const char*& at, std::string& field) {
    field.clear();
    for (++at; *at; ++at) {
        if (*at == '"' && *++at != '"') break;
        field += *at;
    }
}

// Up to the tab, carriage return or end that ends a field. A plain loop, as the runtime's strcspn clears a table of
// 256 entries at every call, which came to a tenth of an import's time.
size_t fieldLength(const char* at) {
    const char* end = at;
    while (*end != '\0' && *end != '\t' && *end != '\r') ++end;
    return static_cast<size_t>(end - at);
}

// A lone line feed does not end a field.
int32_t readTextField(ZtImportContext& context, std::string& field) {
    const char* at = context.position;
    if (!at || *at == '\r' || *at == '\n') return ZT_IMPORT_END_OF_LINE;

    const bool quoted = *at == '"';
    if (quoted) quotedField(at, field);
    const size_t rest = fieldLength(at);
    if (!quoted) field.assign(at, rest);
    at += rest;
    context.position = *at ? at + 1 : at;
    return 0;
}

int32_t ZTAPI ztImportTextGetItem(ZtImportContext* context) try {
    context->item = nullptr;
    std::string field;
    const int32_t result = readTextField(*context, field);
    if (result == 0) context->item = support::allocateText(context->heap, context->pool, field);
    return result;
} catch (const std::bad_alloc&) {
    return ZT_IMPORT_DECLINED;
}

std::string_view extensionOfFile(const char* path) {
    const std::string_view dotted = support::extensionOf(path ? path : "");
    return dotted.empty() ? dotted : dotted.substr(1);
}

// The host may change rows and objects in the events that a conversion raises, so nothing of either is kept.
class Importer {
public:
    Importer(ZtInstance& instance, support::ImportSource& source)
        : instance{instance}, table{*instance.table}, source{source}, range{source.context()} {}

    // The lines imported, or the code that ended the import.
    int32_t run() {
        int32_t lines = 0;
        int32_t code = 0;
        for (int64_t line = range.firstRow; code == 0 && line <= range.lastRow; ++line) {
            if (instance.queryMode && line >= table.rowCount()) break;
            const int32_t row = instance.queryMode ? static_cast<int32_t>(line) : appendTarget();
            code = importLine(row);
            if (code == 0 || code == ZT_IMPORT_DECLINED) markImported(row);
            if (code != 0) break;
            ++lines;
            code = source.nextRow();
        }
        return code == 0 || code == ZT_IMPORT_NO_DATA ? lines : code;
    }

private:
    int32_t appendTarget() {
        ztNewRowInitialValues(instance);
        ++instance.dataGeneration;
        return table.rowCount() - 1;
    }

    void markImported(int32_t index) {
        if (ZtRow* row = table.primary().at(index)) row->isNew = row->modified = true;
    }

    bool takesFields(int column) const {
        const ZtColumnDesc& description = table.columns[column];
        return !description.isComputed() && !isBlob(description.type) && !description.deleted;
    }

    int32_t importLine(int32_t row) {
        int column = range.firstReportColumn;
        for (int sourceColumn = 1; sourceColumn <= range.lastColumn; ++sourceColumn) {
            const bool wanted = sourceColumn >= range.firstColumn;
            while (wanted && table.hasColumn(column) && !takesFields(column)) ++column;
            if (!table.hasColumn(column)) break;
            if (const int32_t code = source.nextItem(field)) return code == ZT_IMPORT_END_OF_LINE ? 0 : code;
            if (!wanted) continue;
            if (field != "" && !store(row, column, field) && !goesOn()) return ZT_IMPORT_DECLINED;
            ++column;
        }
        return 0;
    }

    int tabOf(int column) {
        const ZtObject* object = table.columns[column].object;
        tabs.resize(table.columns.size());
        size_t& tab = tabs[column];
        if (object && (tab >= table.tabOrder.size() || table.tabOrder[tab] != object)) {
            tab = std::ranges::find(table.tabOrder, object) - table.tabOrder.begin();
        }
        return object && tab < table.tabOrder.size() ? static_cast<int>(tab) : -1;
    }

    // False when the value is refused.
    bool store(int32_t row, int column, Text& text) {
        if (!table.primary().has(row)) return true;
        const ZtColumnDesc& description = table.columns[column];
        if (text && description.codeTable) text = ztCodeTableToData(description, *text);
        const support::OnExit keepInside{[&] { table.currentRow = std::min(table.currentRow, table.rowCount() - 1); }};
        const support::Restore currentRow{table.currentRow, row};
        const support::Restore currentTab{table.currentTab, tabOf(column)};
        if (instance.queryMode) {
            ztAcceptCriteria(instance, text.value_or(""), column, row);
            return true;
        }
        const EditedItem item{instance, row, column,
                              description.object ? description.object->as<ColumnObject>() : nullptr};
        const CheckedValue checked = ztTextToValue(instance, text, item);
        if (checked.outcome == CheckedValue::Outcome::New && item.stillStands(instance)) {
            ztSetItemValue(instance, row, column, viewOf(checked.value));
        }
        return checked.outcome != CheckedValue::Outcome::Refused;
    }

    bool goesOn() {
        if (instance.quiet) return false;
        const int answer = MessageBoxA(nullptr, messageText(IDS_IMPORT_CONTINUE).c_str(),
                                       instance.messageTitle.value_or(messageText(IDS_ERROR_TITLE)).c_str(),
                                       MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO);
        throwIfGone(instance);
        return answer == IDYES;
    }

    ZtInstance& instance;
    ZtTable& table;
    support::ImportSource& source;
    const ZtImportContext& range;
    std::vector<size_t> tabs;  // where each column was last found in the tab order
    Text field;                // the one being imported, whose room serves the next
};

void showImportedRows(ZtInstance& instance, bool wasEmpty) {
    if (!instance.queryMode) {
        ztRecalcTableAggregates(instance);
        resetEmbeddedObjects(instance);
        if (!instance.groups.empty()) ztRecalcGroups(instance);
        if (rowsNeedLayout(instance)) ztLayout(instance);
    }
    refreshViewport(instance);
    ztInvalidate(instance, nullptr);
    if (wasEmpty && instance.table->rowCount() > 0) ztSetCurrentCell(instance, 0, 0, true);
    updateWindow(instance);
}

int32_t importRows(ZtInstance& instance, ZtImportRequest request) {
    const support::WaitCursor waiting;
    const support::HeldDateOrder oneDateOrder;
    ShowCursor(TRUE);
    const support::OnExit hideCursor{[] { ShowCursor(FALSE); }};
    ztAcceptText(instance);

    // In query mode the line's number is also the index of its criteria row.
    request.firstRow = std::max(int32_t{request.firstRow}, instance.queryMode ? 0 : 1);
    const bool wasEmpty = instance.table->rowCount() == 0;
    int32_t result = 0;
    {
        support::ImportSource source{instance.heap,
                                     instance.pool,
                                     instance.window,
                                     request,
                                     instance.table->columnCount(),
                                     {ztImportTextStart, ztImportTextGetItem, readTextField}};
        result = source.open(request.kind == ZT_IMPORT_FILE ? extensionOfFile(request.text) : "");
        throwIfGone(instance);
        if (result != 0) return result;
        result = Importer{instance, source}.run();
    }
    showImportedRows(instance, wasEmpty);
    return result;
}

}  // namespace

int32_t ztImport(ZtInstance& instance, const ZtImportRequest* request) {
    if (request) return importRows(instance, *request);
    const Text name = ztImportDialog(instance);
    return name ? importRows(instance, {name->c_str(), ZT_IMPORT_FILE, 1, 0, 1, 0, 1}) : 0;
}

}  // namespace zentable
