/*
 * Computes aggregate functions over a range of rows. computeAggregate picks the algorithm by the
 * opcode and gives it a Rows object, which decides row by row what takes part and remembers the
 * distinct keys already met. Sums, counts, extremes and spreads need one pass over the values,
 * while median, mode, large and small sort them first in a ZtAggregateCollection. Nulls drop out
 * on the way, and a null result means that there was nothing to compute from. Since Rows remembers
 * keys, each computation needs a new one and may pass over it only once.
 */
#include "zentable/rows/aggregate_functions.h"

#include <zentable/rows.h>

#include <unordered_set>

#include "support/containers/heap_sort.h"
#include "support/decimal/decimal.h"
#include "support/locale/date_time.h"
#include "support/storage/bytes.h"
#include "zentable/model/compare_dates.h"
#include "zentable/model/instance.h"
#include "zentable/rows/order_keys.h"

namespace zentable {
namespace {

// The typed variants of a function follow each other in this order.
enum class Variant { Number, String, Date, Time };

// Works only while the four opcodes of a function are consecutive and in the order of Variant.
// With first at CountNumber, CountDate lies 2 further and gives Variant::Date.
Variant variantOf(Op opcode, Op first) { return static_cast<Variant>(opcode - first); }

// The rows of one computation, and which of them count.
class Rows {
public:
    Rows(ZtInstance& instance, const ZtExprNode& function, int32_t first, int32_t end)
        : first{first}, end{end}, function{function}, instance{instance}, table{*instance.table} {
        const auto& distinct = function.as<AggregateClauses>().distinct;
        // No distinct clause leaves the keys empty, and then every row that is not being deleted
        // counts. A clause without keys of its own makes the aggregated expression the key.
        if (!distinct) return;
        for (const DistinctKey& key : *distinct) distinctKeys.push_back(key.node.get());
        if (distinct->empty()) distinctKeys.push_back(collected());
    }

    ZtEvalContext at(int32_t row) const { return {&instance, row, &table}; }
    bool isDeleting(int32_t row) const { return table.primary()[row].deleting; }
    // Ask once for each row.
    bool counts(int32_t row) { return !isDeleting(row) && (distinctKeys.empty() || isFirstOfItsKey(row)); }

    // The expression whose values are aggregated: for LARGE and SMALL the one that ranks.
    const ZtExprNode* collected() const {
        // LARGE and SMALL have three operands: the one returned, the one that ranks and the wanted
        // rank. Other functions aggregate operand 0.
        return function.operand(opcodeFamily(function.opcode) == ZtExprFamily::RankAggregate ? 1 : 0);
    }

    const int32_t first;
    const int32_t end;
    const ZtExprNode& function;

private:
    // A row with a null in its key has no key, and always counts.
    bool isFirstOfItsKey(int32_t row) {
        // The parts of all keys go into one byte string, so two rows are alike only if they agree
        // in every key.
        support::ByteWriter key;
        for (const ZtExprNode* node : distinctKeys) {
            const ZtItem value = evaluateItem(node, at(row));
            if (value.isNull()) return true;
            writeIdentity(key, value);
        }
        // The insertion is both question and record: true the first time, false from then on. A
        // second question about the same row would therefore call it a repeat.
        return seen.insert(key.take()).second;
    }

    // A key's values at one place come from one expression, so they are all texts, all decimals of one column's
    // scale, or all numbers or date-times. A decimal keeps every digit: as a double, close ones would merge.
    static void writeIdentity(support::ByteWriter& key, const ZtItem& value) {
        if (value.isText()) return key.text(value.text());
        if (value.kind() == ZtItem::Kind::Decimal)
            return key.text(support::decimalText(std::get<SHDEC>(value.value())));
        key.write(orderKeyOf(value));
    }

