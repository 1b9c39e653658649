/*
 * Works out what an expression's value can change with, by walking its nodes and those of the
 * computed fields and aggregates that it names. A stack of visits drives the work: opening a tree
 * registers its aggregates and walks it, and each node either adds a source or queues a further
 * tree to follow. The sets gather in known_, so a tree met again is not walked again.
 */
#include "zentable/definition/expression_sources.h"

#include "zentable/expression/aggregate_list.h"
#include "zentable/expression/tree.h"
#include "zentable/model/instance.h"
#include "zentable/model/objects.h"

namespace zentable {
namespace {

void noteFunction(Op function, std::set<Source>& sources) {
    const auto add = [&](Source::Kind kind) { sources.insert(Source{kind}); };
    switch (function) {
    case Op::Today:
    case Op::Now: return add(Source::Clock);
    // These three depend on the page and, by falling through, on the row set as well; PageCount
    // and RowCount add RowSet alone.
    case Op::GetRow:
    case Op::Page:
    case Op::Describe: add(Source::Page); [[fallthrough]];
    case Op::PageCount:
    case Op::RowCount: return add(Source::RowSet);
    case Op::CurrentRow: return add(Source::CurrentRow);
    case Op::IsRowModified: return add(Source::EveryColumn);
    case Op::IsSelected: return add(Source::Selection);
    default:
        if (isAggregateFunction(function)) add(Source::Aggregate);
    }
}

}  // namespace

void ExpressionSources::note(const ZtExprNode& node, Visit& visit) const {
    std::set<Source>& sources = *visit.sources;
    const ZtExprFamily family = opcodeFamily(node.opcode);
    if (family == ZtExprFamily::Column) {
        const auto& reference = node.as<ColumnRef>();
        // For column 3, an offset of 0 gives {Column, 3} and an offset of 1 gives
        // {ColumnOfOtherRow, 3}; one set can hold both.
        sources.insert(Source{reference.rowOffset == 0 ? Source::Column : Source::ColumnOfOtherRow, reference.column});
    } else if (family == ZtExprFamily::CrosstabValue || family == ZtExprFamily::CrosstabHeader) {
        sources.insert(Source{Source::EveryColumn});
    } else if (family == ZtExprFamily::Field) {
        ZtObject* named = instance_.objectNamed(node.as<NameRef>().name);
        const auto* field = named ? named->as<ComputeObject>() : nullptr;
        if (field && field->expression) visit.named.push_back({field->expression.get()});
    } else if (family == ZtExprFamily::AggregateRef) {
        const auto& reference = node.as<AggregateRef>();
        sources.insert(Source{Source::RowSet});
        if (reference.scope == scopePage) sources.insert(Source{Source::Page});
        const ZtAggregateList* list = findAggregateList(instance_, reference.scope);
        if (NodeRef aggregate = list ? list->at(reference.index) : nullptr) visit.named.push_back({nullptr, aggregate});
    } else {
        noteFunction(node.opcode, sources);
    }
}

ExpressionSources::Visit ExpressionSources::open(const Tree& tree) {
    // The pointer stays good while known_ grows, because an unordered_map does not move its
    // elements.
    Visit visit{&known_[tree.key()]};
    const NodeVisitor visitor = [&](const ZtExprNode& node) {
        note(node, visit);
        return true;
    };
    if (tree.expression) {
        // Must come before the walk, since note finds an aggregate by its index in a registered
        // list.
        ztExprRegisterAggregates(instance_, tree.expression);
        walkNodes(tree.expression, visitor);
    } else {
        walkNodes(tree.aggregate.get(), visitor);
    }
    return visit;
}

// Depth first without recursion, as a chain of fields may be of any length. Modify can make fields name each other;
// a tree counts as known from the moment it is opened, which ends such a circle.
const std::set<Source>& ExpressionSources::of(ZtExpr& expression) {
    std::vector<Visit> path;
    if (!known_.contains(&expression)) path.push_back(open({&expression}));
    while (!path.empty()) {
        Visit& visit = path.back();
        if (visit.next == visit.named.size()) {
            path.pop_back();
        } else if (const auto named = known_.find(visit.named[visit.next].key()); named != known_.end()) {
            // A finished child is met here on the next round, as next still points at it, and that
            // is when its sources join the parent's. The test keeps a tree that names itself from
            // inserting a set into itself.
            if (&named->second != visit.sources) visit.sources->insert(named->second.begin(), named->second.end());
            ++visit.next;
        } else {
            path.push_back(open(visit.named[visit.next]));
        }
    }
    return known_[&expression];
}

}  // namespace zentable
