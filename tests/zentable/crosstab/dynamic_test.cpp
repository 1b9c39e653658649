#include <zentable/connection.h>
#include <zentable/persistence.h>

#include "crosstab.h"
#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "support/os/owners.h"

#include <array>
#include <map>
#include <optional>
#include <ranges>

using namespace crosstab_test;
using testing::ElementsAre;

namespace {

std::string text(const std::string& name, const std::string& band, const std::string& value, int x) {
    return "text(band=" + band + " name=" + name + " text=\"" + value + "\" x='" + std::to_string(x) +
           "' y='2' width='55' height='16') ";
}

std::string column(const std::string& name, int id, int x) {
    return "column(band=detail id=" + std::to_string(id) + " name=" + name + " x='" + std::to_string(x) +
           "' y='2' width='55' height='16') ";
}

// One value template per VALUES entry after the row columns, headed by the year, and a grand total at the right.
const std::string yearsByRegion =
    "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20) table(" +
    crosstab_test::column("region", "char(10)") + crosstab_test::column("amount", "number") +
    " retrieve=\"select region, yr, amount from sales\" sort=\"region A\") " + text("region_t", "header", "Region", 0) +
    text("amount_t", "header", "@yr", 60) + column("region", 1, 0) + column("amount", 2, 60) +
    "compute(band=detail name=grand_sum_amount expression=\"crosstabsum(1)\" x='120' y='2' width='55' height='16') "
    "crosstab(band=foreground crosstabonly=yes columns=\"yr\" rows=\"region\" values=\"sum(amount for crosstab)\")";

std::vector<std::string> shown(const fixtures::Report& report, const std::vector<const char*>& columns) {
    std::vector<std::string> rows;
    for (int row = 1; row <= report.rowCount(); ++row) {
        std::string line;
        for (const char* name : columns) line += (line.empty() ? "" : "|") + report.text(row, name);
        rows.push_back(line);
    }
    return rows;
}

TEST(DynamicCrosstab, RetrieveMakesOneValueColumnForEachYear) {
    SalesReport sales{yearsByRegion};
    fixtures::Report& report = sales.report;
    EXPECT_EQ(report.retrieve(), 3);
    EXPECT_THAT(shown(report, {"region", "amount", "amount_1", "grand_sum_amount"}),
                ElementsAre("East|30|5|35", "North|<null>|100|100", "West|7|3|10"));
    EXPECT_EQ(report.columnNumber("amount_2"), 0);
}

// A background band is there when an object of the definition stands in it, and only then, whatever the builds and
// static mode do.
TEST(DynamicCrosstab, EachBuildKeepsTheBandsOfItsDefinition) {
    const std::string background =
        "text(band=background name=watermark text='Draft' x='0' y='0' width='55' height='16') ";
    for (const bool withBackground : {false, true}) {
        SCOPED_TRACE(withBackground ? "with a background text" : "without a background object");
        std::string definition = yearsByRegion;
        if (withBackground) definition.insert(definition.find("crosstab(band="), background);
        SalesReport sales{definition};
        fixtures::Report& report = sales.report;
        const std::string bands =
            std::string{withBackground ? "background\t" : ""} + "header\tdetail\tsummary\tfooter\tforeground";
        EXPECT_EQ(report.describe("zentable.bands"), bands);
        for (int retrieve = 1; retrieve <= 2; ++retrieve) {
            ASSERT_EQ(report.retrieve(), 3);
            EXPECT_EQ(report.describe("zentable.bands"), bands) << "after retrieve " << retrieve;
        }
        EXPECT_EQ(report.describe("watermark.band"), withBackground ? "background" : "!");
        EXPECT_EQ(report.modify("zentable.crosstab.staticmode=yes"), "");
        EXPECT_EQ(report.describe("zentable.bands"), bands);
        EXPECT_EQ(report.describe("zentable.syntax").find("band=background") != std::string::npos, withBackground);
    }
}

TEST(DynamicCrosstab, LaterRetrievesFollowTheYearsInTheData) {
    SalesReport sales{yearsByRegion};
    fixtures::Report& report = sales.report;
    ASSERT_EQ(report.retrieve(), 3);
    sales.db.run("insert into sales values ('East', 1997, 'Q1', 4)");
    EXPECT_EQ(report.retrieve(), 3);
    EXPECT_THAT(shown(report, {"region", "amount", "amount_1", "amount_2"}),
                ElementsAre("East|30|5|4", "North|<null>|100|<null>", "West|7|3|<null>"));
    sales.db.run("delete from sales where yr = 1997");
    EXPECT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.columnNumber("amount_2"), 0);
    EXPECT_THAT(shown(report, {"region", "amount", "amount_1"}),
                ElementsAre("East|30|5", "North|<null>|100", "West|7|3"));
}

}  // namespace

