/*
 * Turns parts of a table into the texts of the definition language: its statement, a column's code
 * table and type, and sort keys. Each function builds its text from the model and leaves storing
 * it to the caller. An empty optional means that the table or column has no such text, which
 * differs from an empty text.
 */
#include "zentable/properties/writer/table_texts.h"

#include "support/locale/date_time.h"
#include "zentable/expression/expr.h"
#include "zentable/model/compare_dates.h"
#include "zentable/rows/code_table.h"
#include "zentable/rows/query/select_criteria.h"

namespace zentable {
namespace {

// Data that does not parse as a date-time equals nothing, so such entries are all kept.
bool isSameMoment(const ZtCodeTable::Entry& a, const ZtCodeTable::Entry& b) {
    if (a.display != b.display) return false;
    const auto first = support::parseDateTime(a.data.value_or(""), SH_PARSE_DATE_TIME);
    const auto second = support::parseDateTime(b.data.value_or(""), SH_PARSE_DATE_TIME);
    return first && second && ztCompareDateTime(*first, *second) == 0;
}

}  // namespace

Text ztTableSelectText(ZtInstance& instance, bool applyQuery) {
    const ZtTable& table = *instance.table;
    if (!table.sql) return std::nullopt;
    // Criteria and order are merged while the markers are still in the statement; the names are
    // put in afterwards, in one pass over the result.
    const std::string marked =
        applyQuery ? ztSelectAddOrder(instance, ztSelectAddCriteria(instance, *table.sql)) : *table.sql;

    std::string text;
    auto reference = table.argumentReferences.begin();
    for (const char c : marked) {
        if (c != argumentMarker) {
            text += c;
        } else if (reference != table.argumentReferences.end()) {
            // Markers and references pair up by position: the second marker gets the second name.
            // A marker beyond the last reference is dropped.
            text += reference++->name;
        }
    }
    return text;
}

Text ztColumnValuesText(const ZtColumnDesc& column, bool forDefinition) {
    if (!column.codeTable) return std::nullopt;
    std::string text;
    const auto append = [&](std::string_view piece) {
        // A slash separates entries, so one inside a piece is doubled: "a/b" becomes "a//b".
        for (const char c : piece) text.append(c == '/' ? 2 : 1, c);
    };
    const ZtCodeTable::Entry* previous = nullptr;
    for (const ZtCodeTable::Entry& entry : column.codeTable.find()->entries()) {
        // Skipping leaves previous alone, so the next entry is compared with the last one written.
        if (forDefinition && column.type == ZtColumnType::DateTime && previous && isSameMoment(*previous, entry))
            continue;
        previous = &entry;
        const std::string display = entry.display.value_or("");
        // Each entry adds at least a tab, so the text is empty only before the first entry, even
        // if that one has an empty display.
        if (!text.empty()) text += '/';
        append(display);
        text += '\t';
        // An entry without data of its own uses its display for both: "Yes", a tab, "Yes".
        append(entry.data.value_or(display));
    }
    return text;
}

std::string columnTypeText(const ZtColumnDesc& column) {
    switch (column.type) {
    // The stored size is one more than the written length, so 21 gives "char(20)". Widening first
    // keeps the subtraction from wrapping around in a narrower type.
    case ZtColumnType::Char: return "char(" + std::to_string(int64_t{column.size} - 1) + ')';
    case ZtColumnType::Number: return "number";
    case ZtColumnType::DateTime: return "datetime";
    case ZtColumnType::Date: return "date";
    case ZtColumnType::Time: return "time";
    case ZtColumnType::Timestamp: return "timestamp";
    case ZtColumnType::Blob: return "blob";
    case ZtColumnType::Decimal: return "decimal(" + std::to_string(column.scale) + ')';
    case ZtColumnType::Real: return "real";
    case ZtColumnType::Long: return "long";
    case ZtColumnType::Ulong: return "ulong";
    default: return "";
    }
}

std::string sortText(const ZtSortList& keys) {
    std::string text;
    for (const ZtSortKey& key : keys) {
        // A key without an expression is passed over before the comma is added, so it leaves no
        // empty place in the list.
        if (!key.expr) continue;
        if (!text.empty()) text += ", ";
        text += key.expr->source;
        // A sort text that never compiled is kept whole, with its own directions.
        if (!key.expr->isDefault) text += key.descending ? " D" : " A";
    }
    return text;
}

}  // namespace zentable
