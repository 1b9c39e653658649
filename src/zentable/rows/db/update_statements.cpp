/*
 * Composes the statements for one row at a time. The constructor settles what is the same for all
 * rows: delimited names, written columns, keys, and the timestamp and identity columns. Each write
 * method starts with begin, which drops the previous text and parameters, and then appends names
 * and values. Values come through read, which clears `sound` when an item is unreadable, so
 * isSound has to be checked before the text is executed. DELETE and UPDATE share ztBuildWhere.
 */
#include "zentable/rows/db/update_statements.h"

#include "db/dbi/transaction.h"
#include "support/os/scope.h"
#include "zentable/model/instance.h"
#include "zentable/rows/db/result_columns.h"

namespace zentable {

UpdateStatements::UpdateStatements(ZtInstance& instance, DbiTransaction& connection)
    : parameters{instance.heap, instance.pool},
      tableName{db::delimited(connection, instance.table->updateTable.value_or(""))},
      table{*instance.table},
      dateTimesUnsearchable{db::answersYes(connection, DbiOpDateTimeSearchable)},
      timesUnsearchable{db::answersYes(connection, DbiOpTimeSearchable)},
      literals{instance, connection},
      bindMode{bindModeOf(connection, DbiOpBindUpdateSupport)},
      names(table.columns.size()),
      named{selectedColumns(table)} {
    for (const int number : named) {
        const ZtColumnDesc& column = table.columns[number];
        names[number] = db::delimited(connection, unqualifiedName(column));
        // A timestamp column is compared and read back, but never set by a statement.
        if (column.updatable && column.type != ZtColumnType::Timestamp) written.push_back(number);
    }
    // A key without a name makes a statement that the DBMS refuses; leaving it out would widen the statement.
    keys.assign(table.keyColumns.begin(), table.keyColumns.end());
    findSpecialColumns();
    if (timestampColumn) nameTimestamp(connection);
}

// The first timestamp column counts until one of the update table replaces it: for the table
// "orders", "orders.ts" displaces an earlier "lines.ts". The dot in the prefix keeps "orders2.ts"
// from matching. Of several identity columns the last one counts.
void UpdateStatements::findSpecialColumns() {
    const std::string ownPrefix = table.updateTable.value_or("") + ".";
    for (const int number : named) {
        const ZtColumnDesc& column = table.columns[number];
        const bool ofUpdateTable = column.dbName && column.dbName->starts_with(ownPrefix);
        if (column.type == ZtColumnType::Timestamp && (!timestampColumn || ofUpdateTable)) timestampColumn = number;
        if (column.identity && !isBlob(column.type)) identityColumn = number;
    }
}

void UpdateStatements::nameTimestamp(DbiTransaction& connection) {
    const std::string_view own = unqualifiedName(table.columns[timestampColumn]);
    // The column's own spelling is kept if it differs from "timestamp" only in case; any other
    // name gives way to the fixed word.
    timestampName = support::equalsNoCase(own, "timestamp") ? own : "timestamp";
    if (db::answersYes(connection, DbiOpTimestampDelimit)) timestampName = db::delimited(connection, timestampName);
    quotesTimestamps = db::answersYes(connection, DbiOpTimestampQuote);
}

void UpdateStatements::writeDelete(const ZtRow& row) {
    begin("DELETE FROM ");
    sql += tableName;
    ztBuildWhere(row);
}

// With literals, an identity column, a name 'A' and a null note give "INSERT INTO t ( name )
// VALUES ( 'A' )". The database then fills in the columns left out.
bool UpdateStatements::writeInsert(const ZtRow& row) {
    begin("INSERT INTO ");
    sql.append(tableName).append(" ( ");
    chosen.clear();
    for (const int column : written) {
        // With bound values the nulls are listed too, so that all rows share one prepared statement.
        const bool skipped = bindMode == DbiBindLiterals && read(row, column, ItemVersion::Current).isNull();
        if (skipped || table.columns[column].identity) continue;
        sql.append(chosen.empty() ? "" : ", ").append(names[column]);
        chosen.push_back(column);
    }
    sql += " ) VALUES ( ";
    for (const int column : chosen) {
        if (column != chosen.front()) sql += ", ";
        appendValue(read(row, column, ItemVersion::Current), column);
    }
    sql += " )";
    // An unreadable value also gives true, so that the row is not passed over as empty and isSound
    // can report it.
    return !chosen.empty() || !sound;
}

bool UpdateStatements::writeUpdate(const ZtRow& row) {
    begin("UPDATE ");
    sql.append(tableName).append(" SET ");
    bool any = false;
    for (const int column : written) {
        // Without a stored original value the column has not changed and stays out of the SET
        // list.
        if (!row.original(column)) continue;
        sql.append(std::exchange(any, true) ? ", " : "").append(names[column]).append(" = ");
        appendValue(read(row, column, ItemVersion::Current), column);
    }
    // If nothing changed, the text ends after SET and must not be executed; false says so.
    if (any) ztBuildWhere(row);
    return any;
}

// Looks the row up by its current keys, since an update may just have changed them. The bind mode
// is restored on return.
void UpdateStatements::writeTimestampSelect(const ZtRow& row) {
    const support::Restore withLiterals{bindMode, DbiBindLiterals};
    begin("select ");
    sql.append(timestampName).append(" from ").append(tableName).append(" where ");
    appendComparisons(row, keys, ItemVersion::Current);
}

void UpdateStatements::begin(std::string_view verb) {
    sql = verb;
    parameters.restart();
    // An unreadable value in one row must not condemn the statement for the next.
    sound = true;
}

ZtItem UpdateStatements::read(const ZtRow& row, int column, ItemVersion version) {
    ZtItem item = readItem(table, row, column, version);
    if (item.kind() == ZtItem::Kind::Unreadable) sound = false;
    return item;
}

void UpdateStatements::appendValue(const ZtItem& value, int number) {
    const ZtColumnDesc& column = table.columns[number];
    if (bindMode == DbiBindLiterals) return literals.append(sql, value.value(), column.type);
    // Numbering follows the parameters added since begin: the first value is ":1", the next ":2".
    // Question marks leave the text without names, but the parameters still get them.
    const std::string name = ":" + std::to_string(parameters.count() + 1);
    sql += bindMode == DbiBindQuestionMarks ? std::string_view{"?"} : name;
    parameters.add(name, value.value(), column.type, column.size, literals);
}

// Keys of 7 and null give "id = 7 AND code IS NULL ". A comparison with "= NULL" would never be
// true, so the row would not be found.
void UpdateStatements::appendComparisons(const ZtRow& row, std::span<const int> columns, ItemVersion version) {
    const char* separator = "";
    for (const int column : columns) {
        const ZtItem value = read(row, column, version);
        sql.append(std::exchange(separator, "AND "))
            .append(names.at(column))
            .append(value.isNull() ? " IS NULL" : " = ");
        if (!value.isNull()) appendValue(value, column);
        sql += ' ';
    }
}

void UpdateStatements::ztBuildWhere(const ZtRow& row) {
    sql += " WHERE ";
    // A timestamp column overrides the table's setting: the keys and the timestamp then identify
    // the row. Otherwise original values are compared, because those are what the database still
    // holds.
    if (table.updateWhere != UpdateWhere::Key && !timestampColumn) {
        chosen.clear();
        std::ranges::copy_if(named, std::back_inserter(chosen), [&](int column) { return isCompared(row, column); });
        return appendComparisons(row, chosen, ItemVersion::Original);
    }

    appendComparisons(row, keys, ItemVersion::Original);
    if (!timestampColumn) return;
    const ZtItem timestamp = read(row, timestampColumn, ItemVersion::Current);
    sql.append(" AND tsequal(").append(timestampName).append(", ");
    // The host can set the item, so only a plain word or number goes unquoted.
    if (timestamp.isNull()) {
        sql += "NULL";
    } else if (quotesTimestamps || !std::ranges::all_of(timestamp.text(), support::isAlnum)) {
        appendQuoted(sql, timestamp.text());
    } else {
        sql += timestamp.text();
    }
    sql += ") ";
}

// Key columns are compared whatever their other settings say. Beyond them, one mode takes the
// updatable columns and the other only those with a stored original value, which are the changed
// ones.
bool UpdateStatements::isCompared(const ZtRow& row, int number) const {
    const ZtColumnDesc& column = table.columns[number];
    if (column.key) return true;
    const bool unsearchable = (column.type == ZtColumnType::DateTime && dateTimesUnsearchable) ||
                              (column.type == ZtColumnType::Time && timesUnsearchable);
    if (column.notInWhere || unsearchable) return false;
    return table.updateWhere == UpdateWhere::KeyAndUpdatable ? column.updatable : row.original(number) != nullptr;
}

}  // namespace zentable
