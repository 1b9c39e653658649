// A dynamic crosstab built anew by each retrieve, checked against what the database itself says: its cells and
// totals, the names of what it generates, the texts and colours of the copies, and the header data it keeps.
#include <zentable/connection.h>
#include <zentable/crosstab.h>
#include <zentable/events.h>
#include <zentable/items.h>

#include <cmath>
#include <map>
#include <set>

#include "crosstab.h"
#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"

using namespace crosstab_test;
using fixtures::Dbms;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const std::string citySales =
    "create table sales (region varchar(10), city varchar(10), yr integer, qtr varchar(2), amount integer);"
    "insert into sales values ('East', 'Boston', 1995, 'Q1', 10), ('East', 'Boston', 1995, 'Q2', 20),"
    "('East', 'Albany', 1996, 'Q1', 5), ('East', 'Albany', 1995, 'Q1', 1), ('West', 'Reno', 1995, 'Q1', 7),"
    "('West', 'Reno', 1996, 'Q2', 3), ('North', 'Fargo', 1996, 'Q1', 100)";

// Years over quarters, cities within regions, a sum and a maximum, and a summary band for the generator's totals.
const std::string citySalesReport =
    "zentable(units=1) header(height=20) detail(height=20) summary(height=20) table(" + column("region", "char(10)") +
    column("city", "char(10)") + column("yr", "long") + column("qtr", "char(2)") + column("amount", "number") +
    " retrieve=\"select region, city, yr, qtr, amount from sales\") " + cell(1) + cell(2) + cell(3) + cell(4) +
    cell(5) + "text(band=header name=t text='Sales' x='0' y='2' width='50' height='16') " +
    "crosstab(band=foreground columns=\"yr, qtr\" rows=\"region, city\" "
    "values=\"sum(amount for crosstab), max(amount for crosstab)\")";

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The definition of the crosstab that the generator makes of a report, as a host saves it.
std::string generated(ZtInstance* source, bool fixed) {
    ZtInstance* made = nullptr;
    const HWND window = fixed ? ztCrosstabDef(source, &made) : ztCrosstabDefDynamic(source, &made);
    EXPECT_NE(window, nullptr);
    if (!window) return "";
    char* text = ztDescribe(window, "zentable.syntax");
    std::string syntax = text;
    ztStgFree(window, text);
    DestroyWindow(window);
    return syntax;
}

// The dynamic crosstab that the generator makes of the sales report, on the database of the test.
class GeneratedCrosstab : public testing::TestWithParam<Dbms> {
protected:
    GeneratedCrosstab() {
        crosstab.emplace(generated(sourceInstance, false), fixtures::ReportOptions{.width = 1200, .height = 300});
        ztSetTrans(*crosstab, db);
    }

    // The distinct years and quarters, in the order of the value groups.
    std::vector<std::pair<std::string, std::string>> groups() const {
        std::vector<std::pair<std::string, std::string>> found;
        for (const std::string& line : db.query("select distinct yr, qtr from sales order by yr, qtr")) {
            const auto parts = split(line, '|');
            found.emplace_back(parts[0], parts[1]);
        }
        return found;
    }

    // The crosstab row of a region and city; 0 when there is none.
    int rowOf(const std::string& region, const std::string& city) const {
        for (int row = 1; row <= crosstab->rowCount(); ++row) {
            if (crosstab->text(row, 1) == region && crosstab->text(row, 2) == city) return row;
        }
        return 0;
    }

