/*
 * Replaces an object's placement attribute with a fresh constant expression; setPixels converts to
 * report units and leaves the rest to setLength.
 */
#include "zentable/window/placement_attributes.h"

#include "zentable/expression/attributes.h"
#include "zentable/model/instance.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"

namespace zentable {

void setLength(ZtInstance& instance, ExprRef& attribute, ZtExprAxis axis, int64_t units) {
    attribute = makeExpr(instance.memory(), ZtExprKind::Long);
    attribute->axis = axis;
    attribute->longConstant = saturate<int32_t>(units);
    // Written from the clamped number, so text and constant agree: 3000000000 gives 2147483647 in
    // both.
    attribute->source = std::to_string(attribute->longConstant);
    // Comes last, as it evaluates the expression filled in above.
    attribute->cachedLong = ztAttrConstInt(instance, attribute.get());
}

void setPixels(ZtInstance& instance, ExprRef& attribute, ZtExprAxis axis, int64_t pixels) {
    const auto toUnits = axis == ZtExprAxis::Horizontal ? ztPixelsToUnitsX : ztPixelsToUnitsY;
    setLength(instance, attribute, axis, toUnits(instance, saturate<int32_t>(pixels)));
}

}  // namespace zentable