namespace {

TEST(DynamicCrosstab, AChangedTemplateChangesEveryColumnMadeFromIt) {
    const fixtures::Database db{salesRows};
    fixtures::Report report{yearsByRegion, {.width = 300, .height = 100}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    const RECT secondYear{116, 20, 175, 80};
    fixtures::pumpMessages();
    EXPECT_EQ(fixtures::Canvas{report}.count(RGB(255, 0, 0), secondYear), 0);

    EXPECT_EQ(report.modify("amount.color='255'"), "");
    fixtures::pumpMessages();
    EXPECT_GT(fixtures::Canvas{report}.count(RGB(255, 0, 0), secondYear), 0);
    EXPECT_EQ(report.text(1, "amount_1"), "5");

    // A redefinition that keeps the value keeps its look.
    EXPECT_EQ(report.modify("zentable.crosstab.columns='region' zentable.crosstab.rows='yr'"), "");
    fixtures::pumpMessages();
    EXPECT_EQ(report.text(1, "amount_1"), "<null>");
    EXPECT_GT(fixtures::Canvas{report}.count(RGB(255, 0, 0), secondYear), 0);
}

}  // namespace

namespace {

// Years over quarters: the year heads the quarters it spans and its own subtotal.
const std::string quartersByYear =
    "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) header[2](height=18) header[3](height=18) "
    "detail(height=20) table(" +
    crosstab_test::column("region", "char(10)") + crosstab_test::column("amount", "number") +
    " retrieve=\"select region, yr, qtr, amount from sales\" sort=\"region A\") " +
    text("title_t", "header", "Sales", 0) + text("year_t", "header[2]", "@yr", 60) +
    text("subtotal_t", "header[2]", "@yr", 120) + text("amount_t", "header[3]", "@qtr", 60) + column("region", 1, 0) +
    column("amount", 2, 60) +
    "compute(band=detail name=year_total expression=\"crosstabsum(1, 2, ~\"@yr~\")\" x='120' y='2' width='55' "
    "height='16') "
    "compute(band=detail name=total expression=\"crosstabsum(1)\" x='180' y='2' width='55' height='16') "
    "crosstab(band=foreground crosstabonly=yes columns=\"yr, qtr\" rows=\"region\" values=\"sum(amount for "
    "crosstab)\")";

TEST(DynamicCrosstab, TwoLevelsOfColumnsMakeAGroupForEachCombinationAndASubtotalForEachYear) {
    const fixtures::Database db{salesRows};
    fixtures::Report report{quartersByYear, {.width = 500, .height = 120}};
    ztSetTrans(report, db);
    EXPECT_EQ(report.retrieve(), 3);
    EXPECT_THAT(
        shown(report, {"region", "amount", "amount_1", "year_total", "amount_2", "amount_3", "year_total_1", "total"}),
        ElementsAre("East|10|20|30|5|<null>|5|35", "North|<null>|<null>|0|100|<null>|100|100",
                    "West|7|<null>|7|<null>|3|3|10"));
    fixtures::pumpMessages();
    fixtures::Canvas{report}.save("crosstab_quarters");
}

}  // namespace

namespace {

TEST(DynamicCrosstab, RetrievingAgainAndAgainDoesNotGrowTheReport) {
    SalesReport sales{yearsByRegion};
    fixtures::Report& report = sales.report;
    // The heap settles within some retrieves, one block or so above where it starts; from there it stays.
    for (int i = 0; i < 60; ++i) ASSERT_EQ(report.retrieve(), 3);
    const double before = std::stod(report.describe("zentable.storage"));
    EXPECT_GT(before, 0);
    for (int i = 0; i < 60; ++i) ASSERT_EQ(report.retrieve(), 3);
    EXPECT_LE(std::stod(report.describe("zentable.storage")), before * 1.05);
}

}  // namespace

namespace {

// Sends the temporary files of this process to another folder while it lives.
class TemporaryFilesIn {
public:
    explicit TemporaryFilesIn(const std::string& folder) {
        for (const char* name : {"TMP", "TEMP"}) {
            char value[MAX_PATH] = "";
            GetEnvironmentVariableA(name, value, sizeof value);
            saved.emplace_back(name, value);
            SetEnvironmentVariableA(name, folder.c_str());
        }
    }
    ~TemporaryFilesIn() {
        for (const auto& [name, value] : saved) SetEnvironmentVariableA(name.c_str(), value.c_str());
    }
    TemporaryFilesIn(const TemporaryFilesIn&) = delete;

private:
    std::vector<std::pair<std::string, std::string>> saved;
};

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

bool hasStream(const std::string& path, const wchar_t* name) {
    const std::wstring widePath{path.begin(), path.end()};
    support::ComPtr<IStorage> file;
    if (FAILED(StgOpenStorage(widePath.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, file.put())))
        return false;
    support::ComPtr<IStream> stream;
    return SUCCEEDED(file->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put()));
}

TEST(DynamicCrosstab, SourceRowsWaitInATemporaryFileThatGoesWithTheWindow) {
    const fixtures::Database db{salesRows};
    const fixtures::TempFolder folder;
    const TemporaryFilesIn temporary{folder.path()};
    {
        fixtures::Report report{yearsByRegion, fixtures::hidden};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 3);
        ztSetTrans(report, nullptr);
        const std::vector<std::string> files = filesIn(folder.path());
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(hasStream(folder / files[0], L"data"));

        EXPECT_EQ(report.modify("zentable.crosstab.columns='region' zentable.crosstab.rows='yr'"), "");
        EXPECT_THAT(shown(report, {"yr", "amount", "amount_1", "amount_2"}),
                    ElementsAre("1995|30|<null>|7", "1996|5|100|3"));
        EXPECT_EQ(report.modify("zentable.crosstab.columns='yr' zentable.crosstab.rows='region'"), "");
        EXPECT_THAT(shown(report, {"region", "amount", "amount_1"}),
                    ElementsAre("East|30|5", "North|<null>|100", "West|7|3"));
        EXPECT_EQ(filesIn(folder.path()).size(), 1u);
    }
    EXPECT_THAT(filesIn(folder.path()), testing::IsEmpty());
}

