// The result of the current statement: describing its columns, binding them and fetching its rows.
#pragma once

#include "db/odbc/connection.h"

#include <zentable/date_time.h>

namespace db {

struct DescribedColumn {
    std::string name;
    SQLSMALLINT sqlType = 0, scale = 0, nullable = 0;
    int32_t precision = 0;  // 0 when unknown
};

DescribedColumn describeColumn(OdbcConnection& connection, SQLHSTMT statement, int column);
// A size that a driver reported; 0 for a negative one.
int32_t reportedSize(SQLULEN size);

int odbcNumResultCols(OdbcConnection& connection);
void odbcDescribe(OdbcConnection& connection);
void odbcSelectInfo(OdbcConnection& connection);

void odbcBindColumns(OdbcConnection& connection);
void odbcFetchNext(OdbcConnection& connection);

// Reads the driver's text of a date, a time or both. Missing parts are 0.
ShDateTime odbcParseDateTime(std::string_view text, int32_t dataType);
// Stores the driver's text as a decimal, date, time or date-time; false when it is no such value.
bool storeParsed(const OdbcConnection& connection, void* value, std::string_view text, int32_t dataType);

}  // namespace db
