// How saved rows name a column.
#pragma once

#include <string>

namespace zentable {

// A database name without its table.
inline std::string unqualified(const std::string& name) { return name.substr(name.rfind('.') + 1); }

}  // namespace zentable
