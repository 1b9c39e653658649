/*
 * Splits the primary rows into nested groups, calculates each group's aggregates and, where a
 * group has sort keys, reorders whole groups. ztRecalcGroups drives this: it finds the runs, sorts
 * them if needed, and then finds them anew because their row positions have changed. The runs are
 * kept in the table, and each row stores the number of its innermost run. groupResults starts from
 * that number and climbs through `outer` to the level asked for. Run numbers count from 1, and 0
 * means no run.
 */
#include "zentable/rows/groups.h"

#include <zentable/rows.h>

#include "support/containers/heap_sort.h"
#include "support/os/scope.h"
#include "zentable/model/instance.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/order_keys.h"
#include "zentable/rows/row_store.h"

namespace zentable {

// The groups that the last calculation found. Rows and runs name a run by its position from 1.
struct GroupValues {
    struct Run {
        int level;
        uint32_t outer;  // the group around it
        int32_t first;   // the rows [first, end)
        int32_t end;
        ZtAggregateResults results;
    };

    Run& run(uint32_t number) { return runs[number - 1]; }

    std::vector<Run> runs;  // in the order of their first rows, outer before inner
};

namespace {

constexpr int noLevel = ZtGroupBreak::noLevel;

// Follows the group-by values down the rows, evaluating each once.
class BreakFinder {
public:
    // Keys are collected from the outer level to the inner, so the first one that differs gives
    // the outermost level that opens. A level without any expression opens only together with one
    // around it.
    explicit BreakFinder(ZtInstance& instance) : instance{instance} {
        for (size_t level = 0; level < instance.groups.size(); ++level) {
            for (const ExprRef& by : instance.groups[level]->by) {
                if (by) keys.push_back({static_cast<int>(level), by.get()});
            }
        }
    }

    // The outermost level that opens at the next row.
    int levelOpeningAt(int32_t row) {
        // The first row has nothing to be compared with and opens every level.
        int opening = row == 0 ? 0 : noLevel;
        for (Key& key : keys) {
            ZtItem value = evaluateItem(*key.expr, {&instance, row, instance.table.get()});
            // After the first difference the comparison is skipped, but the remaining keys are
            // still evaluated, because the next row is compared with their values. Rows must
            // therefore be passed in order, without gaps.
            if (opening == noLevel && !sameKeyValue(value, key.previous)) opening = key.level;
            key.previous = std::move(value);
        }
        return opening;
    }

private:
    struct Key {
        int level;
        const ZtExpr* expr;
        ZtItem previous;
    };

    ZtInstance& instance;
    std::vector<Key> keys;
};

// For two levels and the rows (A,x), (A,y), (B,y), row 0 opens runs 1 and 2. Row 1 differs only in
// the inner key, so it closes run 2 and opens run 3 inside run 1. Row 2 closes runs 1 and 3 and
// opens runs 4 and 5, although its inner value is unchanged. Needs at least one group and one row,
// which ztRecalcGroups makes sure of.
GroupValues findRuns(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    const int levels = static_cast<int>(instance.groups.size());
    GroupValues found;
    std::vector<uint32_t> open(levels);
    // `end` is the row behind the run, so the closing mark goes to the row before it.
    const auto closeRuns = [&](int outermost, int32_t end) {
        table.view(end - 1).makeExtras().groupBreak.closes = outermost;
        for (int level = outermost; level < levels; ++level) found.run(open[level]).end = end;
    };

    BreakFinder finder{instance};
    for (int32_t row = 0; row < table.rowCount(); ++row) {
        const int opening = finder.levelOpeningAt(row);
        ZtRowView& view = table.view(row);
        // The positions stay: an EVALUATE item calculates the groups while they are being painted.
        if (view.extras) view.extras->groupBreak.opens = view.extras->groupBreak.closes = noLevel;
        if (opening != noLevel) {
            // Must come before the new runs are added, while `open` still names the old ones. The
            // row that receives the closing mark had its marks reset in the previous pass of the
            // loop, so the mark is not wiped again.
            if (row > 0) closeRuns(opening, row);
            view.makeExtras().groupBreak.opens = opening;
            for (int level = opening; level < levels; ++level) {
                // Going inwards, open[level - 1] already names the new outer run when that one
                // opened at this row too.
                found.runs.push_back({level, level > 0 ? open[level - 1] : 0, row, row});
                open[level] = static_cast<uint32_t>(found.runs.size());
            }
        }
        view.groupRun = open.back();
    }
    closeRuns(0, table.rowCount());
    return found;
}

// Inner levels first: an outer aggregate may read theirs through a computed field.
void ztComputeGroupValues(ZtInstance& instance, GroupValues& values) {
    for (int level = static_cast<int>(instance.groups.size()); level-- > 0;) {
        const ZtAggregateList* list = instance.groups[level]->aggregates.find();
        if (!list) continue;
        for (GroupValues::Run& run : values.runs) {
            if (run.level == level) ztAggregateRange(instance, *list, run.results, run.first, run.end);
        }
    }
}

GroupValues& ztComputeGroupBreaks(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    for (ZtRowBuffer* hidden : {&table.filtered(), &table.deleted()}) {
        // Hidden rows would otherwise keep numbers that refer to an earlier list of runs.
        for (const RowPtr& row : hidden->rows) table.view(*row).groupRun = 0;
    }
    table.contents.groupValues.reset();
    // The runs are stored in the table before any aggregate is calculated, so that an outer
    // aggregate can reach the inner results through groupResults.
    GroupValues& values = table.contents.groupValues.emplace(findRuns(instance));
    ztComputeGroupValues(instance, values);
    table.contents.aggregatesStale = true;
    return values;
}

// What orders the groups: each run's sort keys, taken from its first row.
struct GroupOrder {
    const GroupValues& values;
    std::vector<std::vector<OrderKey>> keysOfRun;

