// The Save Rows As command. A host's type code asks for text, HTML or a report file; the dialog offers every format
// that the library writes.
#include <zentable/messages.h>
#include <zentable/printing.h>
#include <zentable/save_as.h>

#include <cstdio>

#include "support/gdi/metafile.h"
#include "support/gdi/owners.h"
#include "support/locale/date_time.h"
#include "support/os/replaced_file.h"
#include "support/os/scope.h"
#include "support/saveas/writer.h"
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

// Both codes are negative, so that they can't be confused with the row count that a successful
// save returns, which may be 0.
constexpr int32_t failed = -1;
constexpr int32_t cancelled = -2;

enum class Form { Text, Csv, Dbase2, Dbase3, Dif, Excel, Html, ReportFile, Sql, Sylk, Worksheet, Metafile };

struct Format {
    Form form;
    bool headings;
};

// The formats of the dialog's list, in its order. It offers WKS and WK1 alike, and both are written as WK1: readers
// know a worksheet by its first record, not by its name.
constexpr Format entries[] = {
    {Form::Csv, false},        {Form::Csv, true},       {Form::Dbase2, false},    {Form::Dbase3, false},
    {Form::Dif, false},        {Form::Excel, false},    {Form::Excel, true},      {Form::Html, false},
    {Form::ReportFile, false}, {Form::Sql, false},      {Form::Sylk, false},      {Form::Sylk, true},
    {Form::Text, false},       {Form::Text, true},      {Form::Worksheet, false}, {Form::Worksheet, true},
    {Form::Worksheet, false},  {Form::Worksheet, true}, {Form::Metafile, false},
};

// Places in the dialog's list, from 1.
constexpr unsigned htmlEntry = 8, reportFileEntry = 9, textEntry = 13, textWithHeadingsEntry = 14;

// A host's type code keeps its meaning: every code but those of HTML and the report file asks for text.
Format formatOfType(int type, bool headings) {
    if (type == ZT_SAVEAS_HTML) return {Form::Html, headings};
    return {type == ZT_SAVEAS_REPORT_FILE ? Form::ReportFile : Form::Text, headings};
}

// The entry that the dialog starts with. Only plain text without headings selects entry 13; apart
// from HTML and the report file, every other code starts at 14.
unsigned entryOf(int type, bool headings) {
    if (type == ZT_SAVEAS_HTML) return htmlEntry;
    if (type == ZT_SAVEAS_REPORT_FILE) return reportFileEntry;
    return type == ZT_SAVEAS_TEXT && !headings ? textEntry : textWithHeadingsEntry;
}

// The list counts from 1, so entry 8 is entries[7], HTML. Zero or a number past the end, such as
// 20, falls back to text with headings.
Format formatOf(unsigned entry) {
    return entry >= 1 && entry <= std::size(entries) ? entries[entry - 1] : Format{Form::Text, true};
}

// The four functions of one writer. Their types are taken from the text writer, so a new writer
// has to have the same signatures.
struct Family {
    decltype(&osSaveTextBegin) begin;
    decltype(&osSaveTextColumn) column;
    decltype(&osSaveTextItem) item;
    decltype(&osSaveTextEnd) end;
};
// Builds the four function names from one word: Csv gives osSaveCsvBegin, osSaveCsvColumn and so
// on.
#define ZT_FAMILY(Name) \
    Family { osSave##Name##Begin, osSave##Name##Column, osSave##Name##Item, osSave##Name##End }

// The writer of a format of rows.
Family familyOf(Form form) {
    switch (form) {
    case Form::Csv: return ZT_FAMILY(Csv);
    case Form::Dbase2: return ZT_FAMILY(Dbase2);
    case Form::Dbase3: return ZT_FAMILY(Dbase3);
    case Form::Dif: return ZT_FAMILY(Dif);
    case Form::Excel: return ZT_FAMILY(Excel);
    case Form::Sql: return ZT_FAMILY(Sql);
    case Form::Sylk: return ZT_FAMILY(Sylk);
    case Form::Worksheet: return ZT_FAMILY(Wk);
    // Serves Form::Text. HTML, metafiles and report files don't come this way, because save()
    // deals with them first.
    default: return ZT_FAMILY(Text);
    }
}

// The meaning of `width` depends on the type: characters for text, the scale for a decimal, and
// the size in bytes otherwise.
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
        // Skipped columns leave gaps in the numbers, which is why each entry keeps the table's own
        // number for reading items and headings.
        if (column.deleted) continue;
        switch (column.type) {
        // The column's size has room for a terminating zero that the writer's width does not
        // count: size 21 becomes 20.
        case ZtColumnType::Char: columns.push_back({number, OS_SAVE_TEXT, size - 1}); break;
        case ZtColumnType::DateTime: columns.push_back({number, OS_SAVE_DATE_TIME, size}); break;
        case ZtColumnType::Date: columns.push_back({number, OS_SAVE_DATE, size}); break;
        case ZtColumnType::Time: columns.push_back({number, OS_SAVE_TIME, size}); break;
        case ZtColumnType::Decimal: columns.push_back({number, OS_SAVE_DECIMAL, column.scale}); break;
        default:
            // A column that is neither listed above nor numeric, such as a blob, is left out of
            // the file.
            if (isNumeric(column.type)) columns.push_back({number, OS_SAVE_NUMBER, sizeof(double)});
        }
    }
    return columns;
}

