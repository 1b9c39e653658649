// An estimate of how many characters an expression's result takes.
#include <algorithm>

#include "zentable/expression/compile.h"
#include "zentable/expression/evaluate.h"

namespace zentable {
namespace {

// Estimates how wide a result can get by walking the node tree, without evaluating anything. The
// node overload of ztExprDisplayWidth limits what estimate returns to 0 through greatestWidth, and
// estimate asks for its operands through that same overload, so it adds and multiplies bounded
// widths in 64 bits. The overload for a whole expression walks the tree only for strings and
// pointers and answers other kinds by their type alone.
constexpr int64_t booleanWidth = 6;
constexpr int64_t numberWidth = 8;
constexpr int64_t dayNameWidth = 10;
constexpr int64_t dateTimeWidth = 12;
constexpr int64_t unknownWidth = 255;
constexpr int64_t greatestWidth = 32000;

// Only a literal number is known without evaluation. It may be negative, as in a Space of -3,
// which the final clamp turns into 0.
std::optional<int64_t> literalCount(const ZtExprNode* node) {
    if (!node || node->opcode != Op::NumberLiteral) return std::nullopt;
    return saturatedInt(node->as<double>());
}

int64_t widthOfType(ZtExprType type) {
    switch (type) {
    case ZtExprType::Boolean: return booleanWidth;
    case ZtExprType::Number: return numberWidth;
    case ZtExprType::Date:
    case ZtExprType::Time: return dateTimeWidth;
    default: return unknownWidth;
    }
}

// The range tests depend on the order of Op, so moving or inserting an opcode there changes which
// ones match.
bool hasUnknownWidth(Op opcode) {
    const ZtExprFamily family = opcodeFamily(opcode);
    return family == ZtExprFamily::External || family == ZtExprFamily::Argument || family == ZtExprFamily::Case ||
           opcode == Op::FirstTime || isBetween(opcode, Op::DateOfString, Op::TimeOfString) ||
           isBetween(opcode, Op::DateOfDateTime, Op::DateTimeOfDate);
}

int64_t estimate(const ZtColumnScope& scope, const ZtExprNode& node) {
    // A missing operand counts as 0.
    const auto width = [&](size_t index) -> int64_t { return ztExprDisplayWidth(scope, node.operand(index)); };
    const auto count = [&](size_t index) { return literalCount(node.operand(index)); };

    switch (node.opcode) {
    case Op::StringColumn: {
        const size_t column = node.as<ColumnRef>().column;
        return column < scope.columns.size() ? scope.columns[column].width : unknownWidth;
    }
    case Op::StringLiteral: {
        const auto& text = node.as<StringLiteral>().text;
        return text ? std::ssize(*text) : unknownWidth + 1;
    }
    case Op::FirstString:
    case Op::LastString:
    case Op::MaxString:
    case Op::MinString:
    case Op::LargeString:
    case Op::SmallString:
    case Op::Char:
    case Op::Lower:
    case Op::Upper:
    case Op::LeftTrim:
    case Op::RightTrim:
    case Op::Trim:
    case Op::Describe:
    case Op::WordCap: return width(0);
    case Op::Concatenate: {
        int64_t sum = 0;
        const ZtExprNode* link = &node;
        // The chain nests to the left, so each link adds its right operand and the leftmost part
        // is added after the loop. Parts of widths 10, 1 and 20 are added as 20, 1 and 10, giving
        // 31. The loop spares a long chain one recursion per link.
        for (; link && link->opcode == Op::Concatenate; link = link->operand(0)) {
            sum += ztExprDisplayWidth(scope, link->operand(1));
        }
        return sum + ztExprDisplayWidth(scope, link);
    }
    // A text of width 2 repeated 5 times gives 10; a count that is not a literal gives
    // unknownWidth.
    case Op::Fill: return count(1) ? width(0) * *count(1) : unknownWidth;
    case Op::Space: return count(0).value_or(unknownWidth);
    case Op::Left:
    // The count is taken as it stands, even if the source text is narrower: 40 characters of a
    // column of width 10 still give 40.
    case Op::Right: return count(1).value_or(unknownWidth);
    case Op::Mid: return count(2).value_or(unknownWidth);
    // Nothing is subtracted for the characters that are replaced.
    case Op::Replace: return width(0) + width(3);
    case Op::DayName: return dayNameWidth;
    case Op::IfString: return std::max(width(1), width(2));
    default: return hasUnknownWidth(node.opcode) ? unknownWidth : widthOfType(opcodeType(node.opcode));
    }
}

}  // namespace

uint32_t ztExprDisplayWidth(const ZtColumnScope& scope, const ZtExprNode* node) {
    return node ? static_cast<uint32_t>(std::clamp<int64_t>(estimate(scope, *node), 0, greatestWidth)) : 0;
}

uint32_t ztExprDisplayWidth(ZtInstance& instance, const ZtExpr* expr) {
    if (!expr) return 0;
    if (expr->kind == ZtExprKind::String || expr->kind == ZtExprKind::Pointer) {
        return ztExprDisplayWidth(columnScopeOf(instance), expr->root.get());
    }
    // The kind is used as an opcode here, so opcodeType has to give the right type for the values
    // of ZtExprKind as well.
    return static_cast<uint32_t>(widthOfType(opcodeType(static_cast<Op>(expr->kind))));
}

}  // namespace zentable
