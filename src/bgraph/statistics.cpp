/*
 * Works out the sums, stacks and extremes of a graph's data by walking its series and items again
 * on each call, so nothing here can go stale. Sums and stacks read items through bgrItemNumber,
 * which turns a missing or non-numeric value into a number. Extremes go through extremeOf, which
 * compares the values themselves and answers a pointer into the graph, so a result must not be
 * kept while the data changes.
 */
#include "bgraph/statistics.h"

#include "bgraph/graph.h"

namespace bgraph {
namespace {

enum class Extreme { Minimum, NonNegativeMinimum, Maximum };

// Null stands for "nothing yet" on either side, so empty series and items without a value drop out
// by themselves. On a tie the earlier value stays. The sign test applies to numbers only: a value
// that is not a number still takes part in NonNegativeMinimum.
const BgrValue* moreExtreme(Extreme wanted, const BgrValue* best, const BgrValue* candidate) {
    if (!candidate) return best;
    if (wanted == Extreme::NonNegativeMinimum && candidate->GetNumber() && *candidate->GetNumber() < 0) return best;
    return !best || candidate->Compare(*best) == (wanted == Extreme::Maximum ? 1 : -1) ? candidate : best;
}

const BgrValue* extremeOf(const BgrGraph& graph, std::optional<BgrValue> BgrDataItem::*part, Extreme wanted) {
    const BgrValue* ofGraph = nullptr;
    for (const auto& series : graph.series) {
        const BgrValue* ofSeries = nullptr;
        for (const auto& item : series->items.elements()) {
            if (item) ofSeries = moreExtreme(wanted, ofSeries, pointerTo((*item).*part));
        }
        // The best of the series competes like a single value; it is null when the series had
        // none, which leaves ofGraph as it was.
        ofGraph = moreExtreme(wanted, ofGraph, ofSeries);
    }
    return ofGraph;
}

// The size of the largest stack of the numbers that have this sign.
double largestStack(const BgrGraph& graph, double sign) {
    // Starting at 0 makes 0 the answer when no number has the sign. With sign -1, the numbers 5,
    // -3 and -4 at one position count as 0, 3 and 4 and give a stack of 7.
    double largest = 0;
    for (int position = bgrCategorySlotCount(graph); position >= 1; --position) {
        double stack = 0;
        for (const auto& series : graph.series) stack += std::max(0.0, sign * bgrItemNumber(*series, position));
        largest = std::max(largest, stack);
    }
    return largest;
}

const BgrValue* labelAt(const BgrGraph& graph, int position) {
    const BgrSeries* series = graph.seriesAt(position);
    return series ? &series->label : nullptr;
}

}  // namespace

double bgrItemNumber(const BgrSeries& series, int position) {
    const BgrDataItem* item = series.items.at(position);
    if (!item || !item->value) return 0;
    // Text at position 3 counts as 3.
    return item->value->GetNumber() ? *item->value->GetNumber() : position;
}

double bgrSeriesSum(const BgrSeries& series) {
    double sum = 0;
    for (int position = 1; position <= series.items.count(); ++position) sum += bgrItemNumber(series, position);
    return sum;
}

double bgrSeriesPositiveSum(const BgrSeries& series) {
    double sum = 0;
    for (int position = 1; position <= series.items.count(); ++position) {
        sum += std::max(0.0, bgrItemNumber(series, position));
    }
    return sum;
}

double bgrCategorySum(const BgrGraph& graph, int position) {
    double sum = 0;
    for (const auto& series : graph.series) sum += bgrItemNumber(*series, position);
    return sum;
}

int bgrLeadingOverlayCount(const BgrGraph& graph) {
    // The search ends at the first series that is no overlay, so overlay, bar, overlay gives 1.
    const auto first = std::ranges::find_if(graph.series, [](const auto& series) { return !series->overlay; });
    return static_cast<int>(first - graph.series.begin());
}

int bgrCategorySlotCount(const BgrGraph& graph) {
    int slots = graph.categories.count();
    for (const auto& series : graph.series) slots = std::max(slots, series->items.count());
    return slots;
}

// The stack comes back as a positive size and is turned round here. Subtracting from 0.0 gives
// plain 0 for an empty stack, where a minus sign would give -0.0.
double bgrStackedMinimum(const BgrGraph& graph) { return 0.0 - largestStack(graph, -1); }
double bgrStackedMaximum(const BgrGraph& graph) { return largestStack(graph, 1); }

const BgrValue* bgrMinDataValue(const BgrGraph& graph) {
    return extremeOf(graph, &BgrDataItem::value, Extreme::Minimum);
}

const BgrValue* bgrMinNonNegativeDataValue(const BgrGraph& graph) {
    return extremeOf(graph, &BgrDataItem::value, Extreme::NonNegativeMinimum);
}

const BgrValue* bgrMaxDataValue(const BgrGraph& graph) {
    return extremeOf(graph, &BgrDataItem::value, Extreme::Maximum);
}

const BgrValue* bgrMinCategoryValue(const BgrGraph& graph) {
    return graph.isScatter() ? extremeOf(graph, &BgrDataItem::category, Extreme::Minimum) : graph.categories.at(1);
}

const BgrValue* bgrMinNonNegativeCategoryValue(const BgrGraph& graph) {
    return graph.isScatter() ? extremeOf(graph, &BgrDataItem::category, Extreme::NonNegativeMinimum) : nullptr;
}

const BgrValue* bgrMaxCategoryValue(const BgrGraph& graph) {
    if (graph.isScatter()) return extremeOf(graph, &BgrDataItem::category, Extreme::Maximum);
    return graph.categories.at(graph.categories.count());
}

const BgrValue* bgrFirstSeriesName(const BgrGraph& graph) { return labelAt(graph, 1); }
const BgrValue* bgrLastSeriesName(const BgrGraph& graph) { return labelAt(graph, graph.seriesCount()); }

}  // namespace bgraph
