// The host reads and replaces the report's SELECT.
#include "db/dbi/from_clause.h"
#include "db/dbi/transaction.h"
#include "resources/retrieve_ids.h"
#include "zentable/definition/sql_arguments.h"
#include "zentable/model/instance.h"
#include "zentable/model/messages.h"
#include "zentable/properties/writer/table_texts.h"
#include "zentable/rows/db/commands.h"
#include "zentable/rows/db/errors.h"
#include "zentable/rows/db/link.h"
#include "zentable/rows/db/result_columns.h"
#include "zentable/rows/db/retrieve_state.h"
#include "zentable/rows/db/select_statement.h"

namespace zentable {
namespace {

std::optional<DbError> checkColumns(DbiTransaction& connection, const ZtTable& table, const char* sql) {
    DBI_Prepare(&connection, sql, FALSE);
    if (succeeded(connection)) DBI_Describe(&connection, FALSE);
    if (!succeeded(connection)) return errorOf(connection, IDS_SELECT_ERROR);

    const auto fits = [&](int number, const DbiColumnDesc* entry) {
        const ZtColumnType wanted = table.columns[number].type;
        const ZtColumnType described = columnTypeOf(entry->dataType);
        return isNumeric(described) ? isNumeric(wanted) : described == wanted && !isBlob(described);
    };
    if (std::ranges::equal(selectedColumns(table), db::itemsOf<DbiColumnDesc>(connection.describeList), fits))
        return {};
    return DbError{0, messageText(IDS_COLUMN_MISMATCH)};
}

// None unless the FROM clause names exactly one. The name is taken as the FROM writes it: a schema or owner that
// the update statements left out would send them to a table of the same name elsewhere on the search path.
Text onlyTableOf(DbiTransaction& connection, const char* sql) {
    connection.argText.text = sql;
    DBI_ParseFrom(&connection);
    ShList* list = connection.resultValue.list;
    const std::vector tables = db::itemsOf<DbiFromTable>(list);
    Text name = tables.size() == 1 ? Text{tables.front()->name} : std::nullopt;
    connection.argPointer.list = list;
    if (list) DBI_FreePrepList(&connection);
    if (const std::vector written = db::writtenFromTables(connection, sql); name && written.size() == 1)
        name = written.front();
    return name;
}

// An updatable report takes only a SELECT that fits its columns, and from then on updates that one's table.
bool adoptUpdateTable(ZtInstance& instance, const char* sql) {
    const ZtDbLink link = ztDbConnect(instance);
    if (!link) return false;
    if (const std::optional<DbError> error = checkColumns(link.connection(), *instance.table, sql)) {
        if (link.connection().asyncState == DbiAsyncIdle) DBI_Cancel(&link.connection());
        ztRetrieveError(instance, *error, sql);
        return false;
    }
    Text& current = instance.table->updateTable;
    const Text found = onlyTableOf(link.connection(), sql);
    if (!found || !current || !support::equalsNoCase(*found, *current)) current = found;
    return true;
}

}  // namespace

int32_t ztGetSqlSelect(ZtInstance& instance, char** text) {
    if (!text) return -1;
    *text = nullptr;
    Text sql = instance.table->source == DataSource::Select ? ztTableSelectText(instance, true) : std::nullopt;
    if (!sql) return -1;
    if (DbiTransaction* transaction = instance.table->retrieve->hostTransaction) {
        sql = plainSql(instance, *transaction, std::move(*sql));
    }
    *text = support::allocateText(instance.heap, instance.pool, *sql);
    return 0;
}

int32_t ztSetSqlSelect(ZtInstance& instance, const char* text) {
    if (instance.table->source != DataSource::Select || !text) return -1;

    // The new text refers to the report's arguments by name, like the one that the host has read.
    ZtTable parsed;
    parsed.arguments = instance.table->arguments;
    if (!ztSqlCollectArgNames(parsed, text)) return -1;
    if (!parsed.arguments) {
        parsed.sql = text;
        parsed.argumentReferences.clear();
    }
    if (!ztSqlMatchArgNames(parsed) || (instance.table->updateTable && !adoptUpdateTable(instance, text))) return -1;
    instance.table->sql = std::move(parsed.sql);
    instance.table->argumentReferences = std::move(parsed.argumentReferences);
    return 1;
}

}  // namespace zentable
