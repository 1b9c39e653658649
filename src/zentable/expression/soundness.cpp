// The one check that stands between outside input and the code that recurses on trees.
#include <algorithm>

#include "zentable/expression/tree.h"

namespace zentable {
namespace {

using Family = ZtExprFamily;

// A node with several parents counts once for each, so this limit also ends the walk of a cycle.
constexpr size_t mostNodes = 250'000;

bool isList(const ZtExprNode* node) { return node && node->opcode == Op::List; }

bool isColumn(const ZtExprNode* node) { return node && isColumnRef(node->opcode); }

// The first two operands stand alone; after them come pairs that each begin with a list. Six
// operands need lists at 2 and 4, and two operands are a CASE without pairs.
bool hasShapeOfCase(const ZtExprNode& node) {
    if (node.operands.size() < 2 || node.operands.size() % 2 != 0) return false;
    for (size_t when = 2; when < node.operands.size(); when += 2) {
        if (!isList(node.operand(when))) return false;
    }
    return true;
}

bool hasShapeOfFamily(const ZtExprNode& node) {
    const Family family = opcodeFamily(node.opcode);
    if (static_cast<int>(node.opcode) >= opcodeCount || family == Family::Top) return false;
    // Other code picks the detail by opcode, as ztExprSetRowOffset does for columns, so the
    // variant must hold the alternative that belongs to the family.
    if (node.detail.index() != emptyDetail(family).index()) return false;
    // These two families take any number of operands.
    if (family == Family::List || family == Family::External) return true;
    if (family == Family::Case) return hasShapeOfCase(node);
    if (node.operands.size() != fixedOperandCount(family)) return false;

    // The count is right at this point, so the operands named here exist, though they may be null;
    // isList and isColumn refuse null.
    switch (node.opcode) {
    case Op::InNumbers:
    case Op::InStrings:
    case Op::InDates:
    case Op::InTimes: return isList(node.operand(1));
    case Op::LookUpDisplay:
    case Op::ColumnEqualsLiteral: return isColumn(node.operand(0));
    default: return true;
    }
}

// A chain leans to the left: 1 + 2 + 3 is (1 + 2) + 3, so only operand 0 can continue it. That
// operand must not be null, which the caller checks first.
bool continuesChain(const ZtExprNode& parent, size_t index) {
    const Chain chain = chainOf(parent.opcode);
    return index == 0 && chain != Chain::None && chainOf(parent.operand(0)->opcode) == chain;
}

}  // namespace

// Walks with a list of its own instead of recursion, so that a deep tree cannot use up the call
// stack before it is refused.
bool isSoundTree(const ZtExprNode* root) {
    struct Visit {
        const ZtExprNode* node;
        int nesting;
    };
    std::vector<Visit> waiting;
    if (root) waiting.push_back({root, 1});

    for (size_t visited = 0; !waiting.empty(); ++visited) {
        const auto [node, nesting] = waiting.back();
        waiting.pop_back();
        // Waiting nodes count as well, so a wide tree is refused before all of it is visited. A
        // cycle through the left operands of a chain keeps its nesting level, and only this count
        // ends it. The shape is checked before the operands are pushed.
        if (visited + waiting.size() > mostNodes || nesting > maxExprNesting || !hasShapeOfFamily(*node)) return false;

        for (size_t index = 0; index < node->operands.size(); ++index) {
            if (!node->operand(index)) continue;
            waiting.push_back({node->operand(index), continuesChain(*node, index) ? nesting : nesting + 1});
        }
        const auto* clauses = std::get_if<AggregateClauses>(&node->detail);
        if (!clauses || !clauses->distinct) continue;
        // DISTINCT keys hang on the detail and not among the operands, so they need a step of
        // their own; they count as one level deeper.
        for (const DistinctKey& key : *clauses->distinct) {
            if (key.node) waiting.push_back({key.node.get(), nesting + 1});
        }
    }
    return true;
}

bool isSoundTree(const ZtExpr* expr) {
    if (!expr) return true;
    if (opcodeFamily(static_cast<Op>(expr->kind)) != Family::Top) return false;
    // A List keeps its parts in elements and has no root; the other kinds have no elements. Since
    // an element may not be a List itself, the recursion goes one level down at most.
    if (expr->kind != ZtExprKind::List) return expr->elements.empty() && isSoundTree(expr->root.get());
    return !expr->root && std::ranges::all_of(expr->elements, [](const ExprRef& element) {
        return element && element->kind != ZtExprKind::List && isSoundTree(element.get());
    });
}

}  // namespace zentable
