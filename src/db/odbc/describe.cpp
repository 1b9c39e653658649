// Describing the result columns of the current statement.
#include "db/odbc/errors.h"
#include "db/odbc/execution.h"
#include "db/odbc/names.h"
#include "db/odbc/results.h"
#include "db/odbc/statement.h"

namespace db {
namespace {

// Empty when type names are not wanted.
std::string typeNameOf(const OdbcConnection& connection, int column) {
    if (!connection.describesTypeNames && !(connection.transaction.describeFlags & DbiDescribeCatalogNames)) return {};
    char name[65] = {};
    SQLSMALLINT length = 0;
    SQLLEN unused = 0;
    const SQLRETURN code = untilDone([&] {
        return odbc.colAttributes(connection.statement.handle, static_cast<SQLUSMALLINT>(column), SQL_COLUMN_TYPE_NAME,
                                  name, sizeof name - 1, &length, &unused);
    });
    return succeeded(code) ? name : "";
}

bool isIdentity(const OdbcConnection& connection, int column, const DescribedColumn& described) {
    const SQLSMALLINT type = described.sqlType;
    const bool isInteger = type == SQL_TINYINT || type == SQL_SMALLINT || type == SQL_INTEGER ||
                           ((type == SQL_NUMERIC || type == SQL_DECIMAL) && described.scale == 0);
    if (!connection.hasIdentityTemplate || !isInteger) return false;
    SQLLEN increments = 0;
    const SQLRETURN code = untilDone([&] {
        return odbc.colAttributes(connection.statement.handle, static_cast<SQLUSMALLINT>(column),
                                  SQL_COLUMN_AUTO_INCREMENT, nullptr, 0, nullptr, &increments);
    });
    return succeeded(code) && increments != 0;
}

struct MappedType {
    int32_t dataType, typeCode, bufferLength;
};

std::optional<MappedType> mapType(const OdbcConnection& connection, SQLSMALLINT sqlType, std::string_view name) {
    if (const OdbcTypeInfo* type = typeOfDriver(connection, sqlType, name))
        return MappedType{type->dataType, type->typeCode, type->bufferLength};
    if (const SqlTypeRow* row = sqlTypeRow(sqlType)) return MappedType{row->dataType, sqlType, row->bufferLength};
    return std::nullopt;
}

int32_t bufferLengthFor(int32_t dataType, int32_t precision) {
    constexpr int32_t noRealLimit = 1 << 30;
    const bool isText = dataType == DBI_TYPECHAR || dataType == DBI_TYPEVCHAR || dataType == DBI_TYPESTRINGLONG;
    if (isText && (precision == 0 || precision >= (dataType == DBI_TYPESTRINGLONG ? longTextLength : noRealLimit)))
        return longTextLength;
    return precision == INT32_MAX ? precision : precision + 1;
}

DbiColumnDesc* newDescriptor(OdbcConnection& connection, int number) {
    const DbiTransaction& transaction = connection.transaction;
    const DescribedColumn described = describeColumn(connection, connection.statement.handle, number);
    const std::string typeName = typeNameOf(connection, number);
    const MappedType type =
        mapType(connection, described.sqlType, typeName).value_or(MappedType{DBI_TYPECHAR, described.sqlType, 0});

    auto* column = newRecord<DbiColumnDesc>(transaction.heap, transaction.pool);
    column->name = newText(transaction, shownName(connection, described.name));
    if (!typeName.empty()) column->typeName = newText(transaction, typeName);
    column->mustDelimit = !isPlainColumnName(connection, described.name);
    column->indicatorSize = sizeof(int32_t);
    column->interfaceValue2 = 5;
    column->typeCode = type.typeCode;
    column->dataType = type.dataType;
    column->length = type.bufferLength ? type.bufferLength : bufferLengthFor(type.dataType, described.precision);
    column->precision = described.precision <= INT16_MAX ? described.precision : 0;
    column->scale = described.scale;
    column->nullMode = described.nullable == SQL_NULLABLE ? DbiNullsAllowed : DbiNullsNotAllowed;
    column->isIdentity = isIdentity(connection, number, described);
    if (isRowVersion(connection, described.name)) {
        column->dataType = DBI_TYPETIMESTAMP;
        column->length = rowVersionLength;
    }
    return column;
}

uint32_t selectItemLength(int32_t dataType, uint32_t precision) {
    switch (dataType) {
    case DBI_TYPECHAR:
    case DBI_TYPEVCHAR: return precision + 1;
    case DBI_TYPEINT: return sizeof(int32_t);
    case DBI_TYPESINT: return sizeof(int16_t);
    case DBI_TYPEDATETIME: return 30;
    case DBI_TINYINT: return 1;
    case DBI_TYPESTRINGLONG: return std::min<uint32_t>(precision, longTextLength);
    case DBI_TYPEBLOB: return precision + sizeof(uint32_t);
    case DBI_TYPEMONEY: return 44;
    default: return precision;
    }
}

}  // namespace

int32_t reportedSize(SQLULEN size) { return size <= INT32_MAX ? static_cast<int32_t>(size) : 0; }

DescribedColumn describeColumn(OdbcConnection& connection, SQLHSTMT statement, int column) {
    DescribedColumn described;
    char name[DBI_NAME_SIZE + 1] = {};
    SQLSMALLINT length = 0;
    SQLULEN precision = 0;
    const SQLRETURN code = untilDone([&] {
        return odbc.describeCol(statement, static_cast<SQLUSMALLINT>(column), sqlText(name), DBI_NAME_SIZE, &length,
                                &described.sqlType, &precision, &described.scale, &described.nullable);
    });
    check(connection, code, statement);
    described.name = name;
    described.precision = reportedSize(precision);
    return described;
}

int odbcNumResultCols(OdbcConnection& connection) {
    SQLSMALLINT count = 0;
    check(connection, untilDone([&] { return odbc.numResultCols(connection.statement.handle, &count); }));
    return count;
}

void odbcDescribe(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    OdbcStatement& statement = connection.statement;
    statement.columns.clear();
    DBI_CleanUpColumnList(&transaction);
    transaction.describeList = DBI_SQLCacheRequestDescribe(&transaction, statement.cacheEntry);
    if (!transaction.describeList) {
        const int count = odbcNumResultCols(connection);
        if (count > 0) transaction.describeList = newList(transaction);
        for (int column = 1; column <= count; ++column)
            shlist_insert(transaction.describeList, newDescriptor(connection, column));
        DBI_SQLCacheRegisterDescribe(&transaction, statement.cacheEntry, transaction.describeList);
    }
    if (transaction.argNumber.number == 0) odbcCancel(connection);
}

void odbcSelectInfo(OdbcConnection& connection) {
    auto* items = connection.transaction.selectArg2.as<DbiSelectItem>();
    for (int column = 1; items && column <= connection.transaction.selectArg1.number; ++column) {
        const DescribedColumn described = describeColumn(connection, connection.statement.handle, column);
        const MappedType type = mapType(connection, described.sqlType, typeNameOf(connection, column))
                                    .value_or(MappedType{DBI_TYPECHAR, SQL_CHAR, 0});
        DbiSelectItem& item = items[column - 1];
        item.dataType = type.dataType;
        item.typeCode = type.typeCode;
        item.length = selectItemLength(type.dataType, described.precision);
    }
}

}  // namespace db
