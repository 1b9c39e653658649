// The SELECT with what the user has asked for by example.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// With the criteria, and with the order, of query mode merged in. Argument markers stay where they are.
std::string ztSelectAddCriteria(ZtInstance& instance, std::string_view select);
std::string ztSelectAddOrder(ZtInstance& instance, std::string_view select);

// With the criteria that the user enters in the dialog; none when that is cancelled or cannot be shown.
Text askForCriteria(ZtInstance& instance, const std::string& select);

}  // namespace zentable
