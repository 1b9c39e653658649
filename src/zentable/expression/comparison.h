// Comparing values: the six relations, IN, BETWEEN and the choice of CASE. A null operand never matches.
#pragma once

#include "zentable/expression/evaluate.h"

namespace zentable {

// A string operand that is read in place when it is a literal or a column.
class TextOperand {
public:
    TextOperand(const ZtExprNode* node, const ZtEvalContext& context);
    TextOperand(const TextOperand&) = delete;

    explicit operator bool() const { return text_.has_value(); }
    std::string_view operator*() const { return *text_; }

    // Call before evaluating a further operand: it takes a copy if that could disturb the rows.
    void keepAcross(const ZtExprNode* next);

private:
    ZtItem item_;
    std::string own_;
    std::optional<std::string_view> text_;
};

// The comparison that filters make most often: the item is read in place and the literal is not evaluated.
bool columnEqualsLiteral(const ZtExprNode& node, const ZtEvalContext& context);

// NumberLess to DateGreaterEqual, and ColumnEqualsLiteral.
bool evalRelation(const ZtExprNode& node, const ZtEvalContext& context);

// Unlike the relations, these compare strings byte by byte, blanks included, and put a date before its midnight.
bool evalIn(const ZtExprNode& node, const ZtEvalContext& context);
bool evalBetween(const ZtExprNode& node, const ZtEvalContext& context);

// The index of the first branch of a CASE that matches, or -1.
int ztExprCaseSelect(const ZtExprNode& node, const ZtEvalContext& context);

// The operand of an IF or CASE that gives its value; null for a CASE without a match or an ELSE.
const ZtExprNode* chosenBranch(const ZtExprNode& node, const ZtEvalContext& context);

}  // namespace zentable
