// The aggregates of one scope (all rows, the page, the objects, a group level) and the values computed for them.
#pragma once

#include <map>
#include <set>
#include <tuple>

#include "zentable/expression/expr.h"

namespace zentable {

struct ZtInstance;

// An entry keeps its index for life, and lives as long as some reference node holds a lease on it.
struct ZtAggregateList {
    size_t size() const { return entries.size(); }

    // The aggregate function node; null for a released entry or an index outside the list.
    NodeRef at(size_t index) const { return index < entries.size() ? entries[index].node.lock() : nullptr; }

    // Whether any entry is alive.
    bool inUse() const;

    // For the file reader: appends an entry that is never released (null: a released one).
    void appendLoaded(NodeRef aggregate);

    // Lists the aggregate, or finds an equal one, and answers the reference to it; none when the list is full.
    std::optional<AggregateRef> add(const NodeRef& aggregate);

    struct Entry {
        std::weak_ptr<ZtExprNode> node;  // through the lease that the references share
        NodeRef pinned;
        uint32_t serial = 0;  // tells an entry from the one that had its index before
    };
    using ShareKey = std::tuple<Op, uint16_t, bool, int16_t>;

    std::vector<Entry> entries;
    bool cumulative = false;  // a cumulative sum was added: nothing is shared from then on
    uint32_t lastSerial = 0;
    std::map<ShareKey, size_t> shareable;
    // The indexes whose last lease has gone, told by the lease itself, so that adding never searches the entries.
    std::shared_ptr<std::set<size_t>> released = std::make_shared<std::set<size_t>>();
};

// The running sums of the rows from `first` on.
struct ZtCumulativeSums {
    int32_t first = 0;
    std::vector<double> sums;
};

using ZtAggregateValue = std::variant<std::monostate, double, std::string, ShDateTime, ZtCumulativeSums>;

// Filled by the row store, index by index; monostate is null.
struct ZtAggregateResults {
    // Call before filling: sizes the values and forgets those of entries that have been replaced.
    void prepare(const ZtAggregateList& list);

    // Null unless a value was computed for the entry that now has this index.
    const ZtAggregateValue* find(const ZtAggregateList& list, size_t index) const;

    std::vector<ZtAggregateValue> values;
    uint32_t lastSerial = 0;
};

// The list of a scope; null when the report has none.
const ZtAggregateList* findAggregateList(const ZtInstance& instance, int scope);

// Moves every aggregate function into the list of its scope and leaves a reference in its place.
void ztExprRegisterAggregates(ZtInstance& instance, ZtExpr* expr);

}  // namespace zentable
