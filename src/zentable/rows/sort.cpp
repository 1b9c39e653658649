#include "zentable/rows/sort.h"

#include <zentable/rows.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "support/containers/heap_sort.h"
#include "support/gdi/owners.h"
#include "zentable/definition/sort_text.h"
#include "zentable/expression/tree.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/order_keys.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/scopes.h"

namespace zentable {
namespace {

// The second and further keys, each by row.
using FurtherKeys = std::vector<std::vector<OrderKey>>;

bool hasSomethingToSort(const ZtTable& table) { return !table.sort.empty() && table.rowCount() > 0; }

// Puts the entries in the order that the heap sort leaves them in; hosts see its order of equal rows. When no two
// entries are equal, every sort gives that order, so a faster one is tried first. Only when some are equal does the
// heap sort itself run, on ranks that compare as the entries do and take half the memory.
template <class Compare>
void sortAsHeapSort(std::vector<OrderEntry>& entries, Compare compare) {
    const auto before = [&](const OrderEntry& a, const OrderEntry& b) { return compare(a, b) < 0; };
    if (std::ranges::adjacent_find(entries, std::not_fn(before)) == entries.end()) return;

    std::vector<OrderEntry> sorted = entries;
    std::ranges::sort(sorted, before);
    std::vector<uint32_t> ranks(entries.size());
    bool someEqual = false;
    for (uint32_t i = 0, rank = 0; i < sorted.size(); ++i) {
        if (i > 0) {
            const bool equal = compare(sorted[i - 1], sorted[i]) == 0;
            someEqual = someEqual || equal;
            rank += equal ? 0 : 1;
        }
        ranks[sorted[i].index] = rank;
    }
    if (!someEqual) {
        entries = std::move(sorted);
        return;
    }

    std::vector<uint64_t> ranked(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) ranked[i] = uint64_t{ranks[entries[i].index]} << 32 | entries[i].index;
    support::heapSort(ranked, [](uint64_t a, uint64_t b) { return threeWay(a >> 32, b >> 32); });
    for (size_t i = 0; i < entries.size(); ++i) entries[i] = {ranked[i] >> 32, static_cast<uint32_t>(ranked[i])};
}

bool keepsOrder(const std::vector<OrderEntry>& entries) {
    for (uint32_t i = 0; i < entries.size(); ++i) {
        if (entries[i].index != i) return false;
    }
    return true;
}

std::vector<OrderEntry> sortedEntries(ZtInstance& instance) {
    std::vector<int32_t> rows(instance.table->rowCount());
    std::iota(rows.begin(), rows.end(), 0);
    FurtherKeys keys;
    for (const ZtSortKey& key : instance.table->sort) {
        if (auto ofRows = orderKeys(instance, key, rows, NullOrder::ByColumnType); !ofRows.empty())
            keys.push_back(std::move(ofRows));
    }

    std::vector<OrderEntry> entries(rows.size());
    for (uint32_t i = 0; i < entries.size(); ++i) entries[i] = {keys.empty() ? nullOrderKey : keys.front()[i], i};
    if (!keys.empty()) keys.erase(keys.begin());
    sortAsHeapSort(entries, [&](const OrderEntry& a, const OrderEntry& b) {
        return a.key != b.key ? threeWay(a.key, b.key) : ztTableSortCmp(&keys, &a, &b);
    });
    return entries;
}

}  // namespace

bool ztSortRows(ZtInstance& instance, bool layout) {
    if (!hasSomethingToSort(*instance.table)) return false;
    dropNestedOccurrences(instance);

    const std::vector<OrderEntry> entries = sortedEntries(instance);
    if (!keepsOrder(entries)) {
        ZtRowBuffer& buffer = instance.table->primary();
        std::vector<ZtRow*> order(entries.size());
        std::ranges::transform(entries, order.begin(), [&](const OrderEntry& entry) { return buffer.at(entry.index); });
        buffer.reorder(order);
    }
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
        ztSetCurrentCell(instance, 0, -1, false);
    }

    ztSortRows(instance, true);
    ztRecalcTableAggregates(instance);
    if (dataRows.leftQueryMode()) return 1;

    instance.view.scrollY = 0;
    refreshViewport(instance);
    ztRecalcPageAggregates(instance);
    ztSetCurrentCell(instance, 0, 0, true);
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
