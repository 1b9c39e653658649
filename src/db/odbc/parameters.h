// Input parameters of prepared statements.
#pragma once

#include "db/odbc/connection.h"

namespace db {

bool bindsSelect(OdbcConnection& connection);
bool bindsUpdate(OdbcConnection& connection);
bool bindsArguments(OdbcConnection& connection);

// Binds copies of the values. With `keep` the list is the interface's, which frees it when the statement has run.
void odbcBindInputParms(OdbcConnection& connection, ShList* parameters, bool keep);
void releaseInputParms(OdbcConnection& connection);
// Releases the copies of a statement that is not cached.
void releaseBindings(OdbcConnection& connection);

struct ParameterForm {
    SQLSMALLINT valueType;
    SQLSMALLINT sqlType;
    SQLULEN precision;
    SQLSMALLINT scale = 0;
    SQLSMALLINT direction = SQL_PARAM_INPUT;
};

void bindParameter(OdbcConnection& connection, SQLHSTMT statement, int number, const ParameterForm& form, void* value,
                   size_t size, SQLLEN* indicator);

// Writes a ShDateTime as the ODBC structure of the data type.
void storeOdbcMoment(void* out, const void* value, int32_t dataType);

}  // namespace db
