// Running Modify statements.
#pragma once

#include <string_view>

#include "zentable/model/forward.h"

namespace zentable {

// What ztModify does, the binding of a nested child included: none, or the error text. May throw ReportGone.
Text modify(ZtInstance& instance, std::string_view statements);

}  // namespace zentable
