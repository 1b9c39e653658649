// Giving objects a new place or size at run time.
#pragma once

#include "zentable/expression/expr.h"
#include "zentable/model/objects.h"

namespace zentable {

// In report units, without its expression; 0 for a missing attribute.
inline int32_t designedLength(const ExprRef& attribute) { return attribute ? attribute->longConstant : 0; }

// Replaces the attribute with a constant in report units.
void setLength(ZtInstance& instance, ExprRef& attribute, ZtExprAxis axis, int64_t units);
// The same in pixels of the device being drawn on.
void setPixels(ZtInstance& instance, ExprRef& attribute, ZtExprAxis axis, int64_t pixels);

}  // namespace zentable
