// Reading one row again by its key.
#include "db/dbi/transaction.h"
#include "resources/retrieve_ids.h"
#include "support/gdi/owners.h"
#include "zentable/expression/tree.h"
#include "zentable/model/item_access.h"
#include "zentable/model/messages.h"
#include "zentable/model/objects.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/db/commands.h"
#include "zentable/rows/db/errors.h"
#include "zentable/rows/db/link.h"
#include "zentable/rows/db/result_columns.h"
#include "zentable/rows/db/sql_literals.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/scopes.h"

namespace zentable {
namespace {

// Timestamps are read again although they are not updatable, as the database itself changes them.
// The statement, the binding and the redraw all use this list, and its order pairs the result's
// columns with the report's.
std::vector<int> reselectedColumns(const ZtTable& table) {
    std::vector<int> numbers = selectedColumns(table);
    std::erase_if(numbers, [&](int number) {
        return !table.columns[number].updatable && table.columns[number].type != ZtColumnType::Timestamp;
    });
    return numbers;
}

// With updatable columns name and city of table staff and a key id of 7, this gives SELECT name,
// city FROM staff WHERE id = 7, with the names delimited as the connection wants.
std::string ztBuildReselectSql(ZtInstance& instance, DbiTransaction& connection, const ZtRow& row) {
    const ZtTable& table = *instance.table;
    const SqlLiterals literals{instance, connection};
    const auto name = [&](int number) { return db::delimited(connection, unqualifiedName(table.columns[number])); };

    std::string sql = "SELECT ";
    const char* separator = "";
    for (const int number : reselectedColumns(table)) sql += std::exchange(separator, ", ") + name(number);
    sql += " FROM " + db::delimited(connection, table.updateTable.value_or("")) + " WHERE ";
    separator = "";
    for (const int number : table.keyColumns) {
        // The original value finds the row even when the user has changed the key in the report
        // since.
        const ZtItem key = readItem(table, row, number, ItemVersion::Original);
        // A comparison with NULL by an equals sign matches no row in SQL, so a null key needs IS
        // NULL.
        sql += std::exchange(separator, " AND ") + name(number) + (key.isNull() ? " IS NULL" : " = ");
        if (!key.isNull()) literals.append(sql, key.value(), table.columns[number].type);
    }
    return sql;
}

// The row changes only when all has gone well.
std::optional<DbError> fetchInto(ZtRow& row, ZtInstance& instance, DbiTransaction& connection, const std::string& sql) {
    const auto failure = [&] { return errorOf(connection, IDS_SELECT_ERROR); };
    // The result is read in the types of the report's columns, as the retrieve reads it: SQLite's driver describes a
    // column declared as a decimal with a precision and scale as a text.
    const std::vector<int> reselected = reselectedColumns(*instance.table);
    DBI_Prepare(&connection, sql.c_str(), TRUE);
    if (!succeeded(connection) || !ztDbDescribe(connection, *instance.table, reselected)) return failure();
    BoundColumns columns{connection};
    // Here the types do not fit and the driver has nothing to report, so the message is the
    // report's own.
    if (!columns.bind(*instance.table, reselected)) {
        return DbError{connection.resultCode, messageText(IDS_COLUMN_MISMATCH)};
    }
    DBI_Execute(&connection, TRUE);
    if (!succeeded(connection)) return failure();
    DBI_FetchNext(&connection);
    // The key finds no row any more. This is made an error of the connection, so that the test
    // below picks it up like the others.
    if (connection.resultCode == DbiResultNoMoreRows) {
        db::setResult(connection, rowChangedCode, messageText(IDS_CHANGED_BEFORE_RESELECT));
    }
    // A warning fails here too, unlike in fetchedRow, so a value that was cut does not get into
    // the row.
    if (!succeeded(connection)) return failure();

    for (const BoundColumns::Field& field : columns.fields()) {
        // A column number beyond the row's own columns has no slot to go to and is skipped.
        if (field.column <= row.columnCount()) row.slot(field.column) = makeItem(instance, columns.value(field));
    }
    // The items now equal what the database holds, so nothing is left to update.
    row.forgetChanges();
    return std::nullopt;
}

// Used in place of reportDbError to give the box the report's own title, if it has one. The box
// lets messages run, so the report can be gone when it closes.
void ztReselectError(ZtInstance& instance, const DbError& error) {
    if (!raiseDbError(instance, error)) return;
    const std::string title = instance.messageTitle.value_or(messageText(IDS_DATABASE_ERROR_TITLE));
    MessageBoxA(instance.window, error.text.c_str(), title.c_str(), MB_TASKMODAL | MB_ICONEXCLAMATION);
    throwIfGone(instance);
}

// The row counts from 0 here, while ztReselectRow and the events count from 1.
void showReselectedRow(ZtInstance& instance, int32_t row) {
    const ZtTable& table = *instance.table;
    const ColumnObject* current = currentColumnObject(table);
    // The edit text is replaced only if its column was read again; otherwise text being typed into
    // another column would be lost.
    if (current && currentDataRow(table) == row && std::ranges::count(reselectedColumns(table), current->column)) {
        ztResetEditText(instance);
    }
    ztRecalcAll(instance);
    ztRedrawComputes(instance);
    if (const std::optional<RECT> area = rowRectangle(instance, row)) ztInvalidate(instance, &*area);
}

}  // namespace

// Answers 1 when the row was read again and -1 otherwise. Connecting and previewing can both let
// the host run, so the row is looked up again after each.
int32_t ztReselectRow(ZtInstance& instance, int32_t number) {
    const support::WaitCursor waiting;
    const DataRowsScope dataRows{instance};
    // The host can take the row away in each event.
    const auto findRow = [&] { return number > 0 ? instance.table->dataRows().at(number - 1) : nullptr; };
    if (instance.table->source != DataSource::Select || !instance.table->updateTable || !findRow()) return -1;
    const ZtDbLink link = ztDbConnect(instance);
    ZtRow* row = findRow();
    if (!link || !row) return -1;

    DbiTransaction& connection = link.connection();
    std::string sql = ztBuildReselectSql(instance, connection, *row);
    previewStatement(instance, SqlSource::Reselect, sql, {.number = number});
    // The pointer is compared and not just tested: if the host deletes row 3, the former row 4 is
    // found under number 3, and the statement was built from another row's key.
    if (findRow() != row) return -1;
    const bool wasIdle = connection.asyncState == DbiAsyncIdle;
    // The error holds copies of the code and message, so the cancel that follows cannot change
    // what is reported.
    std::optional<DbError> error = fetchInto(*row, instance, connection, sql);
    // A connection that was already busy is not cancelled, as that would end work begun before
    // this call.
    if (wasIdle) DBI_Cancel(&connection);
    if (error) {
        error->sql = sql;
        ztReselectError(instance, *error);
        return -1;
    }
    showReselectedRow(instance, number - 1);
    return 1;
}

}  // namespace zentable
