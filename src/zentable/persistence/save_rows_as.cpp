// The Save Rows As command. Of all the types that it lists it writes three; hosts reach the other writers directly.
#include <zentable/save_as.h>

#include "support/gdi/owners.h"
#include "support/os/replaced_file.h"
#include "support/os/scope.h"
#include "zentable/model/item_access.h"
#include "zentable/model/report_files.h"
#include "zentable/persistence/column_heading.h"
#include "zentable/persistence/commands.h"
#include "zentable/persistence/file_dialogs.h"
#include "zentable/persistence/hooks.h"
#include "zentable/persistence/html_table.h"
#include "zentable/persistence/report_file.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/scopes.h"

namespace zentable {
namespace {

constexpr int32_t failed = -1;
constexpr int32_t cancelled = -2;

constexpr int askType = 0, textType = 2, typeWithoutDialog = 11, reportFileType = 12, htmlType = 14;

struct Format {
    int type;
    bool headings;
};

// Places in the dialog's list.
constexpr unsigned htmlEntry = 8, reportFileEntry = 9, textEntry = 13, textWithHeadingsEntry = 14;

unsigned entryOf(Format format) {
    if (format.type == htmlType) return htmlEntry;
    if (format.type == reportFileType) return reportFileEntry;
    return format.type == textType && !format.headings ? textEntry : textWithHeadingsEntry;
}

Format formatOf(unsigned entry) {
    return {entry == htmlEntry ? htmlType : entry == reportFileEntry ? reportFileType : textType, entry != textEntry};
}

struct WrittenColumn {
    int number;
    int32_t type;
    int32_t width;
};

std::vector<WrittenColumn> writtenColumns(const ZtTable& table) {
    std::vector<WrittenColumn> columns;
    for (int number = 1; number <= table.columnCount(); ++number) {
        const ZtColumnDesc& column = table.columns[number];
        const auto size = static_cast<int32_t>(column.size);
        if (column.deleted) continue;
        switch (column.type) {
        case ZtColumnType::Char: columns.push_back({number, OS_SAVE_TEXT, size - 1}); break;
        case ZtColumnType::DateTime: columns.push_back({number, OS_SAVE_DATE_TIME, size}); break;
        case ZtColumnType::Date: columns.push_back({number, OS_SAVE_DATE, size}); break;
        case ZtColumnType::Time: columns.push_back({number, OS_SAVE_TIME, size}); break;
        case ZtColumnType::Decimal: columns.push_back({number, OS_SAVE_DECIMAL, column.scale}); break;
        default:
            if (isNumeric(column.type)) columns.push_back({number, OS_SAVE_NUMBER, sizeof(double)});
        }
    }
    return columns;
}

std::string headingOf(const ZtColumnDesc& column, int number) {
    if (column.dbName) return unqualified(*column.dbName);
    return column.name.empty() ? "col_" + std::to_string(number) : unqualified(column.name);
}

bool writeItem(OsSaveContext* writer, const ZtItem& item, int32_t type) {
    if (item.kind() == ZtItem::Kind::Unreadable) return false;
    const ValueView value = item.value();
    switch (type) {
    case OS_SAVE_TEXT: return osSaveTextItem(writer, item.isText() ? item.text().data() : nullptr);
    case OS_SAVE_DECIMAL: return osSaveTextItem(writer, std::get_if<SHDEC>(&value));
    case OS_SAVE_NUMBER: {
        const std::optional<double> number = item.number();
        return osSaveTextItem(writer, number ? &*number : nullptr);
    }
    default: return osSaveTextItem(writer, std::get_if<ShDateTime>(&value));
    }
}

bool writeText(OsSaveContext* writer, const ZtTable& table, const std::vector<WrittenColumn>& columns) {
    for (const auto& [number, type, width] : columns) {
        if (!osSaveTextColumn(writer, headingOf(table.columns[number], number).c_str(), width, type)) return false;
    }
    for (const RowPtr& row : table.dataRows().rows) {
        for (const WrittenColumn& column : columns) {
            if (!writeItem(writer, readItem(table, *row, column.number), column.type)) return false;
        }
    }
    return true;
}

bool saveAsText(ZtInstance& instance, const std::string& name, bool headings) {
    ztAcceptText(instance);
    const ZtTable& table = *instance.table;
    const std::vector<WrittenColumn> columns = writtenColumns(table);
    OsSaveContext* writer = osSaveTextBegin(instance.heap, instance.pool, name.c_str(), table.dataRows().count(),
                                            static_cast<int32_t>(columns.size()), headings ? OS_SAVE_HEADINGS : 0);
    if (!writer) return false;
    support::OnExit end{[&] { osSaveTextEnd(writer); }};
    if (!writeText(writer, table, columns)) return false;
    end.dismiss();
    return osSaveTextEnd(writer);
}

// The four steps write a file beside the one named, which takes its place only when all of them have succeeded.
bool ztSaveRowsAsReportFile(ZtInstance& instance, const std::string& name) {
    std::string source;
    const InstancePtr compiled = recompile(instance, source);
    const std::wstring target = widePath(name);
    support::ReplacedFile<wchar_t> file{target.c_str()};
    if (!compiled || !file) return false;
    const wchar_t* path = file.temporary();
    if (ztSaveFile(path, source.c_str(), compiled.get(), nullptr, nullptr) != 1) return false;

    const auto step = [&](decltype(&ztSaveData) save) {
        const int16_t result = save(path, instance.window);
        throwIfGone(instance);
        return result == ZT_OK;
    };
    // Such a crosstab cannot write a rows stream, but it has nothing to lose.
    const bool isEmptyCrosstab =
        instance.processing == Processing::Crosstab && instance.table->rowCount() == 0 && !crosstabHasSource(instance);
    return (!instance.hasOleObjects || step(ztSaveOle)) && step(ztSaveObjects) &&
           (step(ztSaveData) || isEmptyCrosstab) && file.replace();
}

int32_t save(ZtInstance& instance, const std::string& name, Format format) {
    const support::WaitCursor waiting;
    if (format.type == htmlType) {
        return ztWriteWholeFile(name.c_str(), ztHtmlTable(instance)) ? instance.table->rowCount() : failed;
    }
    const DataRowsScope dataRows{instance};
    const bool saved = format.type == reportFileType ? ztSaveRowsAsReportFile(instance, name)
                                                     : saveAsText(instance, name, format.headings);
    return saved ? instance.table->dataRows().count() : failed;
}

}  // namespace

int32_t ztSaveRowsAs(ZtInstance& instance, const char* fileName, int type) {
    const std::string name = fileName ? fileName : "";
    if (name.size() > longestFileName) return failed;
    const Format format{type == INT_MIN ? INT_MAX : std::abs(type), type < 0};
    if (format.type != askType && (!name.empty() || format.type == typeWithoutDialog))
        return save(instance, name, format);

    if (instance.quiet) return cancelled;
    unsigned entry = entryOf(format);
    const Text chosen = ztSaveRowsAsPrompt(instance, entry);
    return chosen ? save(instance, *chosen, formatOf(entry)) : cancelled;
}

}  // namespace zentable
