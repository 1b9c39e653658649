// From a table's stored statement to the one that the interface prepares.
#pragma once

#include "zentable/rows/db/arguments.h"
#include "zentable/rows/db/bind_parameters.h"

namespace zentable {

// Line breaks become blanks, except in a literal and where they end a comment.
std::string onOneLine(std::string sql);

// A structured SELECT as SQL in the connection's dialect; any other text as it is.
std::string plainSql(ZtInstance& instance, DbiTransaction& connection, std::string text);

// With the query-mode criteria, and the arguments as literals or, unless the mode forbids it, as markers whose values
// go into `parameters`. None without a statement, or when an argument that it refers to is missing.
Text ztBuildSelect(ZtInstance& instance, const RetrievalArguments& arguments, DbiTransaction& connection,
                   DbiBindMode mode, BindParameters& parameters);

// The text may begin with the number of the result set that is wanted.
void ztPrepareProcedure(DbiTransaction& connection, const std::string& text);

}  // namespace zentable
