// Answering Describe requests.
#pragma once

#include <string_view>

#include "zentable/model/forward.h"

namespace zentable {

// What ztDescribe answers; a nested child must be bound already. May throw ReportGone.
std::string describe(ZtInstance& instance, std::string_view request);

}  // namespace zentable
