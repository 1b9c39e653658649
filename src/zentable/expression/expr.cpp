/*
 * Creates expression nodes, takes long chains apart and tells which type of value a node or a
 * whole expression gives. The opcode's family decides both the number of operand slots and the
 * kind of detail record, and makeNode sets the two together. Code that later reads a detail with
 * as<T>() depends on that match, since std::get throws on any other type. Operand slots start
 * null, for the caller to fill.
 */
#include "zentable/expression/expr.h"

namespace zentable {

using Family = ZtExprFamily;

// A flat chain is deep on the side of its first operand: unlink it in a loop, or its destructors would nest as deep.
ZtExprNode::~ZtExprNode() {
    if (operands.empty()) return;
    NodeRef link = std::move(operands.front());
    // Stops at a null link, whose use count is 0, and at a node with other holders, whose operands
    // must stay. Each node loses its first operand before it is freed, so its own destructor finds
    // no chain to follow.
    while (link.use_count() == 1 && !link->operands.empty()) {
        NodeRef next = std::move(link->operands.front());
        link = std::move(next);
    }
}

size_t fixedOperandCount(Family family) {
    switch (family) {
    case Family::OneOperand:
    case Family::Aggregate: return 1;
    case Family::TwoOperands: return 2;
    case Family::ThreeOperands:
    case Family::RankAggregate: return 3;
    case Family::FourOperands: return 4;
    default: return 0;
    }
}

ZtExprNode::Detail emptyDetail(Family family) {
    switch (family) {
    case Family::Aggregate:
    case Family::RankAggregate: return AggregateClauses{};
    case Family::Column: return ColumnRef{};
    case Family::NumberLiteral: return 0.0;
    case Family::StringLiteral: return StringLiteral{};
    case Family::DateTimeLiteral: return ShDateTime{};
    case Family::RowOffset: return RowOffset{};
    case Family::Argument: return ArgumentRef{};
    case Family::AggregateRef: return AggregateRef{};
    case Family::Field:
    case Family::External: return NameRef{};
    case Family::CrosstabValue:
    case Family::CrosstabHeader: return CrosstabRef{};
    case Family::List:
    case Family::Case: return ZtExprType::Any;
    default: return std::monostate{};
    }
}

NodeRef makeNode(std::pmr::memory_resource* memory, Op opcode) {
    auto node = std::allocate_shared<ZtExprNode>(std::pmr::polymorphic_allocator<>{memory}, opcode, memory);
    const Family family = opcodeFamily(opcode);
    node->operands.resize(fixedOperandCount(family));
    node->detail = emptyDetail(family);
    return node;
}

ExprRef makeExpr(std::pmr::memory_resource* memory, ZtExprKind kind) {
    auto expr = std::allocate_shared<ZtExpr>(std::pmr::polymorphic_allocator<>{memory});
    expr->kind = kind;
    return expr;
}

ZtExprType ztExprResultType(const ZtExprNode* node) {
    if (!node) return ZtExprType::Any;
    if (node->opcode == Op::List) return node->as<ZtExprType>();
    // A WHEN condition has the type of the value it compares with.
    if (isBetween(node->opcode, Op::WhenRange, Op::WhenNotEqual)) return ztExprResultType(node->operand(0));
    return opcodeType(node->opcode);
}

ZtExprType ztExprResultType(const ZtExpr* expr) {
    if (!expr) return ZtExprType::Any;
    // A list takes its type from its first element.
    if (!expr->elements.empty()) return ztExprResultType(expr->elements.front().get());
    // Relies on each kind having the same number as an opcode.
    return opcodeType(static_cast<Op>(expr->kind));
}

}  // namespace zentable