// The database name comes first, then the column's own name, both without their qualifier; a
// column 3 with neither becomes "col_3".
std::string headingOf(const ZtColumnDesc& column, int number) {
    if (column.dbName) return unqualified(*column.dbName);
    return column.name.empty() ? "col_" + std::to_string(number) : unqualified(column.name);
}

// The script's writer takes a date or a time as the literal that it writes.
std::string sqlLiteral(const ShDateTime& value, int32_t type) {
    char text[64] = "'";
    // Counts the opening quote, which is already in the buffer.
    size_t used = 1;
    if (type != OS_SAVE_TIME) {
        // Months count from 0, hence the addition: month 2, day 5 of 2024 at 14:30 gives
        // '2024-03-05 14:30:00'.
        used += std::snprintf(text + used, sizeof text - used, "%04d-%02d-%02d", support::fullYear(value),
                              value.month + 1, value.day);
    }
    if (type != OS_SAVE_DATE && support::hasTime(value)) {
        // More than the quote in the buffer means that a date stands before the time, and only
        // then is a space needed.
        used += std::snprintf(text + used, sizeof text - used, "%s%02d:%02d:%02d", used > 1 ? " " : "", value.hour,
                              value.minute, value.second);
        // Padded to six digits, because 5000 microseconds are .005000 and not .5.
        if (value.microseconds != 0)
            used += std::snprintf(text + used, sizeof text - used, ".%06u", value.microseconds);
    }
    return std::string{text, used} + "'";
}

// Hands one cell to the writer as a pointer to its value, with a null pointer for a null cell.
// Every cell is passed on, null or not, because the writer tells columns apart by the order of the
// calls.
bool writeItem(const Family& family, OsSaveContext* writer, const ZtItem& item, int32_t type) {
    // A cell that can't be read fails the whole save, so that it does not turn up in the file as a
    // null.
    if (item.kind() == ZtItem::Kind::Unreadable) return false;
    const ValueView value = item.value();
    switch (type) {
    case OS_SAVE_TEXT: return family.item(writer, item.isText() ? item.text().data() : nullptr);
    case OS_SAVE_DECIMAL: return family.item(writer, std::get_if<SHDEC>(&value));
    case OS_SAVE_NUMBER: {
        const std::optional<double> number = item.number();
        // The pointer leads into the local optional, so it is good only during this call.
        return family.item(writer, number ? &*number : nullptr);
    }
    default: {
        const auto* moment = std::get_if<ShDateTime>(&value);
        // The SQL writer is recognised by its item function. It alone gets a literal; the others,
        // and any null, get the moment itself.
        if (family.item != osSaveSqlItem || !moment) return family.item(writer, moment);
        return family.item(writer, sqlLiteral(*moment, type).c_str());
    }
    }
}

// The writer expects a fixed order of calls: first all columns, then the cells row by row in the
// same column order. The first refusal ends the work, and the caller abandons the file.
bool writeRows(const Family& family, OsSaveContext* writer, const ZtTable& table,
               const std::vector<WrittenColumn>& columns) {
    for (const auto& [number, type, width] : columns) {
        if (!family.column(writer, headingOf(table.columns[number], number).c_str(), width, type)) return false;
    }
    for (const RowPtr& row : table.dataRows().rows) {
        for (const WrittenColumn& column : columns) {
            if (!writeItem(family, writer, readItem(table, *row, column.number), column.type)) return false;
        }
    }
    return true;
}

bool saveThroughWriter(ZtInstance& instance, const std::string& name, Format format) {
    ztAcceptText(instance);
    const ZtTable& table = *instance.table;
    const std::vector<WrittenColumn> columns = writtenColumns(table);
    const Family family = familyOf(format.form);
    // The counts announced here have to agree with what writeRows delivers, so both use the same
    // column list and the same data rows.
    OsSaveContext* writer = family.begin(instance.heap, instance.pool, name.c_str(), table.dataRows().count(),
                                         static_cast<int32_t>(columns.size()), format.headings ? OS_SAVE_HEADINGS : 0);
    if (!writer) return false;
    // A refused column or cell leaves a file short of the rows, which must not take the old one's place.
    support::OnExit abandon{[&] { support::abandonWriter(writer); }};
    if (!writeRows(family, writer, table, columns)) return false;
    // From here on the end function finishes the writer itself, so it must not be abandoned as
    // well.
    abandon.dismiss();
    return family.end(writer);
}