    // Every cell, subtotal and grand total against the database's GROUP BY; the numbers of cells with data agree too.
    void expectTheDatabasesFigures() const {
        const auto groupList = groups();
        int cells = 0;
        for (const std::string& line : db.query(
                 "select region, city, yr, qtr, sum(amount), max(amount) from sales group by region, city, yr, qtr")) {
            const auto v = split(line, '|');
            const int row = rowOf(v[0], v[1]);
            ASSERT_GT(row, 0) << line;
            const auto group = std::ranges::find(groupList, std::pair{v[2], v[3]}) - groupList.begin();
            EXPECT_EQ(crosstab->number(row, 3 + 2 * static_cast<int>(group)), std::stod(v[4])) << line;
            EXPECT_EQ(crosstab->number(row, 4 + 2 * static_cast<int>(group)), std::stod(v[5])) << line;
            cells += 2;
        }
        int filled = 0;
        for (int row = 1; row <= crosstab->rowCount(); ++row) {
            for (int c = 3; c < 3 + 2 * static_cast<int>(groupList.size()); ++c)
                filled += !std::isnan(crosstab->number(row, c));
        }
        EXPECT_EQ(filled, cells);

        const auto years = db.query("select distinct yr from sales order by yr");
        for (const std::string& line :
             db.query("select region, city, yr, sum(amount), max(amount) from sales group by region, city, yr")) {
            const auto v = split(line, '|');
            const int row = rowOf(v[0], v[1]);
            const auto year = std::ranges::find(years, v[2]) - years.begin();
            const std::string suffix = year == 0 ? "" : "_" + std::to_string(year);
            EXPECT_EQ(crosstab->number(row, ("sum_amount" + suffix).c_str()), std::stod(v[3])) << line;
            EXPECT_EQ(crosstab->number(row, ("max_amount" + suffix).c_str()), std::stod(v[4])) << line;
        }
        for (const std::string& line :
             db.query("select region, city, sum(amount), max(amount) from sales group by region, city")) {
            const auto v = split(line, '|');
            const int row = rowOf(v[0], v[1]);
            EXPECT_EQ(crosstab->number(row, "grand_sum_amount"), std::stod(v[2])) << line;
            EXPECT_EQ(crosstab->number(row, "grand_max_amount"), std::stod(v[3])) << line;
        }
    }

    // The computed fields of the summary band, by their expressions, with their values; in static mode, which
    // describes the generated report itself.
    std::map<std::string, std::string> summary() const {
        std::map<std::string, std::string> found;
        for (const std::string& name : split(crosstab->describe("zentable.objects"), '\t')) {
            if (crosstab->describe(name + ".band") != "summary" || crosstab->describe(name + ".type") != "compute")
                continue;
            found[crosstab->describe(name + ".expression")] = crosstab->text(1, name.c_str());
        }
        return found;
    }

    std::string total(const std::string& sql) const { return db.query(sql).at(0); }

    const fixtures::Database db{GetParam(), citySales};
    ZtInstance* sourceInstance = fixtures::compileReport(citySalesReport);
    fixtures::Report source{sourceInstance, fixtures::hidden};
    std::optional<fixtures::Report> crosstab;
};

TEST_P(GeneratedCrosstab, EveryCellSubtotalAndGrandTotalIsTheDatabasesOnEachRetrieve) {
    ASSERT_EQ(crosstab->retrieve(), 4);
    expectTheDatabasesFigures();
    db.run("insert into sales values ('South', 'Austin', 1997, 'Q1', 4), ('East', 'Boston', 1996, 'Q2', 2)");
    ASSERT_EQ(crosstab->retrieve(), 5);
    expectTheDatabasesFigures();
}

// The totals of the summary band name computed fields of the generated report, which exist only once it is made.
TEST_P(GeneratedCrosstab, TheSummaryBandTotalsTheGeneratedFields) {
    for (int retrieve = 0; retrieve < 2; ++retrieve) {
        ASSERT_EQ(crosstab->retrieve(), 4);
        ASSERT_EQ(crosstab->modify("zentable.crosstab.staticmode=yes"), "");
        const auto summed = summary();
        const auto totals = [&](const std::string& expression) {
            const auto found = summed.find(expression);
            return found == summed.end() ? "<none>" : found->second;
        };
        EXPECT_EQ(totals("sum(grand_sum_amount for all )"), total("select sum(amount) from sales"));
        EXPECT_EQ(totals("max(grand_max_amount for all )"), total("select max(amount) from sales"));
        EXPECT_EQ(totals("sum(sum_amount for all )"), total("select sum(amount) from sales where yr = 1995"));
        EXPECT_EQ(totals("sum(sum_amount_1 for all )"), total("select sum(amount) from sales where yr = 1996"));
        EXPECT_EQ(totals("max(max_amount_1 for all )"), total("select max(amount) from sales where yr = 1996"));
        EXPECT_EQ(totals("sum(amount for all )"),
                  total("select sum(amount) from sales where yr = 1995 and qtr = 'Q1'"));
        for (const auto& [expression, value] : summed) EXPECT_NE(value, null) << expression;
        ASSERT_EQ(crosstab->modify("zentable.crosstab.staticmode=no"), "");
    }
}

