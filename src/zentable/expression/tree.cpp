// Walking a tree, and the services that only walk.
#include "zentable/expression/tree.h"

#include <ranges>

namespace zentable {
namespace {

using Family = ZtExprFamily;

// Returns the matching nodes in visiting order. The pointers belong to the tree and last no longer
// than its nodes; a node with two parents is listed twice.
template <class Test>
std::vector<const ZtExprNode*> collect(const ZtExpr* expr, Test wanted) {
    std::vector<const ZtExprNode*> found;
    walkNodes(expr, [&](const ZtExprNode& node) {
        if (wanted(node.opcode)) found.push_back(&node);
        return true;
    });
    return found;
}

template <class Tree>
bool hasAggregate(const Tree* tree) {
    bool found = false;
    walkNodes(tree, [&](const ZtExprNode& node) {
        // Answering false only keeps the walk out of a node's operands. Nodes already waiting are
        // still visited, so a hit must not be overwritten by a later miss.
        found = found || isAggregateFunction(node.opcode) || isAggregateRef(node.opcode);
        return !found;
    });
    return found;
}

}  // namespace

void walkNodes(const ZtExprNode* node, const NodeVisitor& visit) {
    if (!node) return;
    std::vector<const ZtExprNode*> waiting{node};
    while (!waiting.empty()) {
        const ZtExprNode& next = *waiting.back();
        waiting.pop_back();
        if (!visit(next)) continue;
        // The last node pushed is the next one taken, so operands a, b, c are pushed as c, b, a.
        // They are read after the visitor has returned, which lets editNodes replace them first.
        for (const NodeRef& operand : next.operands | std::views::reverse) {
            if (operand) waiting.push_back(operand.get());
        }
    }
}

void walkNodes(const ZtExpr* expr, const NodeVisitor& visit) {
    if (!expr || expr->kind == ZtExprKind::Pointer) return;
    walkNodes(expr->root.get(), visit);
    // For a List the root is null and the walk goes through the elements in turn; for other kinds
    // the elements are empty.
    for (const ExprRef& element : expr->elements) walkNodes(element.get(), visit);
}

void editNodes(ZtExpr* expr, const std::function<bool(ZtExprNode&)>& edit) {
    // The cast only takes back the const that walkNodes adds, as the caller handed in an
    // expression it may change.
    walkNodes(expr, [&](const ZtExprNode& node) { return edit(const_cast<ZtExprNode&>(node)); });
}

bool ztExprHasAggregate(const ZtExprNode* node) { return hasAggregate(node); }

bool ztExprHasAggregate(const ZtExpr* expr) { return hasAggregate(expr); }

std::vector<const ZtExprNode*> ztExprListColumnRefs(const ZtExpr* expr) { return collect(expr, isColumnRef); }

std::vector<const ZtExprNode*> ztExprListComputeRefs(const ZtExpr* expr) { return collect(expr, isFieldRef); }

std::vector<const ZtExprNode*> ztExprListCrosstabFuncs(const ZtExpr* expr) {
    return collect(expr, [](Op opcode) {
        return isBetween(opcode, Op::CrosstabSum, Op::CrosstabMaxString) ||
               opcodeFamily(opcode) == Family::CrosstabHeader;
    });
}

std::vector<std::string> ztExprListExternalFuncs(const ZtExpr* expr) {
    constexpr std::string_view suffix = ".fun";
    constexpr size_t longestEntry = 255;

    std::vector<std::string> entries;
    for (const ZtExprNode* call : collect(expr, [](Op opcode) { return opcodeFamily(opcode) == Family::External; })) {
        const std::string& name = call->as<NameRef>().name;
        // An entry holds at most 255 characters, suffix included: a name of 300 letters is cut to
        // 251 before ".fun" is added. Calls without a name are left out, and repeated names stay
        // repeated.
        if (!name.empty()) entries.push_back(name.substr(0, longestEntry - suffix.size()).append(suffix));
    }
    return entries;
}

// Sets the offset and does not add to it: -2 followed by -1 leaves -1. The nodes are changed in
// place, so whoever shares them sees the new offset; copy the expression first if that is not
// wanted.
void ztExprSetRowOffset(ZtExpr* expr, int16_t rowOffset) {
    editNodes(expr, [rowOffset](ZtExprNode& node) {
        if (isColumnRef(node.opcode)) node.as<ColumnRef>().rowOffset = rowOffset;
        if (auto* getRow = std::get_if<RowOffset>(&node.detail)) getRow->rowOffset = rowOffset;
        if (auto* value = std::get_if<CrosstabRef>(&node.detail)) value->rowOffset = rowOffset;
        return true;
    });
}

// The sizes are those of the file's blocks, not of the structs in memory. An operand takes 4 bytes
// whatever the size of a pointer: a node with two operands has 4 + 8 = 12 bytes, a CASE with six
// has 8 + 24 = 32. Text and child nodes are not included.
size_t ztExprNodeSize(const ZtExprNode& node) {
    const size_t operandBytes = 4 * node.operands.size();
    switch (opcodeFamily(node.opcode)) {
    case Family::NoOperand:
    case Family::OneOperand:
    case Family::TwoOperands:
    case Family::ThreeOperands:
    case Family::FourOperands: return 4 + operandBytes;
    case Family::List:
    case Family::Case: return 8 + operandBytes;
    case Family::Aggregate:
    case Family::RankAggregate:
    case Family::External: return 12 + operandBytes;
    case Family::RowOffset:
    case Family::Argument: return 6;
    case Family::StringLiteral:
    case Family::AggregateRef:
    case Family::CrosstabValue: return 8;
    case Family::Column: return 10;
    case Family::NumberLiteral:
    case Family::Field: return 12;
    case Family::DateTimeLiteral:
    case Family::CrosstabHeader: return 16;
    default: return 40;
    }
}

// Measures the top node alone. A List of three elements gives 12 + 12 = 24, without the elements'
// own blocks.
size_t ztExprNodeSize(const ZtExpr& expr) {
    switch (expr.kind) {
    case ZtExprKind::Bitmap:
    case ZtExprKind::AnyConstant: return 16;
    case ZtExprKind::Boolean: return 20;
    case ZtExprKind::String: return 24;
    case ZtExprKind::Long:
    case ZtExprKind::Format:
    case ZtExprKind::Pointer: return 28;
    case ZtExprKind::Number: return 36;
    case ZtExprKind::List: return 12 + 4 * expr.elements.size();
    default: return 40;
    }
}

}  // namespace zentable
