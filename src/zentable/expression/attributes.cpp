// The attribute getters.
#include "zentable/expression/attributes.h"

#include "support/locale/date_time.h"
#include "zentable/expression/evaluate.h"
#include "zentable/expression/masks.h"
#include "zentable/model/instance.h"
#include "zentable/model/units.h"

namespace zentable {
namespace {

// The root to evaluate. Without one the attribute is a constant, and its owner may read the cached value from now on.
const ZtExprNode* rootOf(ZtExpr& attribute) {
    if (!attribute.root) attribute.evaluate = false;
    return attribute.root.get();
}

ZtEvalContext workingRow(ZtInstance& instance) { return evalContext(instance, instance.evalRow); }

// An attribute without an axis keeps its number as it is, which lets one getter serve both lengths
// and plain integers.
int32_t alongAxis(const ZtInstance& instance, ZtExprAxis axis, int32_t units) {
    switch (axis) {
    case ZtExprAxis::Horizontal: return ztUnitsToPixelsX(instance, units);
    case ZtExprAxis::Vertical: return ztUnitsToPixelsY(instance, units);
    default: return units;
    }
}

const char* textOrNull(const Text& text) { return text ? text->c_str() : nullptr; }

// Keeps the buffer, and with it the pointers handed out, while the text stays the same.
const char* cacheText(ZtExpr& attribute, const char* text) {
    if (!text) {
        attribute.cachedText.reset();
    } else if (attribute.cachedText != text) {
        // An empty cache counts as different too. The text has to be copied, because
        // ztEvalAttrString() passes a pointer into a local string that ends with its call.
        attribute.cachedText = text;
    }
    return textOrNull(attribute.cachedText);
}

}  // namespace

ZtEvalContext evalContext(ZtInstance& instance, int32_t row) { return {&instance, row, instance.table.get()}; }

int32_t ztEvalAttrInt(ZtInstance& instance, ZtExpr* attribute) {
    if (!attribute) return 0;
    const double value = ztExprEvalNumber(rootOf(*attribute), workingRow(instance));
    // The constant and the computed value are both in units and go through alongAxis() alike. With
    // an axis, cachedLong therefore holds pixels while longConstant still holds units, so a cached
    // value must not be converted again.
    const int32_t units = value == nullNumber ? attribute->longConstant : saturatedInt(value);
    return attribute->cachedLong = alongAxis(instance, attribute->axis, units);
}

// Neither evaluates the root nor touches the cache or the evaluate flag, so it works on a const
// attribute.
int32_t ztAttrConstInt(const ZtInstance& instance, const ZtExpr* attribute) {
    return attribute ? alongAxis(instance, attribute->axis, attribute->longConstant) : 0;
}

double ztEvalAttrDouble(ZtInstance& instance, ZtExpr* attribute) {
    if (!attribute) return 0;
    const double value = ztExprEvalNumber(rootOf(*attribute), workingRow(instance));
    return attribute->cachedNumber = value == nullNumber ? attribute->numberConstant : value;
}

ShDateTime ztEvalAttrDateTime(ZtInstance& instance, ZtExpr* attribute) {
    if (!attribute) return support::nullDateTime;
    const ShDateTime value = ztExprEvalDateTime(rootOf(*attribute), workingRow(instance));
    // The kind decides which half must be present. For kinds other than Time, a value with a time
    // but no date counts as null, and the whole constant replaces it; the two are not merged.
    const bool given = attribute->kind == ZtExprKind::Time ? support::hasTime(value) : support::hasDate(value);
    return attribute->cachedDateTime = given ? value : attribute->dateTimeConstant;
}

const char* ztEvalAttrString(ZtInstance& instance, ZtExpr* attribute) {
    if (!attribute) return nullptr;
    const ExprString text = ztExprEvalString(rootOf(*attribute), workingRow(instance));
    return cacheText(*attribute, textOrNull(text ? text : attribute->textConstant));
}

const char* ztEvalAttrFormat(ZtInstance& instance, ZtExpr* attribute) {
    if (!attribute) return nullptr;
    const ExprString text = ztExprEvalString(rootOf(*attribute), workingRow(instance));
    const auto type = static_cast<ZtColumnType>(attribute->formatType);
    // What is cached is the mask made for formatType, not the format text, so cachedText cannot be
    // read back as the source of the format.
    return cacheText(*attribute, cachedFormatMask(instance, textOrNull(text ? text : attribute->textConstant), type));
}

}  // namespace zentable
