// Sorting, filtering, grouping and filling a million rows, against standard sorts of the same values.
#include <windows.h>

#include <psapi.h>

#include <memory>
#include <numeric>
#include <random>

#include "fixtures/report.h"
#include "measure.h"
#include "support/locale/date_time.h"

using fixtures::Report;

namespace {

constexpr int rowCount = 1'000'000;

const std::string definition =
    "zentable(units=1) detail(height=20) table(column=(name=id dbname='id' type=long) "
    "column=(name=name dbname='name' type=char(30)) column=(name=code dbname='code' type=char(10)) "
    "column=(name=region dbname='region' type=long) column=(name=amount dbname='amount' type=number) "
    "column=(name=day dbname='day' type=date)) group(level=1 by=('region')) "
    "compute(band=trailer.1 expression='sum(amount for group 1) + avg(amount for group 1) + sum(amount for all)' "
    "x='0' y='0' width='9' height='9')";

// A report that shows a number column whose values all differ, beside the number of the row as it was filled.
const std::string distinctDefinition =
    "zentable(units=1) detail(height=20) table(column=(name=filled dbname='filled' type=long) "
    "column=(name=share dbname='share' type=number)) "
    "column(band=detail id=2 x='0' y='0' width='80' height='16')";

struct Values {
    Values() {
        std::minstd_rand random;
        for (int row = 0; row < rowCount; ++row) {
            names.push_back("Customer number " + std::to_string(random() % 100'000));
            amounts.push_back(random() % 10'000'000 / 100.0);
            shares.push_back(static_cast<double>(int64_t{row} * 7919 % rowCount) / 100);
        }
    }

    std::vector<std::string> names;
    std::vector<double> amounts;
    std::vector<double> shares;  // all different, as 7919 is prime
};

void fill(const Report& report, const Values& values, int rows) {
    const ShDateTime day = support::makeDate(1996, 6, 4);
    report.send(WM_SETREDRAW, FALSE);
    for (int32_t row = 1; row <= rows; ++row) {
        const int32_t region = row / 1000;
        ztSendMessage(report, ZTM_INSERTROW, 0, 0);
        ztSetItemLong(report, row, 1, &row);
        ztSetItemString(report, row, 2, values.names[row - 1].c_str());
        ztSetItemString(report, row, 3, "AB-1234");
        ztSetItemLong(report, row, 4, &region);
        ztSetItemDouble(report, row, 5, &values.amounts[row - 1]);
        ztSetItemDateTime(report, row, 6, &day);
    }
}

void fillDistinct(const Report& report, const Values& values) {
    report.send(WM_SETREDRAW, FALSE);
    for (int32_t row = 1; row <= rowCount; ++row) {
        ztSendMessage(report, ZTM_INSERTROW, 0, 0);
        ztSetItemLong(report, row, 1, &row);
        ztSetItemDouble(report, row, 2, &values.shares[row - 1]);
    }
    report.send(WM_SETREDRAW, TRUE);
}

// What a program that holds the keys beside their rows does to order them.
void stableSortPairs(const std::vector<double>& keys) {
    std::vector<std::pair<double, int>> pairs;
    pairs.reserve(keys.size());
    for (int row = 0; const double key : keys) pairs.emplace_back(key, row++);
    std::ranges::stable_sort(pairs, [](const auto& a, const auto& b) { return a.first < b.first; });
    bench::keep(pairs);
}

// What such a program does to keep the rows under a limit, in their order, and put the others aside.
void stablePartitionPairs(const std::vector<double>& keys, double limit) {
    std::vector<std::pair<double, int>> pairs;
    pairs.reserve(keys.size());
    for (int row = 0; const double key : keys) pairs.emplace_back(key, row++);
    std::ranges::stable_partition(pairs, [&](const auto& pair) { return pair.first < limit; });
    bench::keep(pairs);
}

template <class Key>
void stableSortIndexes(const std::vector<Key>& keys) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, [&](int a, int b) { return keys[a] < keys[b]; });
    bench::keep(order);
}

void sortByCollationKeys(const std::vector<std::string>& texts) {
    std::vector<std::string> keys;
    for (const std::string& text : texts) {
        char key[256];
        keys.emplace_back(key, LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text.c_str(), -1, key, sizeof key));
    }
    stableSortIndexes(keys);
}

double memoryInUse() {
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize);
}

// Reports made anew before each run of a fill (not counted), and freed before the next.
class Filling {
public:
    Filling(const Values& values, int rows, int reports) : values{values}, rows{rows}, count{reports} {}

    auto inTurn() {
        return bench::prepared(
            [this] {
                reports.clear();
                for (int report = 0; report < count; ++report)
                    reports.push_back(std::make_unique<Report>(definition, fixtures::hidden));
            },
            [this] {
                for (const auto& report : reports) fill(*report, values, rows);
            });
    }

private:
    const Values& values;
    const int rows;
    const int count;
    std::vector<std::unique_ptr<Report>> reports;
};

}  // namespace

