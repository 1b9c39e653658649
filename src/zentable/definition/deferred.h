// The second try of the expressions that did not compile when they were read.
#pragma once

#include "zentable/definition/compile_context.h"

namespace zentable {

// Each one that compiles now replaces its placeholder in place, so that all its holders see it.
void retryDeferred(ZtCompileContext& context);

}  // namespace zentable
