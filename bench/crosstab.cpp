// Building a dynamic crosstab from 20,000, 100,000, 200,000 and 1,000,000 source rows, each into thousands of crosstab
// rows and more.
#include <zentable/persistence.h>

#include "fixtures/files.h"
#include "fixtures/report.h"
#include "measure.h"

using fixtures::Report;

namespace {

// Times how the rebuild of a dynamic crosstab grows with its source rows. saveRows() fills a
// hidden report with generated sales and writes a rows file, and build() loads such a file into a
// new crosstab report. growth() times a file against one of a tenth the rows, and main() returns
// the verdict as its exit code. The three columns here stand in the order in which the crosstab's
// retrieve selects them.
const std::string source =
    "zentable(units=1) detail(height=20) table(column=(name=region dbname='region' type=char(10)) "
    "column=(name=yr dbname='yr' type=long) column=(name=amount dbname='amount' type=number))";

const std::string crosstab =
    "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20) "
    "table(column=(name=region dbname='region' type=char(10)) column=(name=amount dbname='amount' type=number) "
    "retrieve='select region, yr, amount from sales' sort='region A') "
    "text(band=header name=amount_t text='@yr' x='60' y='2' width='55' height='16') "
    "column(band=detail id=1 name=region x='0' y='2' width='55' height='16') "
    "column(band=detail id=2 name=amount x='60' y='2' width='55' height='16') "
    "compute(band=detail name=total expression='crosstabsum(1)' x='120' y='2' width='55' height='16') "
    "crosstab(band=foreground crosstabonly=yes columns='yr' rows='region' values='sum(amount for crosstab)')";

// Source rows of 8 years over a tenth as many regions as rows, saved as a rows file.
std::wstring saveRows(const fixtures::TempFolder& folder, int rows) {
    const Report report{source, fixtures::hidden};
    report.send(WM_SETREDRAW, FALSE);
    for (int32_t row = 1; row <= rows; ++row) {
        // Rows count from 1, and the setters below rely on the new row being number `row`.
        ztSendMessage(report, ZTM_INSERTROW, 0, 0);
        // With 20,000 rows there are 2,000 regions. As 2,000 is a multiple of 8, rows 5, 2005 and
        // 4005 all fall on R5 and 1995, so a region has amounts in a single year.
        const std::string region = "R" + std::to_string(row % (rows / 10));
        const int32_t year = 1990 + row % 8;
        const double amount = row % 1000 / 10.0;
        ztSetItemString(report, row, 1, region.c_str());
        ztSetItemLong(report, row, 2, &year);
        ztSetItemDouble(report, row, 3, &amount);
    }
    const std::string path = folder / ("rows" + std::to_string(rows) + ".ztd");
    std::wstring wide{path.begin(), path.end()};
    // The compiled definition is saved first, then the filled report's rows under the same path.
    ZtInstance* file = fixtures::compileReport(source);
    ztSaveFile(wide.c_str(), "", file, nullptr, nullptr);
    ztFree(file);
    ztSaveData(wide.c_str(), report);
    return wide;
}

void build(const std::wstring& path) {
    const Report report{crosstab, fixtures::hidden};
    report.send(WM_SETREDRAW, FALSE);
    ztLoadData(path.c_str(), report);
}

// One rebuild from the larger file and ten from the smaller take turns, so that both sides last about as long.
void growth(bench::Figures& figures, const char* name, const std::wstring& large, const std::wstring& small) {
    // The ten small builds are divided by 10 again below; ten times the rows may take fourteen
    // times as long.
    const auto [ofLarge, tenOfSmall] = bench::inTurns(
        7, [&] { build(large); }, bench::repeated(10, [&] { build(small); }));
    figures.ratio(name, ofLarge, tenOfSmall / 10, 14);
}

}  // namespace

int main() {
    const fixtures::TempFolder folder;
    bench::Figures figures;
    growth(figures, "crosstab rebuild, 200,000 source rows against 20,000", saveRows(folder, 200'000),
           saveRows(folder, 20'000));
    growth(figures, "crosstab rebuild, 1,000,000 source rows against 100,000", saveRows(folder, 1'000'000),
           saveRows(folder, 100'000));
    return figures.exitCode();
}
