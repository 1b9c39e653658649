// The references to retrieval arguments (":name") in a table's SQL text.
#pragma once

#include <string_view>

#include "zentable/model/table.h"

namespace zentable {

// Stores the text as the table's SQL, with a marker in place of each reference outside single quotes, and lists the
// references. False, with the table unchanged, for a text that holds a marker byte of its own.
bool ztSqlCollectArgNames(ZtTable& table, std::string_view sql);

// Finds the argument of each reference; false if one has none.
bool ztSqlMatchArgNames(ZtTable& table);

}  // namespace zentable
