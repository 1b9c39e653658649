// The host reads and changes a column's format, validation rule, code table and border.
#include "zentable/rows/column_settings.h"

#include <zentable/columns.h>
#include <zentable/items.h>

#include "zentable/expression/attributes.h"
#include "zentable/expression/compile.h"
#include "zentable/rows/code_table.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/host_items.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/scopes.h"

namespace zentable {
namespace {

constexpr int32_t lastBorderStyle = 6;
constexpr uint16_t longestEntryText = 256;

// Null when the column number is out of range, the column has no object, or the object is of
// another kind. The range test has to come before the indexing.
template <class Object>
Object* objectOf(const ZtInstance& instance, int column) {
    ZtObject* object = instance.table->hasColumn(column) ? instance.table->columns[column].object : nullptr;
    return object ? object->as<Object>() : nullptr;
}

std::string sourceOf(const ExprRef& expr) { return expr ? expr->source : ""; }

// Each of these answers none for a column that does not have the setting.
Text formatOf(const ZtInstance& instance, int column) {
    const auto* object = objectOf<ColumnObject>(instance, column);
    // An object without a format answers an empty text, which callers report as success; none is
    // kept for a column that cannot have a format.
    return object ? Text{sourceOf(object->format)} : std::nullopt;
}

Text validationOf(const ZtInstance& instance, int column) {
    // The rule belongs to the column itself, so a column without an object has one to read as
    // well.
    return instance.table->hasColumn(column) ? Text{sourceOf(instance.table->columns[column].validation)}
                                             : std::nullopt;
}

// Makes a reader of the same shape as formatOf and validationOf, with the entry number bound in.
// Numbers count from 1, and callers must refuse 0, because `number - 1` would wrap around.
auto entryReader(size_t number) {
    return [number](const ZtInstance& instance, int column) -> Text {
        if (!instance.table->hasColumn(column)) return std::nullopt;
        const ZtCodeTable* table = instance.table->columns[column].codeTable.find();
        // A column without a table, or an entry past its end, reads as empty text and not as an
        // error.
        if (!table || number > table->entries().size()) return "";
        const ZtCodeTable::Entry& entry = table->entries()[number - 1];
        // The same form that ztSetColumnValue takes: Red stored as 1 reads "Red\t1". A skipped
        // entry has neither text and reads as empty.
        return entry.display.value_or("") + (entry.data ? '\t' + *entry.data : "");
    };
}

// Shared by the getters that fill a host buffer. The reader decides whether the column has the
// setting; when it answers none, the buffer is left untouched and the result is ZT_BAD_COLUMN.
template <class Read>
int16_t copySetting(HWND window, int column, char* buffer, int size, Read read) {
    if (!buffer || size < 1) return ZT_BAD_ARGUMENT;
    return onBoundReport(window, [&](ZtInstance& instance) {
        const Text text = read(instance, column);
        if (text) copyToHost(buffer, size, *text);
        return text ? ZT_OK : ZT_BAD_COLUMN;
    });
}

// Uses the same readers as copySetting, so the length describes the very text that would be
// copied.
template <class Read>
int16_t settingLength(HWND window, int column, Read read) {
    return onBoundReport(window, [&](ZtInstance& instance) {
        const Text text = read(instance, column);
        return text ? lengthForHost(*text) : int16_t{ZT_BAD_COLUMN};
    });
}

// For the settings that neither a nested child nor a crosstab lets the host change.
template <class Change>
int16_t changeColumn(HWND window, int column, Change change) {
    return onReport(window, [&](ZtInstance& instance) {
        if (instance.nestedChild) return ZT_BAD_ARGUMENT;
        // `change` runs after the column number has been checked, so it may index the columns
        // directly.
        if (instance.processing == Processing::Crosstab || !instance.table->hasColumn(column)) return ZT_BAD_COLUMN;
        return change(instance);
    });
}

// Brings the screen in line with a changed table. `firstEntry` is the index, from 0, of an
// appended entry, or -1 when an existing entry was replaced or the table was taken away.
void showCodeTable(ZtInstance& instance, int column, int firstEntry) {
    auto* object = objectOf<ColumnObject>(instance, column);
    if (object && object->editStyle.is(EditKind::DropDownList)) refillDropDownList(instance, *object, firstEntry);
    ztInvalidateColumn(instance, column, true);
}

}  // namespace

int16_t ztGetColumnBorder(ZtInstance& instance, int column) {
    const auto* object = objectOf<BoxObject>(instance, column);
    if (!object) return ZT_BAD_COLUMN;
    // An object with no border expression counts as style 0.
    return object->border ? static_cast<int16_t>(ztAttrConstInt(instance, object->border.get())) : int16_t{0};
}

int16_t ztSetColumnBorder(ZtInstance& instance, int column, int32_t style) {
    if (style < 0 || style > lastBorderStyle) return ZT_BAD_ARGUMENT;
    auto* object = objectOf<BoxObject>(instance, column);
    if (!object) return ZT_BAD_COLUMN;
    ExprRef border = ztExprCompileText(instance, std::to_string(style), ZtExprKind::Long);
    // The new border is compiled before anything is touched, so a failure leaves the old one in
    // place.
    if (!border) return ZT_FAILED;
    // The old border may be the wider one.
    ztInvalidateColumn(instance, column, false);
    object->border = std::move(border);
    ztInvalidateColumn(instance, column, true);
    return ZT_OK;
}

}  // namespace zentable