int64_t sizeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Each retrieve writes its rows over those of the one before, in the same file.
TEST(DynamicCrosstab, AHundredRetrievesKeepOneStashOfTheLastRows) {
    const fixtures::Database db{salesRows};
    const fixtures::TempFolder folder;
    const TemporaryFilesIn temporary{folder.path()};
    fixtures::Report report{yearsByRegion, fixtures::hidden};
    ztSetTrans(report, db);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(report.retrieve(), 3);
    std::vector<std::string> files = filesIn(folder.path());
    ASSERT_EQ(files.size(), 1u);
    const std::string stash = folder / files[0];
    const int64_t before = sizeOf(stash);
    EXPECT_GT(before, 0);
    for (int i = 0; i < 95; ++i) ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(filesIn(folder.path()), files);
    EXPECT_LE(sizeOf(stash), before);

    db.run("insert into sales values ('South', 1997, 'Q1', 4)");
    ASSERT_EQ(report.retrieve(), 4);
    ztSetTrans(report, nullptr);
    EXPECT_EQ(report.modify("zentable.crosstab.columns='region' zentable.crosstab.rows='yr'"), "");
    EXPECT_THAT(shown(report, {"yr", "amount", "amount_1", "amount_2", "amount_3"}),
                ElementsAre("1995|30|<null>|<null>|7", "1996|5|100|<null>|3", "1997|<null>|<null>|4|<null>"));
}

// A retrieve without rows leaves the crosstab shown as it was, but what it keeps of the source is that retrieve's.
TEST(DynamicCrosstab, ARetrieveWithoutRowsKeepsNoSourceRowsOfTheOneBefore) {
    const fixtures::Database db{salesRows};
    const fixtures::TempFolder folder;
    const std::wstring widePath = savedDefinition(folder, yearsByRegion);
    {
        fixtures::Report report{yearsByRegion, fixtures::hidden};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 3);
        db.run("delete from sales");
        report.retrieve();
        ztSetTrans(report, nullptr);
        EXPECT_EQ(ztSaveData(widePath.c_str(), report), 0);
    }
    fixtures::Report loaded{yearsByRegion, fixtures::hidden};
    EXPECT_EQ(ztLoadData(widePath.c_str(), loaded), 0);
    EXPECT_EQ(loaded.rowCount(), 0);
}

// The source of the sales by region's title, through a derived table of a join with a computed column, which SQLite's
// driver types from the rows it fetches and describes as a text without them.
const std::string joinedSales =
    "select * from (select title as region, yr, qtr, amount * 1 as amount from sales join regions on region = code)";

// The crosstab's rows as "region|amount|amount_1|..." from the database's own GROUP BY, one value column for each
// year.
std::vector<std::string> groupedByTitle(const fixtures::Database& db) {
    const std::string from = " from (" + joinedSales + ")";
    const auto years = db.query("select distinct yr" + from + " order by yr");
    std::vector<std::string> rows;
    for (const std::string& region : db.query("select distinct region" + from + " order by region")) {
        std::string line = region;
        for (const std::string& yr : years) {
            const std::string sum =
                db.query("select sum(amount)" + from + " where region = '" + region + "' and yr = " + yr).at(0);
            line += "|" + (sum == "null" ? std::string{"<null>"} : sum);
        }
        rows.push_back(line);
    }
    return rows;
}

TEST(DynamicCrosstab, ARetrieveWithoutRowsIsAnOrdinaryRetrieveAndTheListsStillCompile) {
    const fixtures::Database db{salesRows + regionRows};
    std::string definition = yearsByRegion;
    definition.replace(definition.find("select region, yr, amount from sales"), 36, joinedSales);
    fixtures::Report report{definition, fixtures::hidden};
    report.on(ZT_EVENT_DB_ERROR, [](const ZtNotifyArgs&) { return 1; });
    ztSetTrans(report, db);
    const auto before = groupedByTitle(db);
    ASSERT_EQ(report.retrieve(), static_cast<LRESULT>(before.size()));
    EXPECT_EQ(shown(report, {"region", "amount", "amount_1"}), before);

    // Without rows the retrieve answers 0, leaves the crosstab shown as it was, and its source keeps the types that
    // the rows had, so a value over it still compiles.
    const std::string empty = joinedSales + " where 0";
    ASSERT_EQ(report.send(ZTM_SETSQLSELECT, 0, empty.c_str()), 1);
    EXPECT_EQ(report.retrieve(), 0);
    EXPECT_EQ(report.raised(ZT_EVENT_DB_ERROR), 0);
    EXPECT_EQ(report.modify("zentable.crosstab.rows='qtr'"), "");
    EXPECT_EQ(report.modify("zentable.crosstab.rows='region'"), "");

    // Rows of a SELECT whose columns do not pair with that source are refused, and the source goes; the next
    // retrieve makes one of its own.
    const std::string other = "select yr, title as region, amount from sales join regions on region = code";
    ASSERT_EQ(report.send(ZTM_SETSQLSELECT, 0, other.c_str()), 1);
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_EQ(report.raised(ZT_EVENT_DB_ERROR), 1);
    ASSERT_EQ(report.retrieve(), static_cast<LRESULT>(before.size()));
    EXPECT_EQ(shown(report, {"region", "amount", "amount_1"}), before);
    EXPECT_EQ(report.raised(ZT_EVENT_DB_ERROR), 1);
}

