#include "db/odbc/procedures.h"

#include "db/dbi/sql_cursor.h"
#include "db/odbc/errors.h"
#include "db/odbc/names.h"
#include "db/odbc/parameters.h"
#include "db/odbc/results.h"
#include "db/odbc/settings.h"
#include "db/odbc/statement.h"

namespace db {
namespace {

// A host's procedure text with the name as the DBMS wants it: no group number, and the owner quoted or left out.
std::string withCallableName(OdbcConnection& connection, std::string_view text) {
    SqlCursor cursor{text};
    cursor.skipBlanks();
    cursor.takeWord("execute");
    std::string result{cursor.since(0)};
    while (true) {
        const size_t start = cursor.position();
        while (!cursor.atEnd() && !cursor.atOneOf(".; \t\r\n")) cursor.advance();
        const std::string_view part = cursor.since(start);
        if (!cursor.take('.')) {
            result += part;
            break;
        }
        if (usesProcedureOwner(connection)) result += enclosedOnce(connection, part) + '.';
    }
    SqlCursor group = cursor;
    group.skipBlanks();
    if (!group.take(';')) return result.append(cursor.rest());
    while (!group.atEnd() && !isSqlBlank(group.current())) group.advance();
    return result.append(group.rest());
}

int32_t parameterDataType(const OdbcConnection& connection, int32_t sqlType) {
    if (const OdbcTypeInfo* type = typeOfDriver(connection, sqlType)) return type->dataType;
    const SqlTypeRow* row = sqlTypeRow(sqlType);
    return row && !connection.types->empty() ? row->dataType : DBI_TYPECHAR;
}

}  // namespace

bool allowsProcedures(const DbiTransaction& transaction) {
    return !transaction.cursorRecord || transaction.cursorRecord->flags & DbiCursorIsProcedure;
}

bool beginsWithExecute(std::string_view sql) { return support::startsWithNoCase(sql, "execute"); }

bool isProcedureCall(std::string_view sql) {
    if (!sql.starts_with('{')) return beginsWithExecute(sql);
    return support::startsWithNoCase(support::trimLeft(sql.substr(1), " \t\r\n?="), "call");
}

std::string odbcExecuteToCall(std::string_view sql) {
    SqlCursor cursor{withoutLeadingBlanks(sql)};
    if (!cursor.takeWord("execute") || cursor.atEnd()) return std::string{sql};
    const size_t start = cursor.position();
    cursor.seek([&] { return isSqlBlank(cursor.current()); });
    const std::string name{cursor.since(start)};
    cursor.skipBlanks();
    return "{call " + name + ' ' + (cursor.atEnd() ? "" : '(' + std::string{cursor.rest()} + ')') + '}';
}

bool usesProcedureOwner(OdbcConnection& connection) {
    return once(connection.usesProcedureOwner, [&] { return settingIsOn(connection, "QXUseProcOwner"); });
}

bool odbcProcedureSupport(DbiTransaction& transaction) {
    return allowsProcedures(transaction) && textInfo(requireConnection(transaction), SQL_PROCEDURES) == "Y";
}

bool odbcProcedureCapabilities(OdbcConnection& connection) {
    constexpr uint16_t clearedFlags = 0x07, setFlags = 0x38;
    if (!allowsProcedures(connection.transaction) || !bindsArguments(connection)) return false;
    if (auto* block = connection.transaction.argPointer.as<DbiProcedureCapabilities>())
        *block = {static_cast<uint16_t>((block->flags & ~clearedFlags) | setFlags), INT16_MAX, {}};
    return odbcProcedureSupport(connection.transaction);
}

void odbcProcPrepare(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    const auto wanted = static_cast<int>(transaction.argNumber.number);
    const std::string sql = odbcExecuteToCall(withCallableName(connection, orEmpty(transaction.argText.text)));
    const SQLHSTMT handle = odbcAllocStmt(connection);
    check(connection, odbc.execDirect(handle, sqlText(sql), SQL_NTS));

    for (int number = 0;;) {
        if (odbcNumResultCols(connection) > 0) {
            if (++number == wanted) return;
            while (succeeded(odbc.fetch(handle))) continue;
        }
        const SQLRETURN code = odbc.moreResults(handle);
        if (code == SQL_NO_DATA_FOUND) refuse(transaction, IDS_ODBC_NO_RESULT_SET, wanted);
        check(connection, code);
    }
}

void odbcProcDescribe(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    const bool inDetail = transaction.describeFlags & DbiDescribeCatalogNames;
    auto* procedure = transaction.argPointer.as<DbiProcedure>();
    if (!procedure) refuse(transaction, IDS_ODBC_EMPTY_STATEMENT);
    const SoleStatement statement{connection};
    DBI_CleanUpColumnList(&transaction);
    statement.require(
        odbc.procedureColumns(statement, nullptr, 0, nullptr, 0, sqlText(procedure->name), SQL_NTS, nullptr, 0));
    Rowset rows{connection, statement};
    const auto name = rows.bindText(4, 255), role = rows.bindShort(5), sqlType = rows.bindShort(6),
               precision = rows.bindLong(8);

    for (int32_t number = 0; rows.nextDespiteWarnings();) {
        if (role.number() == SQL_RESULT_COL) continue;
        if (role.number() == SQL_RETURN_VALUE && !connection.isOdbc1) {
            if (!inDetail) continue;
            procedure->flags |= DbiProcedureReturnsValue;
            procedure->resultType = parameterDataType(connection, sqlType.number());
            continue;
        }
        auto* parameter = newRecord<DbiColumnDesc>(transaction.heap);
        parameter->name = newText(transaction.heap, name.text().substr(inDetail && name.text().starts_with('@')));
        parameter->length = precision.number();
        parameter->number = ++number;
        parameter->dataType = parameterDataType(connection, sqlType.number());
        if (inDetail && (role.number() == SQL_PARAM_INPUT_OUTPUT || role.number() == SQL_PARAM_OUTPUT))
            parameter->parameterFlags = DbiParameterByReference;
        if (!transaction.describeList) transaction.describeList = shlist_new(transaction.heap, 0);
        shlist_insert(transaction.describeList, parameter);
    }
}

}  // namespace db
