// Definition text to a new report.
#pragma once

#include <string_view>

#include "zentable/model/lifetime.h"

namespace zentable {

// Null when the text is refused, with the reason in `error`. Nothing is shown.
InstancePtr compileDefinition(std::string_view source, ZtEnvironment* environment, std::string& error);

}  // namespace zentable