// A view of PostgreSQL that now answers texts where the crosstab summed numbers is not read as numbers: its rows are
// refused as columns that do not match, and the next retrieve of numbers sums them again.
TEST(DynamicCrosstab, RowsOfAnotherTypeThanTheLastBuildsAreRefused) {
    const fixtures::Database db{fixtures::Dbms::PostgreSQL,
                                salesRows + ";create view v as select region, yr, amount from sales"};
    std::string definition = yearsByRegion;
    definition.replace(definition.find("from sales"), 10, "from v");
    fixtures::Report report{definition, fixtures::hidden};
    std::string error;
    report.on(ZT_EVENT_DB_ERROR, [&](const ZtNotifyArgs& event) {
        error = fixtures::textArgument(event, 1);
        return 1;
    });
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    const auto before = shown(report, {"region", "amount", "amount_1"});

    db.run("drop view v; create view v as select region, yr, 'x' || amount as amount from sales");
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_EQ(error, "Select error: Column lists do not match.");

    db.run("drop view v; create view v as select region, yr, amount from sales");
    EXPECT_EQ(report.retrieve(), 3);
    EXPECT_EQ(shown(report, {"region", "amount", "amount_1"}), before);
    EXPECT_EQ(report.raised(ZT_EVENT_DB_ERROR), 1);
}