// A region's trailer totals computed fields of the generated report too, whichever of them the copying reaches first;
// the written definition then loads again and retrieves the same rows.
TEST_P(GeneratedCrosstab, TheGroupTrailersTotalTheGeneratedFields) {
    ASSERT_EQ(crosstab->retrieve(), 4);
    ASSERT_EQ(crosstab->modify("zentable.crosstab.staticmode=yes"), "");
    std::map<std::string, std::string> trailer;
    for (const std::string& name : split(crosstab->describe("zentable.objects"), '\t')) {
        if (crosstab->describe(name + ".band") == "trailer.1" && crosstab->describe(name + ".type") == "compute")
            trailer[crosstab->describe(name + ".expression")] = crosstab->text(1, name.c_str());  // East
    }
    const std::string east = " from sales where region = 'East'";
    for (const auto& [expression, sql] : std::initializer_list<std::pair<std::string, std::string>>{
             {"sum(amount for group 1)", "select sum(amount)" + east + " and yr = 1995 and qtr = 'Q1'"},
             {"sum(sum_amount for group 1)", "select sum(amount)" + east + " and yr = 1995"},
             {"sum(sum_amount_1 for group 1)", "select sum(amount)" + east + " and yr = 1996"},
             {"max(max_amount for group 1)", "select max(amount)" + east + " and yr = 1995"},
             {"max(max_amount_1 for group 1)", "select max(amount)" + east + " and yr = 1996"},
             {"sum(grand_sum_amount for group 1)", "select sum(amount)" + east},
             {"max(grand_max_amount for group 1)", "select max(amount)" + east}}) {
        const auto found = trailer.find(expression);
        EXPECT_EQ(found == trailer.end() ? "<none>" : found->second, total(sql)) << expression;
    }

    const std::vector<std::string> rows = rowsOf(*crosstab);
    fixtures::Report reloaded{crosstab->describe("zentable.syntax"), fixtures::hidden};
    ztSetTrans(reloaded, db);
    ASSERT_EQ(reloaded.retrieve(), 4);
    EXPECT_EQ(rowsOf(reloaded), rows);
}

// The header of a value column reads in every group as its template does: its words are not names to follow.
TEST_P(GeneratedCrosstab, EveryGroupsHeadersReadAsTheirTemplates) {
    ASSERT_EQ(crosstab->retrieve(), 4);
    ASSERT_EQ(crosstab->modify("zentable.crosstab.staticmode=yes"), "");
    std::map<std::string, int> headers;
    for (const std::string& name : split(crosstab->describe("zentable.objects"), '\t')) {
        if (crosstab->describe(name + ".band") == "header[4]") ++headers[crosstab->describe(name + ".text")];
    }
    EXPECT_EQ(headers["Sum Of Amount"], 4);
    EXPECT_EQ(headers["Max Of Amount"], 4);
}

// Every object and table column has a name of its own, of at most 40 characters, by which a host reaches it.
TEST_P(GeneratedCrosstab, EveryNameIsUniqueShortAndReachesItsObject) {
    ASSERT_EQ(crosstab->retrieve(), 4);
    ASSERT_EQ(crosstab->retrieve(), 4);
    ASSERT_EQ(crosstab->modify("zentable.crosstab.staticmode=yes"), "");
    std::set<std::string> names;
    for (const std::string& name : split(crosstab->describe("zentable.objects"), '\t')) {
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_LE(name.size(), 40u) << name;
        if (crosstab->describe(name + ".type") != "column") continue;
        const int id = std::stoi(crosstab->describe(name + ".id"));
        EXPECT_EQ(crosstab->columnNumber(name.c_str()), id) << name;
        EXPECT_EQ(crosstab->describe("#" + std::to_string(id) + ".name"), name);
    }
    const int columns = std::stoi(crosstab->describe("zentable.column.count"));
    EXPECT_EQ(columns, 2 + 2 * 4);
    std::set<std::string> columnNames;
    for (int c = 1; c <= columns; ++c) {
        const std::string name = crosstab->describe("#" + std::to_string(c) + ".name");
        EXPECT_TRUE(columnNames.insert(name).second) << name;
        EXPECT_EQ(crosstab->columnNumber(name.c_str()), c) << name;
    }
}

