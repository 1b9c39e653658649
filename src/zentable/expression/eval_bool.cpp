// Conditions. They are never null: one that meets a null is false.
#include "support/locale/date_time.h"
#include "support/locale/number_text.h"
#include "support/text/pattern.h"
#include "zentable/expression/chain.h"
#include "zentable/expression/comparison.h"
#include "zentable/expression/like.h"
#include "zentable/expression/references.h"

namespace zentable {
namespace {

// Evaluates conditions for one row. The node overload of ztExprEvalBool selects the handler by
// opcode, and the handlers evaluate their operands through it or through the evaluators for
// numbers, texts and dates. logicalChain works from left to right and skips a right operand that
// cannot change the result, taking longer chains through foldChain instead of nested calls. A
// missing node is false, and so is an expression whose kind is not Boolean.
bool logicalChain(const ZtExprNode& node, const ZtEvalContext& context) {
    const bool isAnd = node.opcode == Op::And;
    if (const ZtExprNode* first = node.operand(0); first && chainOf(first->opcode) != Chain::Logical) {
        // A condition of two parts, the usual one, has no chain to walk.
        const bool value = ztExprEvalBool(first, context);
        // The second part matters only for a true And or a false Or; otherwise the first value is
        // already the answer.
        return value == isAnd ? ztExprEvalBool(node.operand(1), context) : value;
    }
    return foldChain(
        node, [&](const ZtExprNode* first) { return ztExprEvalBool(first, context); },
        [&](bool& value, const ZtExprNode& link) {
            // And and Or can share one chain, so each link is tested by its own opcode. In "false
            // And x Or y" the And link skips x and leaves false, and the Or link then evaluates y.
            if (value == (link.opcode == Op::And)) value = ztExprEvalBool(link.operand(1), context);
        });
}

// LIKE and MATCH.
bool matchesPattern(const ZtExprNode& node, const ZtEvalContext& context) {
    const ExprString escape = ztExprEvalString(node.operand(2), context);
    TextOperand text{node.operand(0), context};
    // The text is read before the pattern but used after it, so it has to outlast the evaluation
    // of the node named here.
    text.keepAcross(node.operand(1));
    const TextOperand pattern{node.operand(1), context};
    if (!text || !pattern) return false;

    if (node.opcode == Op::Match) return support::Pattern{*pattern}.matches(*text);
    // Only the first character of the escape text counts, and a null or empty one means no escape.
    // Match does not use it.
    return matchesLike(*text, *pattern, escape && !escape->empty() ? std::optional{escape->front()} : std::nullopt);
}

bool testText(const ZtExprNode& node, const ZtEvalContext& context) {
    const TextOperand text{node.operand(0), context};
    // A null text passes only the null test. A text that is present reaches the default below for
    // that test and gives false.
    if (!text) return node.opcode == Op::IsNullString;
    switch (node.opcode) {
    case Op::IsNumber: return support::isValidReal(*text);
    case Op::IsTime: return support::parseDateTime(*text, SH_PARSE_TIME).has_value();
    case Op::IsDate: return support::parseDateTime(*text, SH_PARSE_DATE).has_value();
    case Op::IsDateTime: return support::parseDateTime(*text, SH_PARSE_DATE_TIME).has_value();
    default: return false;
    }
}

bool testRow(const ZtExprNode& node, const ZtEvalContext& context) {
    const double number = ztExprEvalNumber(node.operand(0), context);
    // Row numbers in expressions start at 1, so 3 means index 2, and a null number means the
    // current row. The subtraction is done in 64 bits because the smallest int would overflow. A
    // number of 0 gives -1, which the range check answers with false.
    const int64_t row = number == nullNumber ? context.row : int64_t{saturatedInt(number)} - 1;
    if (row < 0 || row >= primaryRowCount(context)) return false;

    ZtRow& record = context.table->primary()[static_cast<int32_t>(row)];
    if (node.opcode == Op::IsSelected) return context.table->view(record).selected;
    return node.opcode == Op::IsRowNew ? record.isNew : record.modified;
}

}  // namespace

bool ztExprEvalBool(const ZtExprNode* node, const ZtEvalContext& context) {
    if (!node) return false;
    switch (node->opcode) {
    case Op::And:
    case Op::Or: return logicalChain(*node, context);
    // A condition that met a null has already become false, so its negation is true.
    case Op::Not: return !ztExprEvalBool(node->operand(0), context);
    case Op::ColumnEqualsLiteral: return columnEqualsLiteral(*node, context);
    case Op::InNumbers:
    case Op::InStrings:
    case Op::InDates:
    case Op::InTimes: return evalIn(*node, context);
    case Op::BetweenNumbers:
    case Op::BetweenStrings:
    case Op::BetweenDates:
    case Op::BetweenTimes: return evalBetween(*node, context);
    case Op::Like:
    case Op::Match: return matchesPattern(*node, context);
    case Op::IsNumber:
    case Op::IsTime:
    case Op::IsDate:
    case Op::IsDateTime:
    case Op::IsNullString: return testText(*node, context);
    case Op::IsNullNumber: return ztExprEvalNumber(node->operand(0), context) == nullNumber;
    case Op::IsNullDate: {
        const ShDateTime value = ztExprEvalDateTime(node->operand(0), context);
        // A value with only a time is not null; both parts have to be missing.
        return !support::hasDate(value) && !support::hasTime(value);
    }
    case Op::IsSelected:
    case Op::IsRowModified:
    case Op::IsRowNew: return testRow(*node, context);
    // Relations are recognised by their place at the start of Op, up to DateGreaterEqual. Other
    // opcodes without a case of their own are false.
    default: return node->opcode <= Op::DateGreaterEqual && evalRelation(*node, context);
    }
}

bool ztExprEvalBool(const ZtExpr* expr, const ZtEvalContext& context) {
    return expr && expr->kind == ZtExprKind::Boolean && ztExprEvalBool(expr->root.get(), context);
}

}  // namespace zentable