int main() {
    const Values values;
    const Report report{definition, fixtures::hidden};
    bench::Figures figures;

    const double memoryBefore = memoryInUse();
    fill(report, values, rowCount);
    figures.ratio("bytes of memory a row", memoryInUse() - memoryBefore, rowCount, 200);
    {
        // A fill of a million rows takes turns with ten fills of 100,000, each into a new report.
        Filling million{values, rowCount, 1}, tenths{values, rowCount / 10, 10};
        const auto [filling, tenFills] = bench::inTurns(5, million.inTurn(), tenths.inTurn());
        figures.ratio("filling, a row among a million against among 100,000", filling, tenFills, 1.5);
    }

    // Each operation starts from the order in which the rows were filled (put back before it, not counted); all of
    // them and their bare counterparts take turns.
    const auto fromFilledOrder = [&](auto operation) {
        return bench::prepared(
            [&] {
                report.filter("");
                report.sort("id A");
            },
            operation);
    };
    const auto [grouping, filtering, byAmount, byName, byNumber, byKey] = bench::inTurns(
        7, fromFilledOrder([&] { ztGroupCalc(report); }),
        fromFilledOrder([&] { report.filter("amount > 20000 and amount < 70000"); }),
        fromFilledOrder([&] { report.sort("amount A"); }), fromFilledOrder([&] { report.sort("name A"); }),
        [&] { stableSortIndexes(values.amounts); }, [&] { sortByCollationKeys(values.names); });
    figures.ratio("groups", grouping, byNumber, 2);
    figures.ratio("filter", filtering, byNumber, 2);
    figures.ratio("sort by a number", byAmount, byNumber, 4);
    figures.ratio("sort by a text", byName, byKey, 2);

    // A shown window, which sorts and paints again. The sort of rows in the order they were filled takes turns with
    // the bare sort, and the same sort of rows already in that order with the bare sort of keys in order (each order
    // put back before, not counted).
    const Report distinct{distinctDefinition};
    fillDistinct(distinct, values);
    std::vector<double> inOrder = values.shares;
    std::ranges::sort(inOrder);
    const auto [byShare, pairs] =
        bench::inTurns(7, bench::prepared([&] { distinct.sort("filled A"); }, [&] { distinct.sort("share A"); }),
                       [&] { stableSortPairs(values.shares); });
    // The keys come in ascending runs of about 126 that interleave at even steps, so that the bare merge sort guesses
    // nearly every comparison: it sorts them in a quarter of the time it takes for as many keys in random order, and
    // with its entries built, as timed here, in two fifths. A radix sort gains far less from that order, so the limit
    // allows for it.
    figures.ratio("sort by a number of different values, against std::stable_sort of the same keys", byShare, pairs,
                  2.5);
    const auto [again, pairsInOrder] =
        bench::inTurns(7, bench::prepared([&] { distinct.sort("share A"); }, [&] { distinct.sort("share A"); }),
                       [&] { stableSortPairs(inOrder); });
    figures.ratio("sort of rows already in order, against std::stable_sort of the same keys in order", again,
                  pairsInOrder, 1);

    // Rows of the design height in a shown window: the filter places no row. The rows lie apart in memory after the
    // sorts above, and reading them costs most of the time; the limit keeps it from growing. Each filter starts with
    // all rows back (not counted).
    constexpr double half = rowCount / 200.0;
    const std::string below = "share < " + std::to_string(half);
    const auto [filteringShown, partitioning] =
        bench::inTurns(7, bench::prepared([&] { distinct.filter(""); }, [&] { distinct.filter(below.c_str()); }),
                       [&] { stablePartitionPairs(values.shares, half); });
    figures.ratio("filter of rows at the design height, against std::stable_partition of the same keys", filteringShown,
                  partitioning, 16);

    // Small reports sort often, nested ones once for each row of their parent: one key costs no more than two.
    const Report few{distinctDefinition, fixtures::hidden};
    for (int32_t row = 1; row <= 10; ++row) {
        const double share = values.shares[row];
        ztSendMessage(few, ZTM_INSERTROW, 0, 0);
        ztSetItemLong(few, row, 1, &row);
        ztSetItemDouble(few, row, 2, &share);
    }
    // A run of a thousand sorts takes about a tenth of a second, which a busy spell of the machine can double.
    const auto sortsOfFew = [&](const char* up, const char* down) {
        return [&few, up, down] {
            for (int run = 0; run < 1000; ++run) few.sort(run % 2 ? up : down);
        };
    };
    const auto [byOne, byTwo] =
        bench::inTurns(15, sortsOfFew("share A", "share D"), sortsOfFew("share A, filled A", "share D, filled A"));
    figures.ratio("sort of ten rows by a number, against by the number and another", byOne, byTwo, 1.5);
    return figures.exitCode();
}