// The generated report carries the header values of its columns, as a static crosstab does, and keeps them in
// static mode, where it retrieves again as it did.
TEST_P(GeneratedCrosstab, TheHeaderDataOfTheColumnsStaysWithTheReportInStaticMode) {
    ASSERT_EQ(crosstab->retrieve(), 4);
    ASSERT_EQ(crosstab->modify("zentable.crosstab.staticmode=yes"), "");
    EXPECT_EQ(crosstab->describe("zentable.table.crosstabdata(0)"), "Q1\tQ1\tQ2\tQ2\tQ1\tQ1\tQ2\tQ2");
    EXPECT_EQ(crosstab->describe("zentable.table.crosstabdata(1)"), "1995 4\t1996 4");
    const std::vector<std::string> before = rowsOf(*crosstab);
    fixtures::pumpMessages();
    const fixtures::Canvas picture{*crosstab};
    ASSERT_EQ(crosstab->retrieve(), 4);
    EXPECT_EQ(rowsOf(*crosstab), before);
    fixtures::pumpMessages();
    EXPECT_TRUE(fixtures::Canvas{*crosstab} == picture);
    expectTheDatabasesFigures();
}

INSTANTIATE_TEST_SUITE_P(Databases, GeneratedCrosstab, fixtures::everyDbms());

}  // namespace

