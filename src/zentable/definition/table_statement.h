// The TABLE and DATA statements. Both throw SyntaxError.
#pragma once

#include "zentable/definition/compile_context.h"

namespace zentable {

void compileTable(ZtCompileContext& context);
void ztCompileData(ZtCompileContext& context);

}  // namespace zentable
