/*
 * Decides when aggregate values are worked out and over which rows. Values over the whole table
 * are computed lazily: a change sets aggregatesStale, and tableResults computes when the values
 * are next read. Page values are computed at once from the visible rows, and group values are left
 * to ztRecalcGroups, followed by a new layout. While redraw is off, and for ztRecalcAll also while
 * the window is hidden, recalcPending records the work instead, unless the report is printing. The
 * range computations meet in computeSlice, which limits the rows and the part of the list.
 */
#include "zentable/rows/aggregates.h"

#include "zentable/model/instance.h"
#include "zentable/rows/aggregate_functions.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"

namespace zentable {
namespace {

bool inUse(const Held<ZtAggregateList>& list) { return list && list.find()->inUse(); }

bool groupsHaveAggregates(const ZtInstance& instance) {
    return std::ranges::any_of(instance.groups, [](const auto& group) { return inUse(group->aggregates); });
}

void computeSlice(ZtInstance& instance, const ZtAggregateList& list, ZtAggregateResults& results, AggregateSlice slice,
                  int32_t first, int32_t end) {
    results.prepare(list);
    // The end is limited first, then the start against it, so a range that is inverted or past the
    // table becomes empty. With 10 rows, [8, 15) becomes [8, 10) and [12, 15) becomes [10, 10).
    end = std::clamp(end, 0, instance.table->rowCount());
    first = std::clamp(first, 0, end);
    // A slice may reach past the list, as {0, INT32_MAX} does to mean all of it. std::cmp_less
    // compares by value, so a negative slice end gives no pass instead of turning into a huge
    // unsigned number.
    for (size_t index = std::max(slice.first, 0); std::cmp_less(index, slice.end) && index < list.size(); ++index) {
        const NodeRef function = list.at(index);
        if (!function) continue;
        ZtAggregateValue value = computeAggregate(instance, *function, first, end);
        results.values[index] = std::move(value);
    }
}

void computePageAggregates(ZtInstance& instance) {
    if (!inUse(instance.pageAggregates)) return;
    const ZtTable& table = *instance.table;
    // lastVisibleRow is inclusive and the range is half-open: visible rows 5 to 9 are passed as
    // [5, 10).
    ztAggregateRange(instance, instance.pageAggregates.get(), instance.pageAggregateResults.get(),
                     table.firstVisibleRow, table.lastVisibleRow + 1);
}

// True when the work must wait; it is then remembered.
bool putOff(ZtInstance& instance, bool hidden = false) {
    if (instance.printing || !(instance.redrawOff || hidden)) return false;
    // An assignment, not a comparison: it sets the flag and answers true at once.
    return instance.recalcPending = true;
}

}  // namespace

void ztAggregateRange(ZtInstance& instance, const ZtAggregateList& list, ZtAggregateResults& results, int32_t first,
                      int32_t end) {
    computeSlice(instance, list, results, {0, INT32_MAX}, first, end);
}

void ztAggregateForObject(ZtInstance& instance, const ZtObject& object, int32_t first, int32_t end) {
    if (!instance.objectAggregates) return;
    AggregateSlice slice;
    if (const auto* graph = object.as<GraphObject>()) slice = graph->aggregates;
    if (const auto* crosstab = object.as<ZtCrosstabDef>()) slice = crosstab->aggregates;
    if (const auto* ole = object.as<OleObject>()) slice = ole->aggregates;
    computeSlice(instance, instance.objectAggregates.get(), instance.objectAggregateResults.get(), slice, first, end);
}

const ZtAggregateResults* tableResults(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    TableContents& contents = table.contents;
    if (!contents.aggregates) return nullptr;
    // While the criteria are shown the exchange is not reached, so the flag stays set and the
    // values are computed at a later read. The flag is cleared before the computation, so a nested
    // read does not start it again.
    if (!table.showsCriteria && std::exchange(contents.aggregatesStale, false)) {
        ztAggregateRange(instance, contents.aggregates.get(), contents.aggregateResults.get(), 0, table.rowCount());
    }
    return contents.aggregateResults.find();
}

bool ztHasAggregates(const ZtInstance& instance) {
    return inUse(instance.pageAggregates) || inUse(instance.table->contents.aggregates);
}

// Filling a table item by item would be quadratic if each change were followed by the computation itself.
void ztRecalcTableAggregates(ZtInstance& instance) {
    instance.table->contents.aggregatesStale = true;
    // The answer is dropped because nothing is computed here; the call serves to set
    // recalcPending.
    if (ztHasAggregates(instance)) putOff(instance);
}

void ztRecalcPageAggregates(ZtInstance& instance) {
    if (inUse(instance.pageAggregates) && !putOff(instance)) computePageAggregates(instance);
}

void ztRecalcAggregates(ZtInstance& instance) {
    ztRecalcTableAggregates(instance);
    ztRecalcPageAggregates(instance);
}

void ztRecalcAfterModify(ZtInstance& instance) {
    // Marked before the possible return, so table values read during the wait are already fresh.
    instance.table->contents.aggregatesStale = true;
    if (putOff(instance)) return;
    instance.recalcPending = false;
    if (!instance.groups.empty()) {
        ztRecalcGroups(instance);
        relayout(instance);
    }
    computePageAggregates(instance);
}

void ztRecalcAll(ZtInstance& instance) {
    instance.table->contents.aggregatesStale = true;
    if (instance.groups.empty() && !inUse(instance.pageAggregates)) {
        instance.recalcPending = false;
        return;
    }
    // Visibility is asked about just when redraw is on, since redraw being off is reason enough to
    // wait.
    if (putOff(instance, !instance.redrawOff && !IsWindowVisible(instance.window))) return;

    instance.recalcPending = false;
    if (groupsHaveAggregates(instance)) {
        // The scroll position is taken before the groups are rebuilt and put back if the new
        // layout has moved it.
        const int32_t position = instance.view.scrollY;
        ztRecalcGroups(instance);
        relayout(instance);
        if (instance.view.scrollY != position) scrollToPosition(instance, position);
        InvalidateRect(instance.window, nullptr, TRUE);
    }
    computePageAggregates(instance);
}

}  // namespace zentable
