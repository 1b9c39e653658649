// Finding the tables of a SELECT's FROM clause.
#pragma once

#include <zentable/dbi.h>

#include <string>
#include <string_view>
#include <vector>

namespace db {

// The names of the FROM clause's tables as the text writes them, owner and quotes kept, without their correlation
// names; none when the clause cannot be read.
std::vector<std::string> writtenFromTables(DbiTransaction& transaction, std::string_view sql);

}  // namespace db
