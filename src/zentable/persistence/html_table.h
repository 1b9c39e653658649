// The rows of a report as an HTML table.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

std::string ztHtmlTable(ZtInstance& instance);

}  // namespace zentable
