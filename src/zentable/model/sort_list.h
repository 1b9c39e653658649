// A compiled sort specification.
#pragma once

#include <vector>

#include "zentable/model/forward.h"

namespace zentable {

struct ZtSortKey {
    ExprRef expr;  // null for a timestamp or OLE column, which compares equal
    bool descending = false;
};

// Empty: no sort.
using ZtSortList = std::vector<ZtSortKey>;

}  // namespace zentable