// On a full disk the stash keeps what it held, no file is left beside it, and the source rows stay in memory for the
// next build.
TEST(DynamicCrosstab, SourceRowsThatTheDiskCannotTakeStayInMemory) {
    if (!fixtures::underFileSizeLimit(64 << 10)) return;
    const fixtures::Database db{salesRows};
    const fixtures::TempFolder folder;
    const TemporaryFilesIn temporary{folder.path()};
    fixtures::Report report{yearsByRegion, fixtures::hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    const std::vector<std::string> files = filesIn(folder.path());
    ASSERT_EQ(files.size(), 1u);
    const std::string stash = fixtures::readFile(folder / files[0]);

    db.run("drop table sales");
    db.run(
        "create view sales as with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
        "select 'East' as region, 1995 + i % 2 as yr, 1 as amount from n");
    ASSERT_EQ(report.retrieve(), 1);
    EXPECT_EQ(filesIn(folder.path()), files);
    EXPECT_TRUE(fixtures::readFile(folder / files[0]) == stash) << "the stash has changed";
    ztSetTrans(report, nullptr);
    EXPECT_EQ(report.modify("zentable.crosstab.columns='region' zentable.crosstab.rows='yr'"), "");
    EXPECT_THAT(shown(report, {"yr", "amount"}), ElementsAre("1995|10000", "1996|10000"));
}

// Retrieves with rows, with many and with none, each rebuilt and saved, on a disk that takes every stash and on one
// that cannot take the large ones: the crosstab always sums what the database groups.
TEST(DynamicCrosstab, EveryRebuildSumsWhatTheDatabaseGroups) {
    const bool diskFull = fixtures::underFileSizeLimit(64 << 10);
    const fixtures::Database db{salesRows};
    const fixtures::TempFolder folder;
    const TemporaryFilesIn temporary{folder.path()};
    const std::wstring widePath = savedDefinition(folder, yearsByRegion);
    db.run("alter table sales rename to sales_kept; create view sales as select region, yr, amount from sales_kept");
    // The database cannot grow under the limit either, so the rows come from views, of 20,000 rows at most.
    db.run("create table digit (d integer); insert into digit values (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)");
    const std::string many =
        "select 'R' || ((a.d + b.d) % 7) as region, 1995 + c.d % 2 as yr, d.d as amount "
        "from digit a, digit b, digit c, digit d, (select 1 union all select 2)";
    const std::string grouped = "select region, sum(amount) from sales group by region order by region";
    fixtures::Report report{yearsByRegion, fixtures::hidden};
    for (const std::string& view :
         std::vector<std::string>{"", "select region, yr, amount from sales_kept where 0", many,
                                  "select region, yr, amount from sales_kept where 0",
                                  "select 'South' as region, 1997 as yr, 4 as amount union all select 'East', 1995, 6",
                                  many, "select * from (" + many + ") where region = 'R3'"}) {
        const std::string change = view.empty() ? "" : "drop view if exists sales; create view sales as " + view;
        SCOPED_TRACE(change);
        if (!change.empty()) db.run(change);
        const std::vector<std::string> expected = db.query(grouped);
        ztSetTrans(report, db);
        EXPECT_GE(report.retrieve(), 0) << "the retrieve failed";
        ztSetTrans(report, nullptr);
        if (!expected.empty()) {
            EXPECT_EQ(shown(report, {"region", "grand_sum_amount"}), expected);
        }
        EXPECT_EQ(report.modify("zentable.crosstab.rows='region'"), "");
        EXPECT_EQ(shown(report, {"region", "grand_sum_amount"}), expected);
        if (diskFull) continue;
        EXPECT_EQ(ztSaveData(widePath.c_str(), report), 0);
        fixtures::Report loaded{yearsByRegion, fixtures::hidden};
        EXPECT_EQ(ztLoadData(widePath.c_str(), loaded), 0);
        EXPECT_EQ(shown(loaded, {"region", "grand_sum_amount"}), expected);
    }
}

// Rows of many regions, some differing only in case and some without one, over three years; the amounts are such
// that a sum depends on the order in which it is taken.
struct ManyRegions {
    std::vector<std::optional<std::string>> regions;
    std::vector<int> years;
    std::vector<double> amounts;

    ManyRegions() {
        constexpr double amountCycle[] = {1e300, 1, -1e300, -0.5, 2.25, -7, 0.125};
        for (int i = 0; i < 3000; ++i) {
            const int region = i * 7919 % 700;
            regions.push_back(i % 97 == 0 ? std::nullopt
                                          : std::optional{(region < 350 ? "r" : "R") + std::to_string(region % 350)});
            years.push_back(1995 + i * 31 % 3);
            amounts.push_back(i % 11 == 0 ? i % 13 - 6.0 : amountCycle[i % 7]);
        }
    }

    std::string setup() const {
        std::string sql =
            "create table sales (id integer, region varchar(10), yr integer, amount double);"
            "insert into sales values ";
        for (size_t i = 0; i < regions.size(); ++i) {
            char amount[40];
            std::snprintf(amount, sizeof amount, "%.17g", amounts[i]);
            sql += (i ? ", (" : "(") + std::to_string(i) + ", " + (regions[i] ? "'" + *regions[i] + "'" : "null") +
                   ", " + std::to_string(years[i]) + ", " + amount + ")";
        }
        return sql;
    }
};

// A crosstab of the sales by year, with one row column and one value column of these names.
std::string crosstabOver(const std::string& rowColumn, const std::string& rowType, const std::string& valueColumn,
                         const std::string& values) {
    return "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20) table(" +
           crosstab_test::column(rowColumn, rowType) + crosstab_test::column(valueColumn, "number") +
           " retrieve=\"select region, yr, amount from sales order by id\") " +
           text(valueColumn + "_t", "header", "@yr", 60) + column(rowColumn, 1, 0) + column(valueColumn, 2, 60) +
           "crosstab(band=foreground crosstabonly=yes columns=\"yr\" rows=\"" + rowColumn + "\" values=\"" + values +
           "\")";
}

// The crosstab's rows are made year by year, each year's new regions in the system's text order, the rows without a
// region first (shown as an empty text); the rows of one cell are summed in the order the database gave them, as a
// plain loop over them sums.
TEST(DynamicCrosstab, ManyRegionsComeInTextOrderAndEachCellSumsItsRowsInTheirOrder) {
    const ManyRegions data;
    const fixtures::Database db{data.setup()};
    fixtures::Report report{crosstabOver("region", "char(10)", "amount", "sum(amount for crosstab)"), fixtures::hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 701);

    std::vector<std::string> texts;
    for (int year = 1995; year <= 1997; ++year) {
        std::vector<std::string> ofYear;
        for (size_t i = 0; i < data.regions.size(); ++i) {
            const std::string region = data.regions[i].value_or(null);
            const bool seen =
                std::ranges::find(texts, region) != texts.end() || std::ranges::find(ofYear, region) != ofYear.end();
            if (data.years[i] == year && !seen) ofYear.push_back(region);
        }
        std::ranges::sort(ofYear, [](const std::string& a, const std::string& b) {
            return a == null ? b != null : b != null && lstrcmpA(a.c_str(), b.c_str()) < 0;
        });
        texts.insert(texts.end(), ofYear.begin(), ofYear.end());
    }
    std::map<std::pair<std::string, int>, double> sums;
    for (size_t i = 0; i < data.regions.size(); ++i) {
        sums[{data.regions[i].value_or(null), data.years[i]}] += data.amounts[i];
    }
    const char* yearColumns[] = {"amount", "amount_1", "amount_2"};
    for (int row = 1; row <= report.rowCount(); ++row) {
        const std::string& region = texts[row - 1];
        ASSERT_EQ(report.text(row, "region"), region == null ? "" : region) << row;
        for (int year = 0; year < 3; ++year) {
            const auto sum = sums.find({region, 1995 + year});
            if (sum == sums.end()) {
                EXPECT_EQ(report.text(row, yearColumns[year]), null) << region << " " << 1995 + year;
            } else {
                EXPECT_EQ(report.number(row, yearColumns[year]), sum->second) << region << " " << 1995 + year;
            }
        }
    }
}

// Crosstab rows by a number go from the most negative to the largest, and amounts of the same value share a row.
TEST(DynamicCrosstab, RowsByANumberGoFromTheMostNegativeToTheLargest) {
    const ManyRegions data;
    const fixtures::Database db{data.setup()};
    fixtures::Report report{crosstabOver("amount", "number", "yr", "count(yr for crosstab)"), fixtures::hidden};
    ztSetTrans(report, db);
    std::map<double, std::array<int, 3>> counts;
    for (size_t i = 0; i < data.amounts.size(); ++i) ++counts[data.amounts[i]][data.years[i] - 1995];
    ASSERT_EQ(report.retrieve(), static_cast<LRESULT>(counts.size()));
    const char* yearColumns[] = {"yr", "yr_1", "yr_2"};
    int row = 1;
    for (const auto& [amount, perYear] : counts) {
        EXPECT_EQ(report.number(row, "amount"), amount) << row;
        for (int year = 0; year < 3; ++year) {
            EXPECT_EQ(report.text(row, yearColumns[year]), perYear[year] ? std::to_string(perYear[year]) : null)
                << amount << " " << 1995 + year;
        }
        ++row;
    }
}

TEST(DynamicCrosstab, SourceRowsThatCannotBeStashedStayForModifyAndEverySave) {
    const fixtures::Database db{salesRows};
    const fixtures::TempFolder folder;
    const std::wstring widePath = savedDefinition(folder, yearsByRegion);

    const TemporaryFilesIn temporary{folder / "missing"};
    {
        fixtures::Report report{yearsByRegion, fixtures::hidden};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 3);
        ztSetTrans(report, nullptr);
        EXPECT_EQ(ztSaveData(widePath.c_str(), report), 0);
        EXPECT_EQ(report.modify("zentable.crosstab.columns='region' zentable.crosstab.rows='yr'"), "");
        EXPECT_THAT(shown(report, {"yr", "amount", "amount_1", "amount_2"}),
                    ElementsAre("1995|30|<null>|7", "1996|5|100|3"));
        EXPECT_EQ(ztSaveData(widePath.c_str(), report), 0);
    }
    fixtures::Report loaded{yearsByRegion, fixtures::hidden};
    EXPECT_EQ(ztLoadData(widePath.c_str(), loaded), 0);
    EXPECT_THAT(shown(loaded, {"region", "amount", "amount_1"}),
                ElementsAre("East|30|5", "North|<null>|100", "West|7|3"));
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"sales.ztd"});
}

}  // namespace

