// Sorting, filtering, grouping and filling a million rows, against standard sorts of the same values.
#include <windows.h>

#include <psapi.h>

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

struct Values {
    Values() {
        std::minstd_rand random;
        for (int row = 0; row < rowCount; ++row) {
            names.push_back("Customer number " + std::to_string(random() % 100'000));
            amounts.push_back(random() % 10'000'000 / 100.0);
        }
    }

    std::vector<std::string> names;
    std::vector<double> amounts;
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

}  // namespace

int main() {
    const Values values;
    const Report report{definition, fixtures::hidden};
    bench::Figures figures;

    const double memoryBefore = memoryInUse();
    const double filling = bench::seconds([&] { fill(report, values, rowCount); }, 1);
    figures.ratio("bytes of memory a row", memoryInUse() - memoryBefore, rowCount, 200);
    const double fillingATenth = bench::seconds([&] {
        fill(Report{definition, fixtures::hidden}, values, rowCount / 10);
    });
    figures.ratio("filling, a row among a million against among 100,000", filling, 10 * fillingATenth, 1.5);

    // Each operation starts from the order in which the rows were filled.
    const auto timed = [&](auto operation) {
        const double time = bench::seconds(operation, 1);
        report.filter("");
        report.sort("id A");
        return time;
    };
    const double byNumber = bench::seconds([&] { stableSortIndexes(values.amounts); });
    figures.ratio("groups", timed([&] { ztGroupCalc(report); }), byNumber, 2);
    figures.ratio("filter", timed([&] { report.filter("amount > 20000 and amount < 70000"); }), byNumber, 2);
    figures.ratio("sort by a number", timed([&] { report.sort("amount A"); }), byNumber, 4);
    figures.ratio("sort by a text", timed([&] { report.sort("name A"); }),
                  bench::seconds([&] { sortByCollationKeys(values.names); }, 1), 2);
    return figures.exitCode();
}