// The picture that a host would get from the report, as a file. Readers of files, ours among them, find the size of
// a picture in the placeable header before it.
bool saveAsMetafile(ZtInstance& instance, const std::string& name) {
    const HGLOBAL block = ztMetaFile(instance.window, nullptr, 0, 0);
    // Making the picture may have ended the report, so this comes before the instance is used
    // again.
    throwIfGone(instance);
    if (!block) return false;
    const auto* picture = static_cast<const METAFILEPICT*>(GlobalLock(block));
    const HMETAFILE metafile = picture ? picture->hMF : nullptr;
    GlobalUnlock(block);
    // Frees only the METAFILEPICT structure. The metafile is a handle of its own and lives on
    // until DeleteMetaFile.
    GlobalFree(block);
    if (!metafile) return false;
    support::OnExit release{[&] { DeleteMetaFile(metafile); }};
    // The first call, without a buffer, only asks for the size; the second fetches the bits.
    std::string bytes(GetMetaFileBitsEx(metafile, 0, nullptr), '\0');
    if (bytes.empty() || GetMetaFileBitsEx(metafile, static_cast<UINT>(bytes.size()), bytes.data()) == 0) return false;
    const std::string file = support::placeableMetafile(bytes, instance.metrics.screen.x);
    return !file.empty() && ztWriteWholeFile(name.c_str(), file);
}

// The four steps write a file beside the one named, which takes its place only when all of them have succeeded.
bool ztSaveRowsAsReportFile(ZtInstance& instance, const std::string& name) {
    std::string source;
    const InstancePtr compiled = recompile(instance, source);
    const std::wstring target = widePath(name);
    support::ReplacedFile<wchar_t> file{target.c_str()};
    if (!compiled || !file) return false;
    const wchar_t* path = file.temporary();
    // This function reports success with 1, unlike the steps below, which answer ZT_OK.
    if (ztSaveFile(path, source.c_str(), compiled.get(), nullptr, nullptr) != 1) return false;

    // Runs one of the save functions on the temporary file. Each is given the report's window, and
    // the report may be gone afterwards, so that is checked before the instance is read again.
    const auto step = [&](decltype(&ztSaveData) save) {
        const int16_t result = save(path, instance.window);
        throwIfGone(instance);
        return result == ZT_OK;
    };
    // Such a crosstab cannot write a rows stream, but it has nothing to lose.
    const bool isEmptyCrosstab =
        instance.processing == Processing::Crosstab && instance.table->rowCount() == 0 && !crosstabHasSource(instance);
    // The definition is already in the file, and the steps add to it. The chain stops at the first
    // failure, before replace(), so the old file then stays. ztSaveData is tried for an empty
    // crosstab too, but its failure is forgiven.
    return (!instance.hasOleObjects || step(ztSaveOle)) && step(ztSaveObjects) &&
           (step(ztSaveData) || isEmptyCrosstab) && file.replace();
}

// Answers the number of rows or `failed`. HTML and metafiles are made before the data rows scope
// begins and count the table's rows as they stand; the other formats work inside the scope and
// count the data rows.
int32_t save(ZtInstance& instance, const std::string& name, Format format) {
    const support::WaitCursor waiting;
    if (format.form == Form::Html) {
        return ztWriteWholeFile(name.c_str(), ztHtmlTable(instance)) ? instance.table->rowCount() : failed;
    }
    if (format.form == Form::Metafile) return saveAsMetafile(instance, name) ? instance.table->rowCount() : failed;
    const DataRowsScope dataRows{instance};
    const bool saved = format.form == Form::ReportFile ? ztSaveRowsAsReportFile(instance, name)
                                                       : saveThroughWriter(instance, name, format);
    // Counted while the scope still holds, so the number is that of the rows just written.
    return saved ? instance.table->dataRows().count() : failed;
}

}  // namespace

// The sign of `type` carries the wish for headings and its absolute value the format, so
// -ZT_SAVEAS_TEXT means text with headings.
int32_t ztSaveRowsAs(ZtInstance& instance, const char* fileName, int type) {
    const std::string name = fileName ? fileName : "";
    if (name.size() > longestFileName) return failed;
    // INT_MIN has no positive counterpart, and std::abs of it would be undefined.
    const int given = type == INT_MIN ? INT_MAX : std::abs(type);
    const bool headings = type < 0;
    // A file name spares the dialog, except with ZT_SAVEAS_ASK, which brings it up in any case.
    // ZT_SAVEAS_TEXT_NO_DIALOG goes straight to saving even without a name.
    if (given != ZT_SAVEAS_ASK && (!name.empty() || given == ZT_SAVEAS_TEXT_NO_DIALOG))
        return save(instance, name, formatOfType(given, headings));

    // A quiet report can't ask the user, which counts as cancelled and not as failed.
    if (instance.quiet) return cancelled;
    // Goes into the dialog as the entry selected at first and comes out as the user's choice,
    // which then decides both format and headings in place of `type`.
    unsigned entry = entryOf(given, headings);
    const Text chosen = ztSaveRowsAsPrompt(instance, entry);
    return chosen ? save(instance, *chosen, formatOf(entry)) : cancelled;
}

}  // namespace zentable
