// Stored procedures: calls written as EXECUTE, their result sets and parameters, and remote calls with bound values.
#pragma once

#include "db/odbc/connection.h"

namespace db {

bool allowsProcedures(const DbiTransaction& transaction);
// Both take a text without leading blanks; the second also knows the {call ...} escape.
bool beginsWithExecute(std::string_view sql);
bool isProcedureCall(std::string_view sql);
// Any other text stays as it is.
std::string odbcExecuteToCall(std::string_view sql);

bool usesProcedureOwner(OdbcConnection& connection);
bool odbcProcedureSupport(DbiTransaction& transaction);
bool odbcProcedureCapabilities(OdbcConnection& connection);
void odbcProcPrepare(OdbcConnection& connection);
void odbcProcDescribe(OdbcConnection& connection);
void odbcRemoteCall(OdbcConnection& connection);

}  // namespace db
