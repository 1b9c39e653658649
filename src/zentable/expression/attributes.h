// Attribute values and display texts for the row that the report is working on (ZtInstance::evalRow).
#pragma once

#include <windows.h>

#include "zentable/expression/expr.h"
#include "zentable/model/forward.h"

namespace zentable {

// Each getter falls back to the attribute's constant and caches its answer in the attribute. Texts and masks belong to
// the attribute, and last until it is evaluated again.
int32_t ztEvalAttrInt(ZtInstance& instance, ZtExpr* attribute);  // in pixels when the attribute has an axis
int32_t ztAttrConstInt(const ZtInstance& instance, const ZtExpr* attribute);
double ztEvalAttrDouble(ZtInstance& instance, ZtExpr* attribute);
ShDateTime ztEvalAttrDateTime(ZtInstance& instance, ZtExpr* attribute);
const char* ztEvalAttrString(ZtInstance& instance, ZtExpr* attribute);  // may be null
const char* ztEvalAttrFormat(ZtInstance& instance, ZtExpr* attribute);  // a compiled mask; may be null
HCURSOR ztEvalAttrPointer(ZtInstance& instance, ZtExpr* attribute);

// The value in the report's default format of its type; null is the empty text.
std::string ztExprEvalText(ZtInstance& instance, const ZtExpr* expr);

// What follows a time that has microseconds: the user's time separator and the digits without their trailing zeros.
std::string fractionOfSecondText(const ShDateTime& value);

// A computed field's value in its display format, and the colour that the format names (0 for none).
std::string ztExprEvalComputeText(ZtInstance& instance, ZtObject& field, COLORREF& color);

}  // namespace zentable