using namespace zentable;

int16_t ZTAPI ztGetColumnNumber(HWND window, const char* name) {
    if (!name) return ZT_BAD_ARGUMENT;
    return onBoundReport(window, [&](ZtInstance& instance) { return columnNumberOf(instance, name); });
}

int16_t ZTAPI ztGetColumnType(HWND window, int16_t column) {
    // Error codes from ztGetItemType pass through unchanged. Blob types are refused, and a
    // timestamp is reported as character data.
    const int16_t type = ztGetItemType(window, column);
    if (type == ZT_TYPE_BLOB || type == ZT_TYPE_BLOB_OLE) return ZT_BAD_ARGUMENT;
    return type == ZT_TYPE_TIMESTAMP ? int16_t{ZT_TYPE_CHAR} : type;
}

int16_t ZTAPI ztGetColumnFormat(HWND window, int16_t column, char* buffer, int16_t size) {
    return copySetting(window, column, buffer, size, formatOf);
}

int16_t ZTAPI ztGetColumnFormatLength(HWND window, int16_t column) { return settingLength(window, column, formatOf); }

int16_t ZTAPI ztSetColumnFormat(HWND window, int16_t column, const char* text) {
    if (!text) return ZT_BAD_ARGUMENT;
    return onBoundReport(window, [&](ZtInstance& instance) {
        if (!objectOf<ColumnObject>(instance, column)) return ZT_BAD_COLUMN;
        ExprRef format = ztExprCompileText(instance, text, ZtExprKind::Format);
        if (!format) return ZT_FAILED;
        // The compiled format takes on the column's type before it is installed, so the object
        // never holds a format without it.
        format->formatType = static_cast<uint32_t>(instance.table->columns[column].type);
        // The object is looked up again, so no pointer to it is kept across the compilation.
        objectOf<ColumnObject>(instance, column)->format = std::move(format);
        ztInvalidateColumn(instance, column, true);
        return ZT_OK;
    });
}

int16_t ZTAPI ztGetColumnValidation(HWND window, int16_t column, char* buffer, int16_t size) {
    return copySetting(window, column, buffer, size, validationOf);
}

int16_t ZTAPI ztGetColumnValidationLength(HWND window, int16_t column) {
    return settingLength(window, column, validationOf);
}

int16_t ZTAPI ztSetColumnValidation(HWND window, int16_t column, const char* text) {
    if (!text) return ZT_BAD_ARGUMENT;
    return changeColumn(window, column, [&](ZtInstance& instance) {
        // Empty text removes the rule. That is why a null result counts as failure just when there
        // was text to compile.
        ExprRef rule = *text ? ztExprCompileText(instance, text, ZtExprKind::Boolean) : nullptr;
        if (*text && !rule) return ZT_FAILED;
        instance.table->columns[column].validation = std::move(rule);
        return ZT_OK;
    });
}

int16_t ZTAPI ztGetColumnValue(HWND window, int16_t column, char* buffer, uint16_t size, uint16_t entry) {
    // A size above longestEntryText is refused outright, not cut down. A size of 0 is left for
    // copySetting to refuse.
    if (size > longestEntryText || entry < 1) return ZT_BAD_ARGUMENT;
    return copySetting(window, column, buffer, size, entryReader(entry));
}

int16_t ZTAPI ztGetColumnValueLength(HWND window, int16_t column, uint16_t entry) {
    return entry < 1 ? int16_t{ZT_BAD_ARGUMENT} : settingLength(window, column, entryReader(entry));
}

int16_t ZTAPI ztSetColumnValue(HWND window, int16_t column, const char* text, uint16_t entry) {
    if (!text || entry < 1 || entry > ZtCodeTable::maxEntries) return ZT_BAD_ARGUMENT;
    return changeColumn(window, column, [&](ZtInstance& instance) {
        ZtCodeTable& table = instance.table->columns[column].codeTable.get();
        // Has to be asked before table.set, which grows the table and would make the answer false.
        const bool appended = entry > table.entries().size();
        const std::string both = text;
        const size_t tab = both.find('\t');
        // Splits at the first tab, so later tabs stay in the data. Without a tab, substr(0, npos)
        // is the whole text, and it serves as display and data alike.
        table.set(entry - 1, both.substr(0, tab), tab == std::string::npos ? both : both.substr(tab + 1));
        showCodeTable(instance, column, appended ? entry - 1 : -1);
        return ZT_OK;
    });
}

int16_t ZTAPI ztResetColumnValues(HWND window, int16_t column) {
    // Answers a crosstab with ZT_BAD_ARGUMENT here, before changeColumn would answer
    // ZT_BAD_COLUMN. A window without an instance goes on to changeColumn.
    const ZtInstance* named = instanceOf(window);
    if (named && named->processing == Processing::Crosstab) return ZT_BAD_ARGUMENT;
    return changeColumn(window, column, [&](ZtInstance& instance) {
        Held<ZtCodeTable>& table = instance.table->columns[column].codeTable;
        if (!table) return ZT_BAD_COLUMN;
        // From here on ztCodeTableToData hands back display texts unchanged for this column, since
        // there is no table to look in.
        table.reset();
        showCodeTable(instance, column, -1);
        return ZT_OK;
    });
}