namespace {

std::string text(const std::string& name, const std::string& band, const std::string& value, int x) {
    return "text(band=" + band + " name=" + name + " text=\"" + value + "\" x='" + std::to_string(x) +
           "' y='2' width='55' height='16') ";
}

// The value is painted red where it is above 15, by a rule that reads the value column.
const std::string redAbove15 =
    "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20) table(" +
    column("region", "char(10)") + column("amount", "number") +
    " retrieve=\"select region, yr, amount from sales\" sort=\"region A\") " + text("region_t", "header", "Region", 0) +
    text("amount_t", "header", "Sales @yr", 60) +
    "column(band=detail id=1 name=region x='0' y='2' width='55' height='16') "
    "column(band=detail id=2 name=amount x='60' y='2' width='55' height='16' color=\"0~tif(amount > 15, 255, 0)\") "
    "crosstab(band=foreground crosstabonly=yes columns=\"yr\" rows=\"region\" values=\"sum(amount for crosstab)\")";

// Whether the cell of a row (from 1) and a value column of a year (from 0) shows red.
bool red(const fixtures::Canvas& canvas, int row, int year) {
    const int left = 60 + 56 * year;
    return canvas.count(RGB(255, 0, 0), RECT{left, 20 * row, left + 55, 20 * row + 20}) > 0;
}

// East 30 and 5, North only 100 in 1996, West 7 and 3.
TEST(CrosstabCopies, EachCopyOfAColourRuleReadsItsOwnColumn) {
    const fixtures::Database db{salesRows};
    fixtures::Report report{redAbove15, {.width = 300, .height = 100}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    fixtures::pumpMessages();
    const fixtures::Canvas canvas{report};
    canvas.save("crosstab_colour_rule");
    EXPECT_TRUE(red(canvas, 1, 0));   // East 1995: 30
    EXPECT_FALSE(red(canvas, 1, 1));  // East 1996: 5
    EXPECT_TRUE(red(canvas, 2, 1));   // North 1996: 100
    EXPECT_FALSE(red(canvas, 3, 0));
    EXPECT_FALSE(red(canvas, 3, 1));

    // A changed rule reaches every copy, each reading its own column again.
    EXPECT_EQ(report.modify("amount.color=\"0~tif(amount > 6, 255, 0)\""), "");
    fixtures::pumpMessages();
    const fixtures::Canvas changed{report};
    EXPECT_TRUE(red(changed, 1, 0));
    EXPECT_FALSE(red(changed, 1, 1));
    EXPECT_TRUE(red(changed, 2, 1));
    EXPECT_TRUE(red(changed, 3, 0));   // West 1995: 7
    EXPECT_FALSE(red(changed, 3, 1));  // West 1996: 3
}

TEST(CrosstabCopies, ACopyShowsItsOwnTextInDescribeAndInTheWrittenDefinition) {
    const fixtures::Database db{salesRows};
    fixtures::Report report{redAbove15, fixtures::hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    ASSERT_EQ(report.modify("zentable.crosstab.staticmode=yes"), "");
    EXPECT_EQ(report.describe("amount_t.text"), "Sales 1995");
    EXPECT_EQ(report.describe("amount_1_t.text"), "Sales 1996");
    EXPECT_EQ(report.describe("amount_1.color"), "\"0\tif(amount_1 > 15, 255, 0)\"");
    const std::string syntax = report.describe("zentable.syntax");
    EXPECT_NE(syntax.find("Sales 1996"), std::string::npos);
    EXPECT_EQ(syntax.find("@yr"), std::string::npos);
}

// A design column of 38 characters: its groups 1 to 9 take the 40 characters of "name_9", group 10 is "col_10".
TEST(CrosstabCopies, NamesOfLongTemplatesStayWithinFortyCharacters) {
    const std::string name = "amount" + std::string(32, 'x');
    std::string years = "create table years (region varchar(10), yr integer, amount integer);";
    for (int year = 1990; year <= 2000; ++year)
        years +=
            "insert into years values ('East', " + std::to_string(year) + ", " + std::to_string(year - 1989) + ");";
    const fixtures::Database db{years};
    fixtures::Report report{
        "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20) table(" +
            column("region", "char(10)") + column(name, "number") + " retrieve=\"select region, yr, amount as " + name +
            " from years\") " + text("region_t", "header", "Region", 0) + text(name + "_t", "header", "@yr", 60) +
            "column(band=detail id=1 name=region x='0' y='2' width='55' height='16') "
            "column(band=detail id=2 name=" +
            name +
            " x='60' y='2' width='55' height='16') "
            "crosstab(band=foreground crosstabonly=yes columns=\"yr\" rows=\"region\" values=\"sum(" +
            name + " for crosstab)\")",
        fixtures::hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    ASSERT_EQ(report.modify("zentable.crosstab.staticmode=yes"), "");
    EXPECT_EQ(report.describe("#11.name"), name + "_9");
    EXPECT_EQ(report.describe("#12.name"), "col_10");
    EXPECT_EQ(report.text(1, (name + "_9").c_str()), "10");
    EXPECT_EQ(report.text(1, "col_10"), "11");
    std::set<std::string> names;
    for (const std::string& object : split(report.describe("zentable.objects"), '\t')) {
        EXPECT_TRUE(names.insert(object).second) << object;
        EXPECT_LE(object.size(), 40u) << object;
    }
    EXPECT_EQ(names.size(), 2u + 2u * 11u);
}

}  // namespace

namespace {

// The messages that a host asked for, as they come.
std::vector<std::string> listen(fixtures::Report& report) {
    EXPECT_EQ(ztSetEventFlags(report, 1u << 13, 0), ZT_OK);
    return {};
}

const std::vector<std::string> columnsOnly{"Calculating crosstab columns."};
const std::vector<std::string> staticRebuild{"Calculating crosstab columns.", "Calculating crosstab rows.",
                                             "Populating crosstab."};
const std::vector<std::string> dynamicRebuild{"Calculating crosstab columns.", "Calculating crosstab rows.",
                                              "Populating crosstab.", "Building crosstab."};

TEST(CrosstabProgress, EachPathTellsTheHostItsStepsInOrder) {
    const fixtures::Database db{citySales};
    std::vector<std::string> texts;
    const auto record = [&](const ZtNotifyArgs& arguments) {
        texts.push_back(fixtures::textArgument(arguments, 0));
        return 0;
    };
    ZtInstance* sourceInstance = fixtures::compileReport(citySalesReport);
    fixtures::Report source{sourceInstance, fixtures::hidden};
    source.on(ZT_EVENT_MESSAGE_TEXT, record);
    listen(source);
    ztSetTrans(source, db);
    ASSERT_EQ(source.retrieve(), 7);

    // The static definition first: the dynamic one makes the report's crosstab dynamic.
    fixtures::Report fixed{generated(sourceInstance, true), fixtures::hidden};
    EXPECT_EQ(texts, columnsOnly);
    texts.clear();
    fixtures::Report dynamic{generated(sourceInstance, false), fixtures::hidden};
    EXPECT_THAT(texts, IsEmpty());

    for (auto [report, expected] : {std::pair{&fixed, &staticRebuild}, std::pair{&dynamic, &dynamicRebuild}}) {
        texts.clear();
        report->on(ZT_EVENT_MESSAGE_TEXT, record);
        listen(*report);
        ztSetTrans(*report, db);
        ASSERT_EQ(report->retrieve(), 4);
        EXPECT_EQ(texts, *expected);
    }

    // A Modify that builds the crosstab anew reads the rows it kept before it builds.
    texts.clear();
    EXPECT_EQ(dynamic.modify("zentable.crosstab.rows='region'"), "");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Reading data.");
    EXPECT_EQ(std::vector(texts.begin() + 1, texts.end()), dynamicRebuild);
}

}  // namespace

namespace {

// A crosstab report whose definition object lacks its lists is an ordinary report that shows its source rows.
TEST(CrosstabRebuild, ACrosstabWithoutItsListsIsPassedOverSilently) {
    const fixtures::Database db{salesRows};
    fixtures::MessageBoxes boxes;
    fixtures::Report report{"zentable(units=1 processing=4) detail(height=20) table(" + column("region", "char(10)") +
                                column("amount", "number") + " retrieve=\"select region, amount from sales\") " +
                                cell(1) + cell(2) + "crosstab(band=foreground crosstabonly=yes)",
                            {.style = 0}};
    ztSetTrans(report, db);
    report.retrieve();
    EXPECT_THAT(boxes.texts, IsEmpty());
}

// A span of the header data is any real number in text; "1.0" spans one column.
TEST(CrosstabRebuild, HeaderDataSpansAreRealNumbers) {
    const fixtures::Database db{salesRows};
    fixtures::MessageBoxes boxes;
    std::string values;
    for (const char* name : {"amount", "amount_1", "amount_2", "amount_3"}) values += column(name, "number");
    for (const char* spans : {"1995 2.0\t1996 2", "1995 2\t1996 +2.00"}) {
        fixtures::Report report{
            staticCrosstab(column("region", "char(10)"), values,
                           std::string{"crosstabdata=\"Q1\tQ2\tQ1\tQ2\" crosstabdata(1)=\""} + spans + "\"",
                           "select region, yr, qtr, amount from sales", "yr, qtr", "region", "sum(amount for crosstab)",
                           5),
            {.style = 0}};
        ztSetTrans(report, db);
        EXPECT_EQ(report.retrieve(), 3) << spans;
        EXPECT_THAT(rowsOf(report), testing::UnorderedElementsAre("East|10|20|5|<null>", "West|7|<null>|<null>|3",
                                                                  "North|<null>|<null>|100|<null>"))
            << spans;
    }
    EXPECT_THAT(boxes.texts, IsEmpty());
}

// A rebuild through Modify leaves nothing of the old table: no filtered rows of the columns before.
TEST(CrosstabRebuild, ARebuildLeavesNoRowsOfTheOldTableInAnyBuffer) {
    const fixtures::Database db{salesRows};
    fixtures::Report report{redAbove15, fixtures::hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    // West's 7 and North's missing 1995 are filtered out; the rebuilt columns of East pass.
    ASSERT_EQ(report.filter("amount <> 7"), 2);
    ASSERT_EQ(report.send(ZTM_FILTEREDCOUNT), 2);
    ztSetTrans(report, nullptr);

    EXPECT_EQ(report.modify("zentable.crosstab.columns='region' zentable.crosstab.rows='yr'"), "");
    EXPECT_EQ(report.send(ZTM_FILTEREDCOUNT), 0);
    EXPECT_EQ(report.rowCount(), 2);
}

}  // namespace