    ZtInstance& instance;
    ZtTable& table;
    std::vector<const ZtExprNode*> distinctKeys;
    std::unordered_set<std::string> seen;
};

std::optional<double> numberAt(const ZtExprNode* node, const ZtEvalContext& context) {
    const double value = ztExprEvalNumber(node, context);
    // An expression reports null by a special number. NaN is treated the same, or a single one
    // would spoil a sum and break the ordering of extremes.
    return value == nullNumber || std::isnan(value) ? std::nullopt : std::optional{value};
}

// Null for a date variant without a date part, and for a time variant without a time part.
ZtAggregateValue valueAt(const ZtExprNode* node, Variant variant, const ZtEvalContext& context) {
    const auto orNull = [](auto value) { return value ? ZtAggregateValue{std::move(*value)} : ZtAggregateValue{}; };
    if (variant == Variant::Number) return orNull(numberAt(node, context));
    if (variant == Variant::String) return orNull(ztExprEvalString(node, context));
    const ShDateTime value = ztExprEvalDateTime(node, context);
    const bool present = variant == Variant::Date ? support::hasDate(value) : support::hasTime(value);
    return present ? ZtAggregateValue{value} : ZtAggregateValue{};
}

bool isNull(const ZtAggregateValue& value) { return std::holds_alternative<std::monostate>(value); }

template <class Visit>
void forEachNumber(Rows& rows, Visit visit) {
    const ZtExprNode* argument = rows.collected();
    for (int32_t row = rows.first; row < rows.end; ++row) {
        // The key is recorded before the value is looked at, so a row whose value is null still
        // uses up its key.
        if (!rows.counts(row)) continue;
        if (const std::optional<double> value = numberAt(argument, rows.at(row))) visit(*value);
    }
}

template <class Visit>
void forEachValue(Rows& rows, Variant variant, Visit visit) {
    for (int32_t row = rows.first; row < rows.end; ++row) {
        if (!rows.counts(row)) continue;
        if (ZtAggregateValue value = valueAt(rows.collected(), variant, rows.at(row)); !isNull(value)) visit(value);
    }
}

ZtAggregateValue sumOrAverage(Rows& rows, bool average) {
    double sum = 0, count = 0;
    forEachNumber(rows, [&](double value) {
        sum += value;
        ++count;
    });
    // Over no values the sum is 0, but the average is null, since there is nothing to divide by.
    if (!average) return sum;
    return count > 0 ? ZtAggregateValue{sum / count} : ZtAggregateValue{};
}

ZtAggregateValue count(Rows& rows, Variant variant) {
    double count = 0;
    // Only rows with a value of this variant are counted; a null adds nothing.
    forEachValue(rows, variant, [&](const ZtAggregateValue&) { ++count; });
    return count;
}

ZtAggregateValue cumulativeSums(Rows& rows) {
    ZtCumulativeSums result{rows.first};
    double sum = 0;
    for (int32_t row = rows.first; row < rows.end; ++row) {
        // A row being deleted gets no entry at all. A null or a repeated key gets an entry with
        // the sum unchanged: with distinct, the values 5, 5 and 2 give 5, 5 and 7.
        if (rows.isDeleting(row)) continue;
        if (rows.counts(row)) sum += numberAt(rows.collected(), rows.at(row)).value_or(0);
        result.sums.push_back(sum);
    }
    return result;
}

ZtAggregateValue firstOrLast(Rows& rows, Variant variant, bool last) {
    for (int32_t step = 0; step < rows.end - rows.first; ++step) {
        // For the last value the rows are walked from the end, so with distinct keys it is the
        // last row of each key that counts.
        const int32_t row = last ? rows.end - 1 - step : rows.first + step;
        if (!rows.counts(row)) continue;
        // Nulls are passed over, so this is the first value found and not necessarily that of the
        // first row.
        if (ZtAggregateValue value = valueAt(rows.collected(), variant, rows.at(row)); !isNull(value)) return value;
    }
    return {};
}

// Texts compare by their bytes here, unlike in sorts.
int compareValues(const ZtAggregateValue& a, const ZtAggregateValue& b, Variant variant) {
    switch (variant) {
    case Variant::Number: return threeWay(std::get<double>(a), std::get<double>(b));
    case Variant::String: return threeWay(std::get<std::string>(a), std::get<std::string>(b));
    case Variant::Date: return ztCompareDateTime(std::get<ShDateTime>(a), std::get<ShDateTime>(b));
    // Time values are compared by ztCompareTime and not as whole date-times. Both values must be
    // of the given variant, or std::get throws.
    default: return ztCompareTime(std::get<ShDateTime>(a), std::get<ShDateTime>(b));
    }
}

ZtAggregateValue extreme(Rows& rows, Variant variant, int sign) {
    ZtAggregateValue kept;
    forEachValue(rows, variant, [&](ZtAggregateValue& value) {
        // A sign of 1 keeps the largest value and -1 the smallest. The comparison is strict, so of
        // equal values the first one stays.
        if (isNull(kept) || sign * compareValues(value, kept, variant) > 0) kept = std::move(value);
    });
    return kept;
}

// The values are taken relative to the first, or large values that lie close together would lose every digit.
ZtAggregateValue spread(Rows& rows, bool ofPopulation, bool asDeviation) {
    double origin = 0, n = 0, sum = 0, squares = 0;
    forEachNumber(rows, [&](double value) {
        // n is tested before it is raised, so the first value becomes the origin and itself adds 0
        // to both sums.
        if (n++ == 0) origin = value;
        sum += value - origin;
        squares += (value - origin) * (value - origin);
    });
    if (n == 0) return {};
    // One value has no spread. Returning here also avoids dividing by n - 1 = 0 for a sample.
    if (n == 1) return 0.0;
    // The values 10, 12 and 14 give n = 3, sum = 0 + 2 + 4 = 6 and squares = 0 + 4 + 16 = 20, so
    // the sample variance is (60 - 36) / (3 * 2) = 4 and the deviation 2. Rounding can push the
    // quotient just below zero, and the lower bound keeps the root from becoming NaN.
    const double variance = std::max((n * squares - sum * sum) / (n * (ofPopulation ? n : n - 1)), 0.0);
    return asDeviation ? std::sqrt(variance) : variance;
}

// The values of all rows in ascending order. Rows that do not count take part in the sort as nulls, since that
// decides which of several equal values LARGE and SMALL pick.
struct ZtAggregateCollection {
    explicit ZtAggregateCollection(Rows& rows) : values(rows.end - rows.first) {
        for (int32_t row = rows.first; row < rows.end; ++row) {
            // Place i belongs to row first + i. Rows that do not count keep their default item, so
            // the places still match the rows.
            if (rows.counts(row)) values[row - rows.first] = evaluateItem(rows.collected(), rows.at(row));
        }
        uint32_t index = 0;
        for (const OrderKey key : orderKeys(values)) ranked.push_back({key, index++});
        support::heapSort(ranked, [&](const auto& a, const auto& b) { return ztTableAggrSortCmp(this, &a, &b); });
        // This has to come after the sort. A heap sort does not keep equal entries in their order,
        // so removing the nulls earlier could leave equal values in another order.
        std::erase_if(ranked, [](const OrderEntry& entry) { return entry.key == nullOrderKey; });
    }