    // Both runs must be of one level, so that they climb in step until they share the run around
    // them; the keys at that level then decide. Equal keys fall back to the run numbers, which
    // keeps groups in their present order, as a heap sort alone would not.
    int32_t compare(uint32_t a, uint32_t b) const {
        if (a == b) return 0;
        const uint32_t outerA = values.runs[a - 1].outer, outerB = values.runs[b - 1].outer;
        if (outerA != outerB) return compare(outerA, outerB);
        const int32_t order = threeWay(keysOfRun[a - 1], keysOfRun[b - 1]);
        return order != 0 ? order : threeWay(a, b);
    }
};

GroupOrder groupOrder(ZtInstance& instance, const GroupValues& values) {
    GroupOrder order{values, std::vector<std::vector<OrderKey>>(values.runs.size())};
    for (size_t level = 0; level < instance.groups.size(); ++level) {
        std::vector<size_t> runs;
        std::vector<int32_t> firstRows;
        for (size_t i = 0; i < values.runs.size(); ++i) {
            if (values.runs[i].level != static_cast<int>(level)) continue;
            runs.push_back(i);
            firstRows.push_back(values.runs[i].first);
        }
        for (const ZtSortKey& key : instance.groups[level]->sort) {
            // keys[i] belongs to runs[i], since firstRows was filled in the same order. Keys are
            // appended in the order of the sort list, which puts the first sort key at the front
            // of each run's keys.
            const std::vector<OrderKey> keys = orderKeys(instance, key, firstRows, NullOrder::AlwaysFirst);
            for (size_t i = 0; i < keys.size(); ++i) order.keysOfRun[runs[i]].push_back(keys[i]);
        }
    }
    return order;
}

// Rows keep their order inside a group, so only the innermost groups are sorted.
void ztGroupSort(ZtInstance& instance, const GroupValues& values) {
    GroupOrder order = groupOrder(instance, values);
    std::vector<uint32_t> innermost;
    for (uint32_t i = 0; i < values.runs.size(); ++i) {
        if (values.runs[i].level == static_cast<int>(instance.groups.size()) - 1) innermost.push_back(i + 1);
    }
    support::heapSort(innermost, [&](uint32_t a, uint32_t b) { return ztTableGroupSortCmp(&order, &a, &b); });

    ZtRowBuffer& buffer = instance.table->primary();
    // The innermost runs cover the primary rows without gap or overlap, so each row is listed
    // exactly once for the reordering.
    std::vector<ZtRow*> rows;
    rows.reserve(buffer.count());
    for (const uint32_t number : innermost) {
        const GroupValues::Run& run = values.runs[number - 1];
        for (int32_t row = run.first; row < run.end; ++row) rows.push_back(buffer.at(row));
    }
    buffer.reorder(rows);
    ztOleBlobRenumber(instance);
}

}  // namespace

void ztRecalcGroups(ZtInstance& instance) {
    if (instance.groups.empty() || instance.table->rowCount() == 0 || instance.table->showsCriteria) return;

    // An aggregate's argument can come back here through the DESCRIBE function.
    static const ZtInstance* calculating = nullptr;
    if (calculating == &instance) return;
    // Puts the former value back on every way out, also when an exception leaves the calculation.
    const support::Restore inside{calculating, &instance};

    const GroupValues& values = ztComputeGroupBreaks(instance);
    if (std::ranges::all_of(instance.groups, [](const auto& group) { return group->sort.empty(); })) return;
    ztGroupSort(instance, values);
    // Replaces the stored runs, so `values` must not be used after this call.
    ztComputeGroupBreaks(instance);
}

const ZtAggregateResults* groupResults(const ZtTable& table, int32_t row, int level) {
    GroupValues* values = table.contents.groupValues.find();
    if (!values || !table.primary().has(row)) return nullptr;
    // Ends with null at number 0, behind the outermost run, or at a number beyond the list. In a
    // two-level table, a row in run 3 inside run 1 answers level 0 by stepping from 3 to 1.
    for (uint32_t number = table.view(row).groupRun; number >= 1 && number <= values->runs.size();) {
        const GroupValues::Run& run = values->run(number);
        if (run.level == level) return &run.results;
        number = run.outer;
    }
    return nullptr;
}

}  // namespace zentable

// `context` must be the GroupOrder built for the sort, and `a` and `b` point to run numbers, not
// to rows.
int32_t ZTAPI ztTableGroupSortCmp(void* context, const void* a, const void* b) {
    return static_cast<const zentable::GroupOrder*>(context)->compare(*static_cast<const uint32_t*>(a),
                                                                      *static_cast<const uint32_t*>(b));
}
