// The statements of all thirteen object kinds.
#pragma once

#include "zentable/definition/compile_context.h"

namespace zentable {

// Reads the statement's attributes, checks them, and only then places the object. Throws SyntaxError.
ZtObject& compileObject(ZtCompileContext& context, ZtObjectKind kind);

}  // namespace zentable