    // The rank counts from 0 here, in ascending order. The number is read from the item, since the
    // key serves only for ordering.
    double number(size_t rank) const { return values[ranked[rank].index].number().value_or(0); }

    std::vector<ZtItem> values;
    std::vector<OrderEntry> ranked;  // without the nulls
};

ZtAggregateValue largeOrSmall(Rows& rows, Variant variant, bool large) {
    // The wanted rank is evaluated at the first row, so an empty range must be dismissed before
    // that.
    if (rows.first == rows.end) return {};
    const double rank = std::trunc(numberAt(rows.function.operand(2), rows.at(rows.first)).value_or(0));
    // A fraction is cut off, so 2.9 asks for the second value; a null rank becomes 0 and gives
    // null. Checking the range while the rank is still a double keeps the cast below within what
    // size_t can hold.
    if (rank < 1 || rank > rows.end - rows.first) return {};
    const ZtAggregateCollection collection{rows};
    const auto n = static_cast<size_t>(rank);
    // Nulls and rows that do not count were part of the range but not of the ranking, so a rank
    // within the range can still be too high.
    if (n > collection.ranked.size()) return {};
    // With the ranking values 10, 30 and 20 sorted to 10, 20, 30, the second largest is at 3 - 2 =
    // 1 and the third smallest at 3 - 1 = 2.
    const OrderEntry& chosen = collection.ranked[large ? collection.ranked.size() - n : n - 1];
    // What is returned comes from operand 0 in the chosen row, so it may be of another type than
    // the values that rank.
    return valueAt(rows.function.operand(0), variant, rows.at(rows.first + static_cast<int32_t>(chosen.index)));
}

ZtAggregateValue median(Rows& rows) {
    const ZtAggregateCollection collection{rows};
    const size_t count = collection.ranked.size();
    if (count == 0) return {};
    if (count % 2 == 1) return collection.number(count / 2);
    // An even count has two middle values: with four they are at 1 and 2, and the result is their
    // mean.
    return (collection.number(count / 2 - 1) + collection.number(count / 2)) / 2;
}

// Null when no value occurs twice.
ZtAggregateValue mode(Rows& rows) {
    const ZtAggregateCollection collection{rows};
    ZtAggregateValue result;
    // Equal values lie side by side after the sort, so the longest run is the most frequent value.
    // Starting at 1 means that a run needs two values to be taken.
    size_t longest = 1, run = 1;
    for (size_t rank = 1; rank < collection.ranked.size(); ++rank) {
        run = collection.ranked[rank].key == collection.ranked[rank - 1].key ? run + 1 : 1;
        // A later run must be longer to win, so the smallest of equally frequent values is kept:
        // 1, 2, 2, 3, 3 gives 2.
        if (run <= longest) continue;
        longest = run;
        result = collection.number(rank);
    }
    return result;
}

}  // namespace

// The range includes first and excludes end. Opcodes that are not aggregates give null, as does an
// aggregate that none of the branches handles.
ZtAggregateValue computeAggregate(ZtInstance& instance, const ZtExprNode& function, int32_t first, int32_t end) {
    const Op op = function.opcode;
    if (!isAggregateFunction(op)) return {};
    Rows rows{instance, function, first, end};
    if (op == Op::Sum || op == Op::Avg) return sumOrAverage(rows, op == Op::Avg);
    if (op == Op::CumulativeSum) return cumulativeSums(rows);
    if (op == Op::Median) return median(rows);
    if (op == Op::Mode) return mode(rows);
    // This relies on the order of the opcodes: both deviations come before both variances.
    if (isBetween(op, Op::StDev, Op::VarP)) return spread(rows, op == Op::StDevP || op == Op::VarP, op <= Op::StDevP);
    if (isBetween(op, Op::CountNumber, Op::CountTime)) return count(rows, variantOf(op, Op::CountNumber));
    if (isBetween(op, Op::FirstNumber, Op::FirstTime)) return firstOrLast(rows, variantOf(op, Op::FirstNumber), false);
    if (isBetween(op, Op::LastNumber, Op::LastTime)) return firstOrLast(rows, variantOf(op, Op::LastNumber), true);
    if (isBetween(op, Op::MaxNumber, Op::MaxTime)) return extreme(rows, variantOf(op, Op::MaxNumber), 1);
    if (isBetween(op, Op::MinNumber, Op::MinTime)) return extreme(rows, variantOf(op, Op::MinNumber), -1);
    if (isBetween(op, Op::LargeNumber, Op::LargeTime)) return largeOrSmall(rows, variantOf(op, Op::LargeNumber), true);
    if (isBetween(op, Op::SmallNumber, Op::SmallTime)) return largeOrSmall(rows, variantOf(op, Op::SmallNumber), false);
    return {};
}

}  // namespace zentable

// Has the shape of a sort callback and ignores its context. Both pointers must point to an
// OrderEntry. Entries with equal keys compare as 0 whatever their index, which leaves their order
// to the sort.
int32_t ZTAPI ztTableAggrSortCmp(void*, const void* a, const void* b) {
    using zentable::OrderEntry;
    return zentable::threeWay(static_cast<const OrderEntry*>(a)->key, static_cast<const OrderEntry*>(b)->key);
}
