// Deep copies, for label clones and the generated columns of a crosstab.
#include "zentable/expression/tree.h"
#include "zentable/model/instance.h"

namespace zentable {
namespace {

// Deep-copies an expression into a target report's memory, optionally filling in crosstab markers
// in its texts. The two public copy functions each build a short-lived Copier and call copy, which
// duplicates the expression record and then swaps the root and the elements, still shared with the
// source after the assignment, for copies of their own. A node that canCopy refuses becomes null
// together with all below it, while the rest of the copy goes on.
struct Copier {
    std::pmr::memory_resource* memory;
    bool substituting;
    std::optional<std::string_view> name;

    void substitute(std::optional<std::string>& text) const {
        if (text && name) text = ztCrosstabReplaceAt(*name, *text);
    }

    bool canCopy(const ZtExprNode& node) const {
        // An index means something only in the lists of the report whose heap holds the node.
        if (isAggregateRef(node.opcode)) return node.operands.get_allocator().resource() == memory;
        if (substituting && isBetween(node.opcode, Op::CrosstabMaxDate, Op::CrosstabMaxTime)) return false;
        return opcodeFamily(node.opcode) != ZtExprFamily::None;
    }

    // A new node that still points at the source's children.
    NodeRef shallowCopy(const ZtExprNode& source) const {
        NodeRef node = makeNode(memory, source.opcode);
        node->operands = source.operands;
        node->detail = source.detail;
        if (auto* literal = std::get_if<StringLiteral>(&node->detail)) substitute(literal->text);
        return node;
    }

    // Works from a list of slots instead of recursing, so a deep tree does not use up the call
    // stack. Each slot still refers to a source node when it is taken and is then overwritten with
    // the copy, whose own operand slots are queued in turn.
    void replaceByCopy(NodeRef& root) const {
        std::vector<NodeRef*> waiting{&root};
        while (!waiting.empty()) {
            NodeRef& node = *waiting.back();
            waiting.pop_back();
            node = node && canCopy(*node) ? shallowCopy(*node) : nullptr;
            if (!node) continue;

            for (NodeRef& operand : node->operands) waiting.push_back(&operand);
            auto* clauses = std::get_if<AggregateClauses>(&node->detail);
            if (!clauses || !clauses->distinct) continue;
            // Distinct keys keep their nodes outside the operands, so they have to be queued
            // separately or they would stay the source's nodes.
            for (DistinctKey& key : *clauses->distinct) waiting.push_back(&key.node);
        }
    }

    ExprRef copy(const ZtExpr* source) const {
        if (!source || source->kind == ZtExprKind::AnyConstant) return nullptr;
        if (source->kind == ZtExprKind::Pointer && !substituting) return nullptr;

        ExprRef expr = makeExpr(memory, source->kind);
        *expr = *source;
        replaceByCopy(expr->root);
        // A refused element stays in the list as null, so the others keep their positions.
        for (ExprRef& element : expr->elements) element = copy(element.get());
        if (expr->kind == ZtExprKind::Bitmap) expr->cachedText.reset();
        if (expr->kind == ZtExprKind::String) {
            substitute(expr->textConstant);
            substitute(expr->cachedText);
        }
        return expr;
    }
};

}  // namespace

ExprRef ztExprCopy(const ZtExpr* expr, ZtInstance& target) {
    return Copier{target.memory(), false, std::nullopt}.copy(expr);
}

ExprRef ztExprCopySubst(const ZtExpr* expr, ZtInstance& target, std::optional<std::string_view> name) {
    return Copier{target.memory(), true, name}.copy(expr);
}

// A marker runs from '@' up to the next space or the end. With the name "East", "Sum @1 of @2"
// becomes "Sum East of East". The inserted name is not searched again, so an '@' inside it cannot
// cause a loop.
std::string ztCrosstabReplaceAt(std::string_view name, std::string_view text) {
    std::string result;
    for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@')) {
        result.append(text.substr(0, at)).append(name);
        text.remove_prefix(std::min(text.find(' ', at), text.size()));
    }
    return result.append(text);
}

}  // namespace zentable
