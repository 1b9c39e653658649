// The value of an expression for one row. Evaluation never fails: whatever is missing or out of range gives null.
#pragma once

#include "zentable/expression/expr.h"
#include "zentable/model/forward.h"
#include "zentable/model/item.h"

namespace zentable {

struct ZtEvalContext {
    ZtInstance* instance = nullptr;
    int32_t row = -1;  // index into the primary buffer, -1 for none
    ZtTable* table = nullptr;
};

// The context of a row of the report's own table.
ZtEvalContext evalContext(ZtInstance& instance, int32_t row);

using ExprString = std::optional<std::string>;

bool ztExprEvalBool(const ZtExprNode* node, const ZtEvalContext& context);
double ztExprEvalNumber(const ZtExprNode* node, const ZtEvalContext& context);  // nullNumber for null
ExprString ztExprEvalString(const ZtExprNode* node, const ZtEvalContext& context);
ShDateTime ztExprEvalDateTime(const ZtExprNode* node, const ZtEvalContext& context);  // null has neither part

// Numbers and strings fall back to the top node's constant; a Boolean read as a string is "true" or "false".
bool ztExprEvalBool(const ZtExpr* expr, const ZtEvalContext& context);
double ztExprEvalNumber(const ZtExpr* expr, const ZtEvalContext& context);
ExprString ztExprEvalString(const ZtExpr* expr, const ZtEvalContext& context);
ShDateTime ztExprEvalDateTime(const ZtExpr* expr, const ZtEvalContext& context);

// A value of any type in the report's default format, as concatenation writes it.
ExprString ztExprToText(const ZtExprNode* node, const ZtEvalContext& context);

// A number item of any width as a double; nullNumber for any other item.
double ztItemToDouble(const ZtItem& item);

// Truncates toward zero and saturates; not-a-number gives 0.
int32_t saturatedInt(double value);

}  // namespace zentable