namespace {

TEST(DynamicCrosstab, ADropDownReportOfARowColumnRetrievesWithTheCrosstab) {
    const fixtures::Database db{salesRows + regionRows};
    const fixtures::TempFolder folder;
    fixtures::Report report{withRegionList(yearsByRegion, "id=1 name=region ", folder), fixtures::hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(dropDownRows(report, "region"), 2);
}

// The crosstab is made anew at each retrieve; a drop-down that names no display column keeps its style through it.
TEST(DynamicCrosstab, ADropDownReportWithoutADisplayColumnKeepsItsStyle) {
    const fixtures::Database db{salesRows + regionRows};
    const fixtures::TempFolder folder;
    fixtures::Report report{
        withRegionList(yearsByRegion, "id=1 name=region ", folder, "ddzt.name=regions ddzt.datacolumn=code "),
        fixtures::hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.describe("region.edit.style region.ddzt.name region.ddzt.datacolumn region.ddzt.displaycolumn"),
              "ddzt\nregions\ncode\n");
    EXPECT_EQ(dropDownRows(report, "region"), 2);
    EXPECT_EQ(report.text(1, "region"), "East");
}

}  // namespace

namespace {

// The rows of a query over the sales by region, nulls written as the report shows them.
std::vector<std::string> byRegion(const fixtures::Database& db, const std::string& columns) {
    std::vector<std::string> rows;
    for (std::string line : db.query("select " + columns + " from sales group by region order by region")) {
        for (size_t at = line.find("null"); at != std::string::npos; at = line.find("null", at + null.size()))
            line.replace(at, 4, null);
        rows.push_back(line);
    }
    return rows;
}

// In static mode, a field that the crosstab shows once has no further copy, and its heading none either and stands
// over it; the field stands right of the neighbour, or left of it.
void expectOnce(const fixtures::Report& report, const std::string& name, const std::string& neighbour, bool right) {
    ASSERT_EQ(report.modify("zentable.crosstab.staticmode=yes"), "");
    EXPECT_EQ(report.describe(name + "_1.type"), "!");
    EXPECT_EQ(report.describe(name + "_t_1.type"), "!");
    const int x = std::stoi(report.describe(name + ".x"));
    const int other = std::stoi(report.describe(neighbour + ".x"));
    EXPECT_TRUE(right ? x > other : x < other) << name << " at " << x << ", " << neighbour << " at " << other;
    EXPECT_EQ(report.describe(name + "_t.x"), report.describe(name + ".x"));
}

// What stands right of a value column and is shown for each year: a field of each year at level 1, or the subtotal
// of each year over its quarters.
struct Layout {
    const char* columns;
    std::string bands;
    std::string select;
    std::string headings;  // over the value column and the field of each year
    std::string field;     // of each year, at 180
    std::vector<const char*> shown;
    std::string cells;  // from the database, as `shown`
    const char* lastYear;
};

const Layout layouts[] = {
    {"yr",
     "header(height=20) ",
     "region, yr, amount",
     text("region_t", "header", "Region", 0) + text("amount_t", "header", "@yr", 60) +
         text("in_1996_t", "header", "In 1996", 180),
     "name=in_1996 expression=\"crosstabsum(1, 1, ~\"1996~\")\"",
     {"region", "amount", "amount_1", "in_1996", "in_1996_1"},
     "region, sum(case when yr = 1995 then amount end), sum(case when yr = 1996 then amount end), "
     "coalesce(sum(case when yr = 1996 then amount end), 0), coalesce(sum(case when yr = 1996 then amount end), 0)",
     "in_1996_1"},
    {"yr, qtr",
     "header(height=20) header[2](height=18) header[3](height=18) ",
     "region, yr, qtr, amount",
     text("year_t", "header[2]", "@yr", 60) + text("amount_t", "header[3]", "@qtr", 60) +
         text("year_total_t", "header[3]", "Year", 180),
     "name=year_total expression=\"crosstabsum(1, 2, ~\"@yr~\")\"",
     {"region", "amount", "amount_1", "amount_2", "amount_3", "year_total", "year_total_1"},
     "region, sum(case when yr = 1995 and qtr = 'Q1' then amount end), "
     "sum(case when yr = 1995 and qtr = 'Q2' then amount end), sum(case when yr = 1996 and qtr = 'Q1' then amount "
     "end), "
     "sum(case when yr = 1996 and qtr = 'Q2' then amount end), coalesce(sum(case when yr = 1995 then amount end), 0), "
     "coalesce(sum(case when yr = 1996 then amount end), 0)",
     "year_total_1"},
};

// Between the value column and a field shown for each year stands a field that the crosstab shows once: the row's
// total, or a field of the row alone. It keeps its one column and its one heading, the total after the last year,
// the row's field before the first.
TEST(DynamicCrosstab, AFieldBetweenTheValueAndAFieldOfEachYearStaysOnce) {
    struct Case {
        const char* name;
        const char* expression;
        const char* cell;
        bool afterTheYears;
    };
    for (const Layout& layout : layouts) {
        for (const Case& c : {Case{"total", "crosstabsum(1)", "sum(amount)", true},
                              Case{"code", "upper(region)", "upper(region)", false}}) {
            SCOPED_TRACE(std::string{layout.columns} + ": " + c.name);
            const std::string name = c.name;
            const std::string definition =
                "zentable(units=1 processing=4 crosstab.dynamic=yes) " + layout.bands + "detail(height=20) table(" +
                crosstab_test::column("region", "char(10)") + crosstab_test::column("amount", "number") +
                " retrieve=\"select " + layout.select + " from sales\" sort=\"region A\") " + layout.headings +
                text(name + "_t", "header", "Once", 120) + column("region", 1, 0) + column("amount", 2, 60) +
                "compute(band=detail name=" + name + " expression=\"" + c.expression +
                "\" x='120' y='2' width='55' height='16') compute(band=detail " + layout.field +
                " x='180' y='2' width='55' height='16') crosstab(band=foreground crosstabonly=yes columns=\"" +
                layout.columns + "\" rows=\"region\" values=\"sum(amount for crosstab)\")";
            SalesReport sales{definition};
            fixtures::Report& report = sales.report;
            ASSERT_EQ(report.retrieve(), 3);

            std::vector<const char*> columns = layout.shown;
            columns.push_back(c.name);
            EXPECT_EQ(shown(report, columns), byRegion(sales.db, layout.cells + ", " + c.cell));

            expectOnce(report, name, c.afterTheYears ? layout.lastYear : "amount", c.afterTheYears);
            int once = 0;
            for (const auto part : std::views::split(report.describe("zentable.objects"), '\t')) {
                const std::string object{part.begin(), part.end()};
                once += report.describe(object + ".band") == "header" && report.describe(object + ".text") == "Once";
            }
            EXPECT_EQ(once, 1);
        }
    }
}

}  // namespace

namespace {

// A year's subtotal among the quarters' fields and its count right of them stand after each year; the row's total
// between the two stands once, after the last year.
TEST(DynamicCrosstab, ATotalBetweenTwoSubtotalsOfTheYearStaysOnce) {
    const std::string definition =
        "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) header[2](height=18) "
        "header[3](height=18) detail(height=20) table(" +
        crosstab_test::column("region", "char(10)") + crosstab_test::column("amount", "number") +
        " retrieve=\"select region, yr, qtr, amount from sales\" sort=\"region A\") " +
        text("year_t", "header[2]", "@yr", 60) + text("amount_t", "header[3]", "@qtr", 60) +
        text("total_t", "header[3]", "Total", 240) + column("region", 1, 0) + column("amount", 2, 60) +
        "compute(band=detail name=year_sum expression=\"crosstabsum(1, 2, ~\"@yr~\")\" x='120' y='2' width='55' "
        "height='16') "
        "compute(band=detail name=half expression=\"amount / 2\" x='180' y='2' width='55' height='16') "
        "compute(band=detail name=total expression=\"crosstabsum(1)\" x='240' y='2' width='55' height='16') "
        "compute(band=detail name=year_count expression=\"crosstabcount(1, 2, ~\"@yr~\")\" x='300' y='2' "
        "width='55' height='16') "
        "crosstab(band=foreground crosstabonly=yes columns=\"yr, qtr\" rows=\"region\" values=\"sum(amount for "
        "crosstab)\")";
    SalesReport sales{definition};
    fixtures::Report& report = sales.report;
    ASSERT_EQ(report.retrieve(), 3);

    std::string cells = "region";
    for (const char* year : {"1995", "1996"}) {
        cells += std::string{", coalesce(sum(case when yr = "} + year + " then amount end), 0)";
        cells += std::string{", count(distinct case when yr = "} + year + " then qtr end)";
    }
    EXPECT_EQ(shown(report, {"region", "year_sum", "year_count", "year_sum_1", "year_count_1", "total"}),
              byRegion(sales.db, cells + ", sum(amount)"));

    expectOnce(report, "total", "year_count_1", true);
}

}  // namespace
namespace {

// Outside the repeated fields, too, a field shown once goes by its kind: the row's total designed left of the years
// stands after the last of them, and a field of the row alone designed right of everything stands before the first,
// each with its heading; the moved fields and the years follow one another one pixel apart.
TEST(DynamicCrosstab, AFieldOutsideTheYearsGoesWhereItsKindGoes) {
    const std::string definition =
        "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20) table(" +
        crosstab_test::column("region", "char(10)") + crosstab_test::column("amount", "number") +
        " retrieve=\"select region, yr, amount from sales\" sort=\"region A\") " +
        text("region_t", "header", "Region", 0) + text("total_t", "header", "Total", 60) +
        text("amount_t", "header", "@yr", 120) + text("code_t", "header", "Code", 180) + column("region", 1, 0) +
        "compute(band=detail name=total expression=\"crosstabsum(1)\" x='60' y='2' width='55' height='16') " +
        column("amount", 2, 120) +
        "compute(band=detail name=code expression=\"upper(region)\" x='180' y='2' width='55' height='16') "
        "crosstab(band=foreground crosstabonly=yes columns=\"yr\" rows=\"region\" values=\"sum(amount for crosstab)\")";
    SalesReport sales{definition};
    fixtures::Report& report = sales.report;
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(shown(report, {"region", "code", "amount", "amount_1", "total"}),
              byRegion(sales.db,
                       "region, upper(region), sum(case when yr = 1995 then amount end), "
                       "sum(case when yr = 1996 then amount end), sum(amount)"));
    ASSERT_EQ(report.modify("zentable.crosstab.staticmode=yes"), "");
    const auto x = [&](const std::string& name) { return std::stoi(report.describe(name + ".x")); };
    // The years stand as the grid places its columns, and so do the fields that moved.
    const int pitch = x("amount_1") - x("amount");
    EXPECT_GT(pitch, 55);
    const std::vector<std::string> order{"code", "amount", "amount_1", "total"};
    for (size_t k = 1; k < order.size(); ++k) EXPECT_EQ(x(order[k]), x(order[k - 1]) + pitch) << order[k];
    EXPECT_GE(x("code"), x("region") + 55);
    for (const auto& [heading, field] :
         std::initializer_list<std::pair<std::string, std::string>>{{"region_t", "region"},
                                                                    {"code_t", "code"},
                                                                    {"amount_t", "amount"},
                                                                    {"amount_1_t", "amount_1"},
                                                                    {"total_t", "total"}})
        EXPECT_EQ(x(heading), x(field)) << heading;
}

}  // namespace
namespace {

// The subtotal of each year is shown where the year closes, wherever the design puts it: designed left of the
// quarters it still follows each year's quarters, and sums that year.
TEST(DynamicCrosstab, ASubtotalDesignedLeftOfTheQuartersFollowsEachYear) {
    const std::string definition =
        "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) header[2](height=18) "
        "header[3](height=18) detail(height=20) table(" +
        crosstab_test::column("region", "char(10)") + crosstab_test::column("amount", "number") +
        " retrieve=\"select region, yr, qtr, amount from sales\" sort=\"region A\") " +
        text("year_t", "header[2]", "@yr", 120) + text("amount_t", "header[3]", "@qtr", 120) +
        text("year_total_t", "header[3]", "Year", 60) + column("region", 1, 0) +
        "compute(band=detail name=year_total expression=\"crosstabsum(1, 2, ~\"@yr~\")\" x='60' y='2' width='55' "
        "height='16') " +
        column("amount", 2, 120) +
        "compute(band=detail name=total expression=\"crosstabsum(1)\" x='180' y='2' width='55' height='16') "
        "crosstab(band=foreground crosstabonly=yes columns=\"yr, qtr\" rows=\"region\" values=\"sum(amount for "
        "crosstab)\")";
    SalesReport sales{definition};
    fixtures::Report& report = sales.report;
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(shown(report, {"region", "year_total", "year_total_1"}),
              byRegion(sales.db,
                       "region, coalesce(sum(case when yr = 1995 then amount end), 0), "
                       "coalesce(sum(case when yr = 1996 then amount end), 0)"));
    ASSERT_EQ(report.modify("zentable.crosstab.staticmode=yes"), "");
    const auto x = [&](const std::string& name) { return std::stoi(report.describe(name + ".x")); };
    EXPECT_GT(x("year_total"), x("amount_1"));
    EXPECT_LT(x("year_total"), x("amount_2"));
}

}  // namespace
