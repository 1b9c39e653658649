// What a compile does after the last statement, when every name is known.
#pragma once

#include "zentable/definition/compile_context.h"

namespace zentable {

void ztCompileFinish(ZtCompileContext& context);

}  // namespace zentable
