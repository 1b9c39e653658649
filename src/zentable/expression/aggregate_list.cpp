#include "zentable/expression/aggregate_list.h"

#include <algorithm>
#include <ranges>

#include "zentable/expression/tree.h"
#include "zentable/model/instance.h"

namespace zentable {
namespace {

// A file holds the count in 16 signed bits.
constexpr size_t mostEntries = INT16_MAX;

// Equal aggregates of one plain column are computed once. An object owns a slice of its list, so it shares nothing.
std::optional<ZtAggregateList::ShareKey> shareKey(const ZtExprNode* aggregate) {
    if (!aggregate || opcodeFamily(aggregate->opcode) != ZtExprFamily::Aggregate) return std::nullopt;
    const auto& clauses = aggregate->as<AggregateClauses>();
    const ZtExprNode* argument = aggregate->operand(0);
    if (clauses.scope == scopeObject || clauses.distinct || !argument || !isColumnRef(argument->opcode)) {
        return std::nullopt;
    }
    const auto& column = argument->as<ColumnRef>();
    return ZtAggregateList::ShareKey{aggregate->opcode, column.column, column.original, column.rowOffset};
}

bool isReleased(const ZtAggregateList::Entry& entry) { return entry.node.expired(); }

// A reference to the aggregate that, when the last copy of it goes, tells the list that the index is free.
NodeRef leaseOn(NodeRef aggregate, const std::shared_ptr<std::set<size_t>>& released, size_t index) {
    ZtExprNode* node = aggregate.get();
    const std::pmr::polymorphic_allocator<> heap{node->operands.get_allocator().resource()};
    const auto release = [aggregate = std::move(aggregate), list = std::weak_ptr{released},
                          index](ZtExprNode*) mutable {
        aggregate.reset();
        if (const auto free = list.lock()) free->insert(index);
    };
    return {node, release, heap};
}

// A list is computed in order, so an aggregate must come behind those of its scope that it reads.
size_t firstIndexAfterInputs(const ZtExprNode& aggregate) {
    size_t first = 0;
    walkNodes(&aggregate, [&](const ZtExprNode& node) {
        const auto* input = std::get_if<AggregateRef>(&node.detail);
        if (input && input->scope == aggregate.as<AggregateClauses>().scope) {
            first = std::max<size_t>(first, input->index + 1);
        }
        return true;
    });
    return first;
}

// Instance is ZtInstance, const or not.
template <class Instance>
auto* listSlot(Instance& instance, int scope) {
    decltype(&instance.pageAggregates) slot = nullptr;
    if (scope == scopeAll && instance.table) slot = &instance.table->contents.aggregates;
    if (scope == scopePage) slot = &instance.pageAggregates;
    if (scope == scopeObject) slot = &instance.objectAggregates;
    if (scope >= 0 && scope < std::ssize(instance.groups)) slot = &instance.groups[scope]->aggregates;
    return slot;
}

void registerTree(ZtInstance& instance, NodeRef& root);

// What it contains is listed first, and so computed first. Without a list to enter, it stays and evaluates to null.
void registerAggregate(ZtInstance& instance, NodeRef& aggregate) {
    for (NodeRef& operand : aggregate->operands) registerTree(instance, operand);

    Held<ZtAggregateList>* list = listSlot(instance, aggregate->as<AggregateClauses>().scope);
    std::optional<AggregateRef> reference = list ? list->get().add(aggregate) : std::nullopt;
    if (!reference) return;
    aggregate =
        makeNode(instance.memory(), aggregate->opcode == Op::CumulativeSum ? Op::CumulativeRef : Op::AggregateRef);
    aggregate->detail = std::move(*reference);
}

void registerTree(ZtInstance& instance, NodeRef& root) {
    std::vector<NodeRef*> waiting{&root};
    while (!waiting.empty()) {
        NodeRef& node = *waiting.back();
        waiting.pop_back();
        if (!node) continue;
        if (isAggregateFunction(node->opcode)) {
            registerAggregate(instance, node);
        } else {
            for (NodeRef& operand : node->operands | std::views::reverse) waiting.push_back(&operand);
        }
    }
}

}  // namespace

bool ZtAggregateList::inUse() const { return !std::ranges::all_of(entries, isReleased); }

void ZtAggregateList::appendLoaded(NodeRef aggregate) {
    if (const auto key = shareKey(aggregate.get())) shareable.try_emplace(*key, entries.size());
    entries.push_back({aggregate, aggregate, ++lastSerial});
}

std::optional<AggregateRef> ZtAggregateList::add(const NodeRef& aggregate) {
    const int16_t scope = aggregate->as<AggregateClauses>().scope;
    const auto reference = [&](size_t index) { return AggregateRef{scope, static_cast<int16_t>(index), at(index)}; };
    cumulative = cumulative || aggregate->opcode == Op::CumulativeSum;

    const auto key = cumulative ? std::nullopt : shareKey(aggregate.get());
    if (const auto equal = key ? shareable.find(*key) : shareable.end(); equal != shareable.end()) {
        if (shareKey(at(equal->second).get()) == key) return reference(equal->second);
    }

    // A released index is taken again, but the aggregates of an object must lie side by side at the end.
    const size_t first = scope == scopeObject ? entries.size() : firstIndexAfterInputs(*aggregate);
    const auto free = released->lower_bound(first);
    const size_t index = free == released->end() ? entries.size() : *free;
    if (index >= mostEntries) return std::nullopt;
    if (free != released->end()) released->erase(free);
    if (index == entries.size()) entries.emplace_back();

    NodeRef lease = leaseOn(aggregate, released, index);
    entries[index] = {lease, nullptr, ++lastSerial};
    if (key) shareable[*key] = index;
    return AggregateRef{scope, static_cast<int16_t>(index), std::move(lease)};
}

void ZtAggregateResults::prepare(const ZtAggregateList& list) {
    values.resize(list.size());
    for (size_t index = 0; index < values.size(); ++index) {
        const ZtAggregateList::Entry& entry = list.entries[index];
        if (entry.serial > lastSerial || isReleased(entry)) values[index] = {};
    }
    lastSerial = list.lastSerial;
}

const ZtAggregateValue* ZtAggregateResults::find(const ZtAggregateList& list, size_t index) const {
    const bool computed = index < values.size() && index < list.size() && list.entries[index].serial <= lastSerial;
    return computed ? &values[index] : nullptr;
}

const ZtAggregateList* findAggregateList(const ZtInstance& instance, int scope) {
    const auto* slot = listSlot(instance, scope);
    return slot ? slot->find() : nullptr;
}

void ztExprRegisterAggregates(ZtInstance& instance, ZtExpr* expr) {
    if (!expr || expr->kind == ZtExprKind::Pointer) return;
    registerTree(instance, expr->root);
    for (const ExprRef& element : expr->elements) ztExprRegisterAggregates(instance, element.get());
}

}  // namespace zentable
