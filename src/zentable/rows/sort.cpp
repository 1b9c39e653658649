#include "zentable/rows/sort.h"

#include <zentable/rows.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "support/containers/heap_sort.h"
#include "support/containers/radix_sort.h"
#include "support/gdi/owners.h"
#include "zentable/definition/sort_text.h"
#include "zentable/expression/tree.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/order_keys.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/reorder_focus.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/scopes.h"

namespace zentable {
namespace {

// The second and further keys, each by row.
using FurtherKeys = std::vector<std::vector<OrderKey>>;

bool hasSomethingToSort(const ZtTable& table) { return !table.sort.empty() && table.rowCount() > 0; }

// From entries in ascending order, the order that the heap sort leaves them in; hosts see its order of equal rows.
// When no two entries are equal, every sort gives that order. Otherwise the heap sort itself runs, on ranks that
// compare as the entries do and take half the memory.
template <class Equal>
std::vector<OrderEntry> asHeapSortLeaves(std::vector<OrderEntry> sorted, Equal equal) {
    const auto tie = std::ranges::adjacent_find(sorted, equal);
    if (tie == sorted.end()) return sorted;

    std::vector<uint64_t> ranked(sorted.size());
    for (uint64_t i = 0, rank = 0; i < sorted.size(); ++i) {
        if (i > 0 && !equal(sorted[i - 1], sorted[i])) ++rank;
        ranked[sorted[i].index] = rank << 32 | sorted[i].index;
    }
    support::heapSort(ranked, [](uint64_t a, uint64_t b) { return threeWay(a >> 32, b >> 32); });
    for (size_t i = 0; i < sorted.size(); ++i) sorted[i] = {ranked[i] >> 32, static_cast<uint32_t>(ranked[i])};
    return sorted;
}

// By one key. Rows already in order are found so with one comparison each. Empty when the rows keep their order.
std::vector<OrderEntry> sortedByOneKey(const std::vector<OrderKey>& keys) {
    if (std::ranges::adjacent_find(keys, std::greater_equal{}) == keys.end()) return {};
    std::vector<OrderEntry> entries(keys.size());
    for (uint32_t i = 0; i < entries.size(); ++i) entries[i] = {keys[i], i};
    support::radixSort(entries, [](const OrderEntry& entry) { return entry.key; });
    return asHeapSortLeaves(std::move(entries),
                            [](const OrderEntry& a, const OrderEntry& b) { return a.key == b.key; });
}

// By several keys, or by none that takes part. Empty when the rows keep their order.
template <class Compare>
std::vector<OrderEntry> sortedByCompare(std::vector<OrderEntry> entries, Compare compare) {
    const auto before = [&](const OrderEntry& a, const OrderEntry& b) { return compare(a, b) < 0; };
    if (std::ranges::adjacent_find(entries, std::not_fn(before)) == entries.end()) return {};
    std::ranges::sort(entries, before);
    return asHeapSortLeaves(std::move(entries),
                            [&](const OrderEntry& a, const OrderEntry& b) { return compare(a, b) == 0; });
}

std::vector<OrderEntry> sortedEntries(ZtInstance& instance) {
    std::vector<int32_t> rows(instance.table->rowCount());
    std::iota(rows.begin(), rows.end(), 0);
    FurtherKeys keys;
    for (const ZtSortKey& key : instance.table->sort) {
        if (auto ofRows = orderKeys(instance, key, rows, NullOrder::ByColumnType); !ofRows.empty())
            keys.push_back(std::move(ofRows));
    }

    if (keys.size() == 1) return sortedByOneKey(keys.front());

    std::vector<OrderEntry> entries(rows.size());
    for (uint32_t i = 0; i < entries.size(); ++i) entries[i] = {keys.empty() ? nullOrderKey : keys.front()[i], i};
    if (!keys.empty()) keys.erase(keys.begin());
    return sortedByCompare(std::move(entries), [&](const OrderEntry& a, const OrderEntry& b) {
        return a.key != b.key ? threeWay(a.key, b.key) : ztTableSortCmp(&keys, &a, &b);
    });
}

// The rows are taken in an order that jumps about: the place of one further on is fetched while this one is read.
void reorderRows(ZtRowBuffer& buffer, const std::vector<OrderEntry>& entries) {
    constexpr size_t distance = 16;
    std::vector<ZtRow*> order(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i + distance < entries.size()) __builtin_prefetch(&buffer.rows[entries[i + distance].index]);
        order[i] = buffer.rows[entries[i].index].get();
    }
    buffer.reorder(order);
}

}  // namespace

bool ztSortRows(ZtInstance& instance, bool layout) {
    if (!hasSomethingToSort(*instance.table)) return false;
    dropNestedOccurrences(instance);

    const std::vector<OrderEntry> entries = sortedEntries(instance);
    if (!entries.empty()) reorderRows(instance.table->primary(), entries);
    instance.table->contents.aggregatesStale = true;
    ztOleBlobRenumber(instance);
    if (layout) ztLayout(instance);
    return true;
}

int32_t ztSort(ZtInstance& instance) {
    const DataRowsScope dataRows{instance};
    if (!hasSomethingToSort(*instance.table)) return 0;
    ++instance.dataGeneration;
    const support::WaitCursor waiting;
    const bool shown = isShownByEngine(instance) && !dataRows.leftQueryMode();
    if (shown) {
        if (!ztAcceptText(instance)) return -1;
        leaveCurrentCellForReorder(instance);
    }

    ztSortRows(instance, true);
    ztRecalcTableAggregates(instance);
    if (dataRows.leftQueryMode()) return 1;

    instance.view.scrollY = 0;
    refreshViewport(instance);
    ztRecalcPageAggregates(instance);
    enterFirstCellAfterReorder(instance);
    sendScrollToTop(instance);
    repaintNow(instance);
    return 1;
}

int32_t setSortCommand(ZtInstance& instance, const char* text) {
    const Text chosen = text ? Text{text} : ztSortDialog(instance);
    if (!chosen) return -1;
    std::optional<ZtSortList> keys = parseSortText(columnScopeOf(instance), *instance.table, *chosen, true);
    if (!keys) return -1;
    instance.table->sort = std::move(*keys);
    instance.definitionChanged = true;
    return 1;
}

}  // namespace zentable

int32_t ZTAPI ztTableSortCmp(void* context, const void* a, const void* b) {
    using namespace zentable;
    const auto& first = *static_cast<const OrderEntry*>(a);
    const auto& second = *static_cast<const OrderEntry*>(b);
    if (first.key != second.key) return threeWay(first.key, second.key);
    for (const std::vector<OrderKey>& keys : *static_cast<const FurtherKeys*>(context)) {
        if (const int32_t order = threeWay(keys[first.index], keys[second.index]); order != 0) return order;
    }
    return 0;
}
