/*
 * Turns the rows of a report into the series and items of a BGR graph. The range of the graph
 * object first selects rows, and each series expression is then paired with a category and a value
 * and filled in turn. Rows are sorted into groups where a series or an aggregate calls for it, and
 * each group gives one item, evaluated at its first row. The work moves the instance's evalRow,
 * which is put back at the end, and a grouped fill also reorders the rows of the primary buffer.
 */
#include "zentable/embedded/graph_data.h"

#include <zentable/graph.h>

#include "support/containers/heap_sort.h"
#include "support/locale/date_time.h"
#include "zentable/expression/attributes.h"
#include "zentable/expression/evaluate.h"
#include "zentable/expression/tree.h"
#include "zentable/model/compare_dates.h"
#include "zentable/model/instance.h"
#include "zentable/rows/aggregates.h"
#include "zentable/embedded/row_scope.h"

#include <variant>

namespace zentable {
namespace {

using support::hasDate;
using support::hasTime;

// Half open: `end` is the row after the last, so equal numbers mean no rows.
struct RowRange {
    int32_t first;
    int32_t end;
};

RowRange rangeOf(const ZtInstance& instance, int range) {
    const ZtTable& table = *instance.table;
    const int32_t count = table.rowCount();
    // A range of 0 takes all rows, a negative one the visible rows, and a positive one the group
    // around the current row.
    if (range == 0 || count == 0) return {0, count};
    if (range < 0) {
        if (table.firstVisibleRow < 0) return {0, 0};
        // lastVisibleRow is itself part of the range, hence the 1 added, and the result is held to
        // the number of rows.
        return {table.firstVisibleRow, std::min(table.lastVisibleRow + 1, count)};
    }

    // The range names the first level, counted from 1, that does not end it.
    const auto startsRange = [&](int32_t row) {
        // `opens` counts levels from 0. With range 2 only a row that opens level 1 (opens 0)
        // starts a new range. With range 1 no row does, so the walk below reaches both ends of the
        // table.
        const ZtGroupBreak* groupBreak = table.view(row).groupBreak();
        return groupBreak && groupBreak->opens >= 0 && groupBreak->opens + 1 < range;
    };
    const int32_t current = std::clamp(instance.evalRow, 0, count - 1);
    // Grows from the current row back to the row that starts the range, which is included, and on
    // to the next such row, which is not. With starts at 0, 4 and 9 and current row 6, the result
    // is 4 to 9.
    RowRange rows{current, current + 1};
    while (rows.first > 0 && !startsRange(rows.first)) --rows.first;
    while (rows.end < count && !startsRange(rows.end)) ++rows.end;
    return rows;
}

// A series, category or value as one row gives it; the first alternative is null. Booleans are their texts.
using Datum = std::variant<std::monostate, double, std::string, ShDateTime>;

Datum evaluate(const ZtExpr* expression, const ZtEvalContext& context) {
    if (!expression) return {};
    const ZtExprType type = ztExprResultType(expression);
    if (type == ZtExprType::Number) {
        const double number = ztExprEvalNumber(expression, context);
        return number == nullNumber ? Datum{} : number;
    }
    if (type == ZtExprType::Date) return ztExprEvalDateTime(expression, context);
    if (type == ZtExprType::Time) {
        ShDateTime time = ztExprEvalDateTime(expression, context);
        // Marks the date as absent, so a time taken from a full moment counts as a time alone.
        time.year = SH_NO_DATE;
        return time;
    }
    ExprString text = ztExprEvalString(expression, context);
    return text ? Datum{std::move(*text)} : Datum{};
}

int compareKeys(const Datum& a, const Datum& b) {
    // Values of different kinds are ordered by their place in the variant, which puts nulls first.
    // After this test both hold the same alternative, so the gets below cannot throw.
    if (a.index() != b.index()) return a.index() < b.index() ? -1 : 1;
    if (const auto* number = std::get_if<double>(&a))
        return (*number > std::get<double>(b)) - (*number < std::get<double>(b));
    if (const auto* moment = std::get_if<ShDateTime>(&a)) return compareMoments(*moment, std::get<ShDateTime>(b));
    const auto* text = std::get_if<std::string>(&a);
    // Two nulls are equal, which keeps them in one group. Texts that match exactly skip the locale
    // comparison of lstrcmpA.
    return !text || *text == std::get<std::string>(b) ? 0 : lstrcmpA(text->c_str(), std::get<std::string>(b).c_str());
}

// The record points into the datum.
BgrObData recordOf(Datum& datum, const ZtExpr& expression) {
    const auto pointingAt = [](void* value, BgrObDataType type, bool isNull = false) {
        return BgrObData{.value = {.pointer = value}, .flags = isNull, .type = static_cast<uint16_t>(type)};
    };
    if (auto* number = std::get_if<double>(&datum)) return pointingAt(number, BGR_OB_DOUBLE);
    if (auto* text = std::get_if<std::string>(&datum)) return pointingAt(text->data(), BGR_OB_TEXT);
    auto* moment = std::get_if<ShDateTime>(&datum);
    if (!moment) return pointingAt(nullptr, BGR_OB_TEXT, true);
    // Dates and times share one alternative of the datum, so the expression's type tells them
    // apart. A moment that lacks the part it is wanted for goes out as null.
    if (ztExprResultType(&expression) == ZtExprType::Time) return pointingAt(moment, BGR_OB_TIME, !hasTime(*moment));
    return pointingAt(moment, BGR_OB_DATETIME, !hasDate(*moment));
}

// One series expression with the category and the value that go with it.
struct Plot {
    const ZtExpr* series;  // may be null
    // Category and value are both set once a plot reaches ztGraphFillSeries; fillGraph passes over
    // plots that lack one.
    const ZtExpr* category;
    const ZtExpr* value;
};

// Holds the keys of a row, evaluated once, so that the sort compares them without evaluating
// expressions again.
struct KeyedRow {
    ZtRow* row;
    Datum series;
    Datum category;
};

// Series come first, so the groups of one series lie side by side; sortIntoGroups needs this to
// find where a series starts.
int ztGraphRowCompare(const KeyedRow* a, const KeyedRow* b) {
    const int bySeries = compareKeys(a->series, b->series);
    return bySeries != 0 ? bySeries : compareKeys(a->category, b->category);
}

struct Group {
    int32_t first;
    int32_t end;
    bool startsSeries;
};

// Sorts the rows by series and category, and answers the runs of equal ones.
std::vector<Group> sortIntoGroups(ZtInstance& instance, const Plot& plot) {
    ZtRowBuffer& rows = instance.table->primary();
    std::vector<KeyedRow> keyed;
    std::vector<const KeyedRow*> sorted;
    // `sorted` points into this vector, so it must not reallocate while it grows. Reserving the
    // full count first ensures that.
    keyed.reserve(rows.count());
    for (int32_t row = 0; row < rows.count(); ++row) {
        const ZtEvalContext context = evalContext(instance, row);
        sorted.push_back(
            &keyed.emplace_back(&rows[row], evaluate(plot.series, context), evaluate(plot.category, context)));
    }
    support::heapSort(sorted, ztGraphRowCompare);

    std::vector<ZtRow*> order;
    std::vector<Group> groups;
    for (int32_t row = 0; row < rows.count(); ++row) {
        order.push_back(sorted[row]->row);
        if (row == 0 || ztGraphRowCompare(sorted[row - 1], sorted[row]) != 0) {
            // A group is pushed empty and grows by one for each of its rows, this one included.
            // Keys A/x, A/x, A/y, B/x give the groups 0 to 2, 2 to 3 and 3 to 4, of which the
            // first and the last start a series.
            groups.push_back({row, row, row == 0 || compareKeys(sorted[row - 1]->series, sorted[row]->series) != 0});
        }
        ++groups.back().end;
    }
    // The groups count rows in sorted order, so their numbers fit the buffer only after this.
    rows.reorder(order);
    return groups;
}

// One item for each row in the order of the table, all in a single series.
std::vector<Group> groupPerRow(int32_t count) {
    std::vector<Group> groups;
    for (int32_t row = 0; row < count; ++row) groups.push_back({row, row + 1, row == 0});
    return groups;
}

bool isDateOnly(const Datum& datum) {
    const auto* moment = std::get_if<ShDateTime>(&datum);
    return moment && hasDate(*moment) && !hasTime(*moment);
}

bool isDateWithTime(const Datum& datum) {
    const auto* moment = std::get_if<ShDateTime>(&datum);
    return moment && hasDate(*moment) && hasTime(*moment);
}

// The graph empties an axis whenever an item's kind of date differs from the one before, so a column whose values
// are dates with times in some rows and dates alone in others would keep only the items after the last change. Such
// a column's dates alone are given to the graph at midnight, so that every item is of one kind.
struct DateKinds {
    bool categoryHasTimes = false;
    bool valueHasTimes = false;
};

DateKinds dateKindsOf(ZtInstance& instance, const Plot& plot, const std::vector<Group>& groups) {
    const auto isDated = [](const ZtExpr* expression) {
        return expression && ztExprResultType(expression) == ZtExprType::Date;
    };
    DateKinds kinds;
    if (!isDated(plot.category) && !isDated(plot.value)) return kinds;
    for (const Group& group : groups) {
        // Only the first row of each group is looked at, as only that row gives an item. evalRow
        // is left moved; ztGraphFillSeries sets it again before it evaluates.
        const ZtEvalContext context = evalContext(instance, instance.evalRow = group.first);
        if (isDated(plot.category)) kinds.categoryHasTimes |= isDateWithTime(evaluate(plot.category, context));
        if (isDated(plot.value)) kinds.valueHasTimes |= isDateWithTime(evaluate(plot.value, context));
        // Stops once each dated expression has shown a time. For one that is not dated both sides
        // are false, so it does not hold the loop up.
        if (kinds.categoryHasTimes == isDated(plot.category) && kinds.valueHasTimes == isDated(plot.value)) break;
    }
    return kinds;
}

void atMidnight(Datum& datum) {
    if (!isDateOnly(datum)) return;
    ShDateTime& moment = std::get<ShDateTime>(datum);
    moment.hour = moment.minute = moment.second = 0;
    moment.microseconds = 0;
}

void ztGraphFillSeries(ZtInstance& instance, const GraphObject& object, BgrGraph* graph, const Plot& plot) {
    // An aggregate needs its rows together even without a series expression. With neither, each
    // row is an item of its own.
    const bool isGrouped = plot.series || ztExprHasAggregate(plot.value);
    const std::vector<Group> groups =
        isGrouped ? sortIntoGroups(instance, plot) : groupPerRow(instance.table->rowCount());
    const DateKinds kinds = dateKindsOf(instance, plot, groups);
    // Replaced before its first use, because the first group starts a series in both ways of
    // grouping.
    int32_t series = 0;
    for (const Group& group : groups) {
        // The series name is evaluated through the instance, not through a context, so the working
        // row must be set before it.
        instance.evalRow = group.first;
        if (group.startsSeries) {
            series = BGR_CreateSeries(graph, plot.series ? ztExprEvalText(instance, plot.series).c_str() : "", 0);
        }

        // The aggregates are worked out over the group's rows before the value that may use them
        // is evaluated. The working row is then set once more for the context.
        ztAggregateForObject(instance, object, group.first, group.end);
        const ZtEvalContext context = evalContext(instance, instance.evalRow = group.first);
        Datum category = evaluate(plot.category, context);
        Datum value = evaluate(plot.value, context);
        if (kinds.categoryHasTimes) atMidnight(category);
        if (kinds.valueHasTimes) atMidnight(value);
        // A group with a null category or value adds nothing.
        const BgrObData records[] = {recordOf(category, *plot.category), recordOf(value, *plot.value)};
        // The records point into `category` and `value`, which must stay in place until this call
        // returns.
        BGR_InsertItemObData(graph, series, 0, records, 2);
    }
}

size_t lengthOf(const ExprRef& list) { return list ? list->elements.size() : 0; }

// The last element serves for all that a list lacks.
const ZtExpr* elementOf(const ExprRef& list, size_t index) {
    // With three series and one category, index 2 is held to 0, and the one category serves all
    // three.
    return lengthOf(list) == 0 ? nullptr : list->elements[std::min(index, lengthOf(list) - 1)].get();
}

}  // namespace

void fillGraph(ZtInstance& instance, const GraphObject& object, BgrGraph* graph) {
    const RowRange range = rangeOf(instance, object.range);
    if (range.first >= range.end) return;

    // rangeOf has to come first, since it reads the caller's working row. Of these two objects the
    // narrowed rows are undone first, and the working row is restored after them.
    const support::Restore workingRow{instance.evalRow};
    const NarrowedRows rows{instance, range.first, range.end};
    // Runs at least once, so a graph without series expressions still gets one series, with an
    // empty name.
    for (size_t index = 0; index < std::max<size_t>(lengthOf(object.series), 1); ++index) {
        const Plot plot{elementOf(object.series, index), elementOf(object.category, index),
                        elementOf(object.values, index)};
        if (plot.category && plot.value) ztGraphFillSeries(instance, object, graph, plot);
    }
}

}  // namespace zentable
