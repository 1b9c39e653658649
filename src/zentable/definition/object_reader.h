// Reading the attributes of an object statement into a blank object, by the tables of its kind.
#pragma once

#include "zentable/definition/compile_context.h"

namespace zentable {

// Answers the band that the statement names, or null. Throws SyntaxError.
ZtBand* readObject(ZtCompileContext& context, ZtObject& object);

}  // namespace zentable
