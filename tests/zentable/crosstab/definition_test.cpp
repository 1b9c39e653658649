#include <zentable/connection.h>
#include <zentable/crosstab.h>
#include <zentable/items.h>

#include "crosstab.h"

#include <optional>

using namespace crosstab_test;
using testing::ElementsAre;

namespace {

const std::string salesReport =
    "zentable(units=1) header(height=20) detail(height=20) table(" + column("region", "char(10)") +
    column("yr", "long") + column("qtr", "char(2)") + column("amount", "number") +
    " retrieve=\"select region, yr, qtr, amount from sales\") " + cell(1) + cell(2) + cell(3) + cell(4) +
    "text(band=header name=t text='Sales' x='0' y='2' width='50' height='16') ";

std::string withCrosstab(const std::string& columns, const std::string& values = "sum(amount for crosstab)") {
    return salesReport + "crosstab(band=foreground columns=\"" + columns + "\" rows=\"region\" values=\"" + values +
           "\")";
}

// A crosstab made of a report of the definition, with the database. A static one is made after a retrieve of the
// report that must give `sourceRows`; a dynamic one needs no rows, and has none until it retrieves.
struct MadeCrosstab {
    MadeCrosstab(const fixtures::Database& db, const std::string& definition, std::optional<int> sourceRows)
        : sourceInstance{fixtures::compileReport(definition)} {
        if (sourceRows) {
            ztSetTrans(source, db);
            EXPECT_EQ(source.retrieve(), *sourceRows);
        }
        crosstab =
            sourceRows ? ztCrosstabDef(sourceInstance, &instance) : ztCrosstabDefDynamic(sourceInstance, &instance);
        EXPECT_NE(crosstab, nullptr);
        ztSetTrans(crosstab, db);
    }
    ~MadeCrosstab() { DestroyWindow(crosstab); }

    ZtInstance* sourceInstance;
    fixtures::Report source{sourceInstance, fixtures::hidden};
    ZtInstance* instance = nullptr;
    HWND crosstab = nullptr;
};

struct StaticCrosstab : MadeCrosstab {
    StaticCrosstab(const fixtures::Database& db, const std::string& definition, int sourceRows)
        : MadeCrosstab{db, definition, sourceRows} {}
};

struct DynamicCrosstab : MadeCrosstab {
    DynamicCrosstab(const fixtures::Database& db, const std::string& definition)
        : MadeCrosstab{db, definition, std::nullopt} {}
};

std::string item(HWND window, int row, const char* column) {
    const int16_t number = ztGetColumnNumber(window, column);
    if (number <= 0) return "<none>";
    char text[100] = "";
    const int16_t result = ztGetItemString(window, row, number, text, sizeof text, ZT_BUFFER_PRIMARY, 0);
    return result < 0 ? null : text;
}

std::string describe(HWND window, const std::string& property) { return ztDescribe(window, property.c_str()); }

// The names of the objects of a band, in the report's order.
std::vector<std::string> objectsOf(HWND window, const std::string& band) {
    std::vector<std::string> found;
    const std::string all = describe(window, "zentable.objects");
    for (size_t start = 0; start <= all.size();) {
        const size_t tab = std::min(all.find('\t', start), all.size());
        const std::string name = all.substr(start, tab - start);
        if (!name.empty() && describe(window, name + ".band") == band) found.push_back(name);
        start = tab + 1;
    }
    return found;
}

// The texts of a header band with their x positions, as "x:text".
std::vector<std::string> headerTexts(HWND window, const std::string& band) {
    std::vector<std::string> found;
    for (const std::string& name : objectsOf(window, band)) {
        if (describe(window, name + ".type") == "text")
            found.push_back(describe(window, name + ".x") + ":" + describe(window, name + ".text"));
    }
    return found;
}

std::vector<std::string> rows(HWND window, const std::vector<const char*>& columns) {
    std::vector<std::string> all;
    const auto count = SendMessageA(window, ZTM_ROWCOUNT, 0, 0);
    for (int row = 1; row <= count; ++row) {
        std::string line;
        for (const char* name : columns) line += (line.empty() ? "" : "|") + item(window, row, name);
        all.push_back(line);
    }
    return all;
}

TEST(CrosstabDefinition, ADynamicCrosstabRetrievesItsYearsAsColumns) {
    const fixtures::Database db{salesRows};
    const DynamicCrosstab made{db, withCrosstab("yr")};
    const HWND crosstab = made.crosstab;
    ASSERT_NE(crosstab, nullptr);
    EXPECT_EQ(SendMessageA(crosstab, ZTM_RETRIEVE, 0, 0), 3);
    EXPECT_THAT(rows(crosstab, {"region", "amount", "amount_1", "grand_sum_amount"}),
                ElementsAre("East|30|5|35", "North|<null>|100|100", "West|7|3|10"));
    db.run("insert into sales values ('East', 1997, 'Q1', 4)");
    EXPECT_EQ(SendMessageA(crosstab, ZTM_RETRIEVE, 0, 0), 3);
    EXPECT_EQ(item(crosstab, 1, "amount_2"), "4");
}

// The name of the COLUMNS entry stands over the value template, and so it is copied with the template over every
// year, each copy as wide as its own column; the year itself heads the band below.
TEST(CrosstabDefinition, ADynamicCrosstabHeadsEveryYearWithTheNameOfItsColumnsEntry) {
    const fixtures::Database db{salesRows};
    const DynamicCrosstab made{db, withCrosstab("yr")};
    const HWND crosstab = made.crosstab;
    ASSERT_NE(crosstab, nullptr);
    db.run("insert into sales values ('East', 1997, 'Q1', 4)");
    ASSERT_EQ(SendMessageA(crosstab, ZTM_RETRIEVE, 0, 0), 3);
    ASSERT_EQ(ztModify(crosstab, "zentable.crosstab.staticmode=yes"), nullptr);
    const std::string x = describe(crosstab, "amount.x"), x1 = describe(crosstab, "amount_1.x");
    const std::string x2 = describe(crosstab, "amount_2.x");
    EXPECT_THAT(headerTexts(crosstab, "header"),
                ElementsAre(describe(crosstab, "region.x") + ":Sum Of Amount", x + ":Yr", x1 + ":Yr", x2 + ":Yr"));
    EXPECT_THAT(headerTexts(crosstab, "header[2]"),
                ElementsAre(describe(crosstab, "region.x") + ":Region", x + ":1995", x1 + ":1996", x2 + ":1997",
                            describe(crosstab, "grand_sum_amount.x") + ":Grand Total"));
    for (const std::string name : {"obj_2", "obj_2_1", "obj_2_2"})
        EXPECT_EQ(describe(crosstab, name + ".width"), describe(crosstab, "amount.width")) << name;
}

// A band is there only when an object stands in it: the generated crosstab has no background, neither in its design
// that a retrieve builds from nor in the report that static mode shows.
TEST(CrosstabDefinition, ADynamicCrosstabGainsNoBandByItsBuilds) {
    const fixtures::Database db{salesRows};
    const DynamicCrosstab made{db, withCrosstab("yr")};
    const HWND crosstab = made.crosstab;
    ASSERT_NE(crosstab, nullptr);
    const std::string bands = "header\tdetail\tsummary\tfooter\tforeground";
    ASSERT_EQ(describe(crosstab, "zentable.bands"), bands);
    for (int retrieve = 1; retrieve <= 2; ++retrieve) {
        ASSERT_EQ(SendMessageA(crosstab, ZTM_RETRIEVE, 0, 0), 3);
        EXPECT_EQ(describe(crosstab, "zentable.bands"), bands) << "after retrieve " << retrieve;
    }
    EXPECT_EQ(ztModify(crosstab, "zentable.crosstab.staticmode=yes"), nullptr);
    EXPECT_EQ(describe(crosstab, "zentable.bands"), bands);
    EXPECT_EQ(describe(crosstab, "zentable.syntax").find("background"), std::string::npos);
}

TEST(CrosstabDefinition, AStaticCrosstabKeepsTheColumnsOfTheRowsRetrievedThen) {
    const fixtures::Database db{salesRows};
    const StaticCrosstab made{db, withCrosstab("yr, qtr"), 6};
    const HWND crosstab = made.crosstab;
    ASSERT_NE(crosstab, nullptr);
    EXPECT_EQ(std::string{ztDescribe(crosstab, "zentable.table.crosstabdata(0)")}, "Q1\tQ2\tQ1\tQ2");
    EXPECT_EQ(std::string{ztDescribe(crosstab, "zentable.table.crosstabdata(1)")}, "1995 2\t1996 2");
    // The value's heading and the COLUMNS entries head the first band, each year spans its quarters in the next.
    const std::string x = describe(crosstab, "amount_t.x"), x1 = describe(crosstab, "amount_1_t.x");
    const std::string x2 = describe(crosstab, "amount_2_t.x");
    EXPECT_THAT(headerTexts(crosstab, "header"),
                ElementsAre(describe(crosstab, "region_t.x") + ":Sum Of Amount", x + ":Yr", x1 + ":Qtr"));
    EXPECT_THAT(headerTexts(crosstab, "header[2]"),
                ElementsAre(x + ":1995", x2 + ":1996", describe(crosstab, "sum_amount.x") + ":1995",
                            describe(crosstab, "sum_amount_1.x") + ":1996"));
    // The grand total of the one value is headed without the blank that the generator is given.
    EXPECT_EQ(describe(crosstab, "grand_sum_amount_t.text"), "Grand Total");
    // A year's text is made as wide as its quarters; the grid then lays it out in the column under its left half, as
    // it does in a copy loaded from a file.
    EXPECT_EQ(describe(crosstab, "obj_4.x"), x);
    EXPECT_EQ(describe(crosstab, "obj_4.width"), describe(crosstab, "amount_t.width"));
    EXPECT_EQ(SendMessageA(crosstab, ZTM_RETRIEVE, 0, 0), 3);
    EXPECT_THAT(
        rows(crosstab, {"region", "amount", "amount_1", "sum_amount", "amount_2", "amount_3", "sum_amount_1"}),
        ElementsAre("East|10|20|30|5|<null>|5", "North|<null>|<null>|0|100|<null>|100", "West|7|<null>|7|<null>|3|3"));
}

TEST(CrosstabDefinition, AStaticCrosstabNeedsRowsAndADynamicOneDoesNot) {
    ZtInstance* sourceInstance = fixtures::compileReport(withCrosstab("yr"));
    fixtures::Report source{sourceInstance, fixtures::hidden};
    ZtInstance* made = nullptr;
    EXPECT_EQ(ztCrosstabDef(sourceInstance, &made), nullptr);
    EXPECT_EQ(made, nullptr);
    ZtInstance* withoutCrosstabInstance = fixtures::compileReport(salesReport);
    fixtures::Report withoutCrosstab{withoutCrosstabInstance, fixtures::hidden};
    EXPECT_EQ(ztCrosstabDefDynamic(withoutCrosstabInstance, &made), nullptr);
}

// Whatever made the definition dynamic before (a dynamic crosstab generated from it, or its own zentable statement),
// ztCrosstabDef makes a static crosstab: header data for the years retrieved now, and no column for a later year.
TEST(CrosstabDefinition, AStaticCrosstabIsStaticAfterADynamicOne) {
    for (const bool dynamicFirst : {true, false}) {
        SCOPED_TRACE(dynamicFirst ? "after ztCrosstabDefDynamic" : "of a definition that says crosstab.dynamic=yes");
        const fixtures::Database db{salesRows};
        std::string definition = withCrosstab("yr");
        if (!dynamicFirst) definition.replace(0, 16, "zentable(units=1 crosstab.dynamic=yes");
        ZtInstance* sourceInstance = fixtures::compileReport(definition);
        fixtures::Report source{sourceInstance, fixtures::hidden};
        ztSetTrans(source, db);
        ASSERT_EQ(source.retrieve(), 6);
        ZtInstance* made = nullptr;
        if (dynamicFirst) DestroyWindow(ztCrosstabDefDynamic(sourceInstance, &made));

        const HWND crosstab = ztCrosstabDef(sourceInstance, &made);
        ASSERT_NE(crosstab, nullptr);
        EXPECT_EQ(describe(crosstab, "zentable.table.crosstabdata(0)"), "1995\t1996");
        db.run("insert into sales values ('East', 1997, 'Q1', 4)");
        ztSetTrans(crosstab, db);
        EXPECT_EQ(SendMessageA(crosstab, ZTM_RETRIEVE, 0, 0), 3);
        EXPECT_EQ(ztGetColumnNumber(crosstab, "amount_2"), 0);
        EXPECT_THAT(
            headerTexts(crosstab, "header[2]"),
            ElementsAre(describe(crosstab, "region_t.x") + ":Region", describe(crosstab, "amount_t.x") + ":1995",
                        describe(crosstab, "amount_1_t.x") + ":1996",
                        describe(crosstab, "grand_sum_amount_t.x") + ":Grand Total"));
        EXPECT_THAT(rows(crosstab, {"region", "amount", "amount_1", "grand_sum_amount"}),
                    ElementsAre("East|30|5|35", "North|<null>|100|100", "West|7|3|10"));
        DestroyWindow(crosstab);
    }
}

}  // namespace

namespace {

TEST(CrosstabDefinition, NewRowsThroughModifyRebuildFromTheKeptSourceRows) {
    fixtures::Database db{salesRows};
    ZtInstance* sourceInstance = fixtures::compileReport(withCrosstab("yr"));
    fixtures::Report source{sourceInstance, fixtures::hidden};
    ZtInstance* made = nullptr;
    const HWND crosstab = ztCrosstabDefDynamic(sourceInstance, &made);
    ASSERT_NE(crosstab, nullptr);
    ztSetTrans(crosstab, db);
    ASSERT_EQ(SendMessageA(crosstab, ZTM_RETRIEVE, 0, 0), 3);
    ztSetTrans(crosstab, nullptr);

    EXPECT_EQ(ztModify(crosstab, "zentable.crosstab.rows='qtr'"), nullptr);
    EXPECT_THAT(rows(crosstab, {"qtr", "amount", "amount_1"}), ElementsAre("Q1|17|105", "Q2|20|3"));
    EXPECT_NE(ztModify(crosstab, "zentable.crosstab.rows='nosuchcolumn'"), nullptr);
    EXPECT_THAT(rows(crosstab, {"qtr", "amount", "amount_1"}), ElementsAre("Q1|17|105", "Q2|20|3"));
    DestroyWindow(crosstab);
}

}  // namespace

namespace {

// A static crosstab as a host designs one by hand: white header texts on a dark band, and value columns with a
// format, a font and a colour of their own.
std::string designedValue(int id) {
    return "column(band=detail id=" + std::to_string(id) + " x='" + std::to_string(id * 60) +
           "' y='2' width='55' height='16' format='#,##0.00' font.face='Arial' font.height='-9' color='3355443') ";
}

const std::string designedCrosstab =
    "zentable(units=1 processing=4) header(height=26 color='6307872') detail(height=20) table(" +
    column("region", "char(10)") + column("amount", "number") + column("amount_1", "number") +
    "crosstabdata=\"1995\t1996\" retrieve=\"select region, yr, qtr, amount from sales\") " +
    "text(band=header text='Region' x='0' y='4' width='55' height='16' color='16777215') " + cell(1) +
    designedValue(2) + designedValue(3) +
    "crosstab(band=foreground crosstabonly=yes columns=\"yr\" rows=\"region\" values=\"sum(amount for crosstab)\")";

// The texts of a header band, without their places.
std::vector<std::string> textsOf(HWND window, const std::string& band) {
    std::vector<std::string> texts;
    for (const std::string& placed : headerTexts(window, band)) texts.push_back(placed.substr(placed.find(':') + 1));
    return texts;
}

TEST(CrosstabDefinition, ARedefinedCrosstabKeepsTheLookThatItWasGiven) {
    SalesReport sales{designedCrosstab};
    const fixtures::Database& db = sales.db;
    fixtures::Report& crosstab = sales.report;
    ASSERT_EQ(crosstab.retrieve(), 3);
    EXPECT_EQ(crosstab.currentRow(), 1);

    ASSERT_EQ(crosstab.modify("zentable.crosstab.columns='qtr' zentable.crosstab.rows='yr'"), "");
    std::vector<std::string> sums;
    for (const std::string& yr : db.query("select distinct yr from sales order by yr")) {
        std::string line = yr;
        for (const std::string& qtr : db.query("select distinct qtr from sales order by qtr"))
            line += "|" + db.query("select sum(amount) from sales where yr = " + yr + " and qtr = '" + qtr + "'").at(0);
        sums.push_back(line);
    }
    EXPECT_EQ(rows(crosstab, {"yr", "amount", "amount_1"}), sums);
    // Like any report, it has a current cell after a retrieve.
    ASSERT_EQ(crosstab.retrieve(), static_cast<LRESULT>(sums.size()));
    EXPECT_EQ(crosstab.currentRow(), 1);
    EXPECT_EQ(rows(crosstab, {"yr", "amount", "amount_1"}), sums);

    ASSERT_EQ(crosstab.modify("zentable.crosstab.staticmode=yes"), "");
    for (const std::string value : {"amount", "amount_1"}) {
        EXPECT_EQ(crosstab.describe(value + ".format"), "#,##0.00") << value;
        EXPECT_EQ(crosstab.describe(value + ".font.face"), "Arial") << value;
        EXPECT_EQ(crosstab.describe(value + ".color"), "3355443") << value;
    }
    // The header values head their columns, in the colours of the texts and the band that they were designed in.
    EXPECT_THAT(textsOf(crosstab, "header[2]"), ElementsAre("Yr", "Q1", "Q2", "Grand Total"));
    EXPECT_EQ(crosstab.describe("amount_1_t.color"), "16777215");
    const std::string syntax = crosstab.describe("zentable.syntax");
    for (const std::string band : {"header[1](", "header[2]("}) {
        const size_t at = syntax.find(band);
        ASSERT_NE(at, std::string::npos) << band;
        EXPECT_NE(syntax.substr(at, syntax.find(')', at) - at).find("color=\"6307872\""), std::string::npos)
            << syntax.substr(at, 60);
    }
}

}  // namespace

namespace {

// The sales report over years held as texts, with a crosstab of the years.
const std::string textYears =
    "zentable(units=1) header(height=20) detail(height=20) table(" + column("region", "char(10)") +
    column("yr", "char(20)") + column("qtr", "char(2)") + column("amount", "number") +
    " retrieve=\"select region, yr, qtr, amount from sales\") " + cell(1) + cell(2) + cell(3) + cell(4) +
    "crosstab(band=foreground columns=\"yr\" rows=\"region\" values=\"sum(amount for crosstab)\")";

TEST(CrosstabDefinition, HeaderValuesAreDataAndNeverProgramText) {
    fixtures::Database db{
        "create table sales (region varchar(10), yr varchar(20), qtr varchar(2), amount integer);"
        "insert into sales values ('East', 'a\"b', 'Q1', 1), ('East', 'c~d', 'Q1', 2), ('East', 'e\tf', 'Q1', 4),"
        "('East', 'x zentable.color=1', 'Q1', 8)"};
    const StaticCrosstab made{db, textYears, 4};
    ASSERT_NE(made.crosstab, nullptr);
    EXPECT_EQ(std::string{ztDescribe(made.crosstab, "zentable.table.crosstabdata(0)")},
              "a\"b\tc~d\te f\tx zentable.color=1");
    EXPECT_EQ(SendMessageA(made.crosstab, ZTM_RETRIEVE, 0, 0), 1);
    EXPECT_EQ(std::string{ztDescribe(made.crosstab, "zentable.color")},
              std::string{ztDescribe(made.source, "zentable.color")});
}

// Short header values, such as "plain" and "xzentable.color", are matched on the crosstab's own retrieve as well as
// long ones.
TEST(CrosstabDefinition, AStaticCrosstabFillsTheColumnsOfShortHeaderValues) {
    fixtures::Database db{
        "create table sales (region varchar(10), yr varchar(20), qtr varchar(2), amount integer);"
        "insert into sales values ('East', 'xzentable.color', 'Q1', 1), ('East', 'plain', 'Q1', 2),"
        "('West', 'xzentable.color', 'Q1', 4)"};
    const StaticCrosstab made{db, textYears, 3};
    ASSERT_NE(made.crosstab, nullptr);
    EXPECT_EQ(SendMessageA(made.crosstab, ZTM_RETRIEVE, 0, 0), 2);
    EXPECT_THAT(rows(made.crosstab, {"region", "amount", "amount_1", "grand_sum_amount"}),
                ElementsAre("East|2|1|3", "West|<null>|4|4"));
}

}  // namespace

namespace {

TEST(CrosstabDefinition, TheRowColumnsTakeTheCodeTablesOfTheirSourceColumns) {
    const fixtures::Database db{salesRows};
    const std::string codes = "Eastern\tEast/Western\tWest/";
    ZtInstance* sourceInstance = fixtures::compileReport(
        "zentable(units=1) header(height=20) detail(height=20) table(column=(name=region dbname='region' "
        "type=char(10) values=\"" +
        codes + "\") " + column("yr", "long") + column("qtr", "char(2)") + column("amount", "number") +
        " retrieve=\"select region, yr, qtr, amount from sales\") " + cell(1) + cell(2) + cell(3) + cell(4) +
        "crosstab(band=foreground columns=\"yr\" rows=\"region\" values=\"sum(amount for crosstab)\")");
    fixtures::Report source{sourceInstance, fixtures::hidden};
    ZtInstance* made = nullptr;
    const HWND crosstab = ztCrosstabDefDynamic(sourceInstance, &made);
    ASSERT_NE(crosstab, nullptr);
    EXPECT_EQ(std::string{ztDescribe(crosstab, "region.values")}, "Eastern\tEast/Western\tWest");
    EXPECT_EQ(std::string{ztDescribe(crosstab, "amount.values")}, std::string{ztDescribe(source, "amount.values")});
    DestroyWindow(crosstab);
}

}  // namespace

namespace {

TEST(CrosstabDefinition, WithSeveralValuesEachTotalIsHeadedByItsValue) {
    const fixtures::Database db{salesRows};
    const StaticCrosstab made{db, withCrosstab("yr", "sum(amount for crosstab), max(amount for crosstab)"), 6};
    const HWND crosstab = made.crosstab;
    ASSERT_NE(crosstab, nullptr);
    EXPECT_EQ(describe(crosstab, "grand_sum_amount_t.text"), "Total Sum Of Amount");
    EXPECT_EQ(describe(crosstab, "grand_max_amount_t.text"), "Total Max Of Amount");
}

}  // namespace

namespace {

TEST(CrosstabDefinition, ADynamicCrosstabRepeatsItsSubtotalsWhereEachYearCloses) {
    const fixtures::Database db{salesRows};
    ZtInstance* sourceInstance = fixtures::compileReport(withCrosstab("yr, qtr"));
    fixtures::Report source{sourceInstance, fixtures::hidden};
    ZtInstance* made = nullptr;
    const HWND crosstab = ztCrosstabDefDynamic(sourceInstance, &made);
    ASSERT_NE(crosstab, nullptr);
    ztSetTrans(crosstab, db);
    EXPECT_EQ(SendMessageA(crosstab, ZTM_RETRIEVE, 0, 0), 3);
    const std::vector<const char*> shown{"region",   "amount",   "amount_1",     "sum_amount",
                                         "amount_2", "amount_3", "sum_amount_1", "grand_sum_amount"};
    EXPECT_THAT(rows(crosstab, shown),
                ElementsAre("East|10|20|30|5|<null>|5|35", "North|<null>|<null>|0|100|<null>|100|100",
                            "West|7|<null>|7|<null>|3|3|10"));

    db.run("insert into sales values ('West', 1997, 'Q2', 8)");
    EXPECT_EQ(SendMessageA(crosstab, ZTM_RETRIEVE, 0, 0), 3);
    EXPECT_THAT(rows(crosstab, {"region", "amount_4", "sum_amount_2", "grand_sum_amount"}),
                ElementsAre("East|<null>|0|35", "North|<null>|0|100", "West|8|8|18"));
    EXPECT_EQ(item(crosstab, 1, "sum_amount_3"), "<none>");
    DestroyWindow(crosstab);
}

}  // namespace
namespace {

std::string at(HWND window, const std::string& object, const std::string& text) {
    return describe(window, object + ".x") + ":" + text;
}

// Each year heads its quarters and its own subtotals; each quarter heads its two values.
TEST(CrosstabDefinition, HeaderValuesStandAboveTheirColumnsAndTheSubtotalsOfTheirYear) {
    const fixtures::Database db{salesRows};
    const StaticCrosstab made{db, withCrosstab("yr, qtr", "sum(amount for crosstab), max(amount for crosstab)"), 6};
    const HWND crosstab = made.crosstab;
    ASSERT_NE(crosstab, nullptr);
    EXPECT_THAT(headerTexts(crosstab, "header[2]"),
                ElementsAre(at(crosstab, "amount", "1995"), at(crosstab, "amount_4", "1996"),
                            at(crosstab, "sum_amount", "1995"), at(crosstab, "sum_amount_1", "1996")));
    EXPECT_THAT(headerTexts(crosstab, "header[3]"),
                ElementsAre(at(crosstab, "amount", "Q1"), at(crosstab, "amount_2", "Q2"),
                            at(crosstab, "amount_4", "Q1"), at(crosstab, "amount_6", "Q2")));
    const auto right = [&](const std::string& name) {
        return std::stoi(describe(crosstab, name + ".x")) + std::stoi(describe(crosstab, name + ".width"));
    };
    const std::string labels = describe(crosstab, "zentable.objects");
    std::string subtotalLabel;
    for (size_t start = 0; start <= labels.size();) {
        const size_t tab = std::min(labels.find('\t', start), labels.size());
        const std::string name = labels.substr(start, tab - start);
        if (describe(crosstab, name + ".band") == "header[2]" &&
            describe(crosstab, name + ".x") == describe(crosstab, "sum_amount.x"))
            subtotalLabel = name;
        start = tab + 1;
    }
    ASSERT_FALSE(subtotalLabel.empty());
    EXPECT_GT(right("max_amount"), right("sum_amount"));
    EXPECT_EQ(describe(crosstab, subtotalLabel + ".width"), describe(crosstab, "sum_amount.width"));
}

}  // namespace

namespace {

TEST(CrosstabDefinition, AModifyDescribesASourceSelectWhoseLinesEndInComments) {
    const fixtures::Database db{salesRows};
    const std::string commented =
        "zentable(units=1) header(height=20) detail(height=20) table(" + column("region", "char(10)") +
        column("yr", "long") + column("qtr", "char(2)") + column("amount", "number") +
        " retrieve=\"select region, yr, qtr, amount -- the figures~r~nfrom sales\") " + cell(1) + cell(2) + cell(3) +
        cell(4) + "crosstab(band=foreground columns=\"yr\" rows=\"region\" values=\"sum(amount for crosstab)\")";
    ZtInstance* sourceInstance = fixtures::compileReport(commented);
    fixtures::Report source{sourceInstance, fixtures::hidden};
    ZtInstance* made = nullptr;
    const HWND crosstab = ztCrosstabDefDynamic(sourceInstance, &made);
    ASSERT_NE(crosstab, nullptr);
    ztSetTrans(crosstab, db);
    EXPECT_EQ(ztModify(crosstab, "zentable.crosstab.rows='qtr'"), nullptr);
    EXPECT_EQ(SendMessageA(crosstab, ZTM_RETRIEVE, 0, 0), 2);
    EXPECT_THAT(rows(crosstab, {"qtr", "amount", "amount_1"}), ElementsAre("Q1|17|105", "Q2|20|3"));
    DestroyWindow(crosstab);
}

}  // namespace

namespace {

// The objects of a band as "name: expression" for computed fields and "name: text" for texts.
std::vector<std::string> bandObjects(HWND window, const std::string& band) {
    std::vector<std::string> found;
    for (const std::string& name : objectsOf(window, band)) {
        const bool computed = describe(window, name + ".type") == "compute";
        found.push_back(name + ": " + describe(window, name + (computed ? ".expression" : ".text")));
    }
    return found;
}

// The totals of the summary stand below the values whose function they repeat, and only there: a VALUES entry that
// is not an aggregate gets none, and one that ends the list before any aggregate leaves the summary without totals.
TEST(CrosstabDefinition, SummaryTotalsStandOnlyBelowTheAggregateValues) {
    const fixtures::Database db{salesRows};
    struct Case {
        const char* values;
        std::vector<std::string> summary;
    };
    const std::string grandTotal = R"(compute_1: "~"Grand Total~"")";
    const Case cases[] = {
        {"qtr, sum(amount for crosstab)", {}},
        {"region, sum(amount for crosstab)",
         {grandTotal, "compute_2: sum(amount for all )", "compute_3: sum(amount_1 for all )",
          "compute_4: sum(grand_sum_amount for all )"}},
        // The entries that follow the last value column take the places after it, in turn.
        {"sum(amount for crosstab), qtr",
         {grandTotal, "compute_2: sum(amount for all )", "compute_3: sum(amount_1 for all )",
          "compute_4: sum(grand_sum_amount for all )"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.values);
        const StaticCrosstab made{db, withCrosstab("yr", test.values), 6};
        ASSERT_NE(made.crosstab, nullptr);
        std::vector<std::string> summary = bandObjects(made.crosstab, "summary");
        // The names of the generated fields are the generator's; what they show is the point.
        for (size_t i = 0; i < summary.size(); ++i)
            summary[i] = "compute_" + std::to_string(i + 1) + summary[i].substr(summary[i].find(':'));
        EXPECT_EQ(summary, test.summary);
    }
}

}  // namespace

namespace {

// Header texts that a static crosstab makes of column values are data in its HTML, as they are in a dynamic one's,
// when the crosstab has just been made and when it is loaded again; the designer's own constant texts stay markup.
TEST(CrosstabDefinition, HeaderValuesAreEscapedInHtmlAndTheDesignersTextsAreNot) {
    const fixtures::Database db{
        "create table sales (region varchar(10), yr varchar(20), qtr varchar(10), amount integer);"
        "insert into sales values ('East', '<b>5</b>&', 'Q1', 1), ('West', '1995', '<i>Q2', 2),"
        "('East', '1995', 'Q1', 4)"};
    const std::string source =
        "zentable(units=1) header(height=20) detail(height=20) table(" + column("region", "char(10)") +
        column("yr", "char(20)") + column("qtr", "char(10)") + column("amount", "number") +
        " retrieve=\"select region, yr, qtr, amount from sales\") " + cell(1) + cell(2) + cell(3) + cell(4) +
        "text(band=header name=t text='Sales' x='0' y='2' width='50' height='16') crosstab(band=foreground columns=\"";
    const fixtures::TempFolder folder;
    const std::string path = folder / "crosstab.ztd";
    const std::wstring wide{path.begin(), path.end()};
    for (const char* crosstab :
         {"yr\" rows=\"region\" values=\"sum(amount for crosstab)\")",
          "yr, qtr\" rows=\"region\" values=\"sum(amount for crosstab), max(amount for crosstab)\")"}) {
        SCOPED_TRACE(crosstab);
        const StaticCrosstab made{db, source + crosstab, 3};
        ASSERT_NE(made.crosstab, nullptr);
        ASSERT_EQ(ztModify(made.crosstab, "region_t.text='<u>Region'"), nullptr);
        ASSERT_EQ(SendMessageA(made.crosstab, ZTM_RETRIEVE, 0, 0), 2);
        const auto expectEscaped = [](const std::string& html, const std::string& how) {
            EXPECT_NE(html.find("&lt;b&gt;5&lt;/b&gt;&amp;"), std::string::npos) << how << html;
            EXPECT_EQ(html.find("<b>"), std::string::npos) << how << html;
            EXPECT_EQ(html.find("<i>"), std::string::npos) << how << html;
            EXPECT_NE(html.find("<th align=left><u>Region"), std::string::npos) << how << html;
        };
        const std::string html = describe(made.crosstab, "zentable.data.htmltable");
        expectEscaped(html, "made: ");
        const std::string saved = folder / "rows.htm";
        ASSERT_EQ(SendMessageA(made.crosstab, ZTM_SAVEAS, 14, reinterpret_cast<LPARAM>(saved.c_str())), 2);
        EXPECT_EQ(fixtures::readFile(saved), html);

        const std::string syntax = describe(made.crosstab, "zentable.syntax");
        for (const std::string& text : {std::string{}, syntax}) {
            ASSERT_EQ(ztSaveFile(wide.c_str(), text.c_str(), made.instance, nullptr, nullptr), 1);
            ZtInstance* loaded = ztLoadFile(wide.c_str(), nullptr);
            ASSERT_NE(loaded, nullptr);
            const fixtures::Report again{loaded, fixtures::hidden};
            ztSetTrans(again, db);
            ASSERT_EQ(again.retrieve(), 2);
            expectEscaped(again.describe("zentable.data.htmltable"), text.empty() ? "image: " : "source: ");
        }
    }
}

}  // namespace

namespace {

// The summary's totals as "expression = value", without the text that heads them.
std::vector<std::string> summaryTotals(HWND window) {
    std::vector<std::string> totals;
    for (const std::string& name : objectsOf(window, "summary")) {
        const std::string expression = describe(window, name + ".expression");
        if (describe(window, name + ".type") == "compute" && !expression.starts_with('"'))
            totals.push_back(expression + " = " + describe(window, "evaluate('" + expression + "', 1)"));
    }
    return totals;
}

// Each total of the summary adds up its column with the function of the value that the column shows, also when a
// value that is no aggregate stands among the values and the subtotals and grand totals stand among the columns, and
// comes to what the database itself gives for the rows of the column.
TEST(CrosstabDefinition, SummaryTotalsComeToTheDatabasesOwnTotals) {
    const fixtures::Database db{salesRows};
    struct Total {
        const char* expression;
        const char* function;
        const char* rows;
    };
    struct Case {
        const char* columns;
        const char* values;
        std::vector<Total> totals;
    };
    const Case cases[] = {
        {"yr, qtr",
         "region, sum(amount for crosstab)",
         {{"sum(amount for all )", "sum", "yr = 1995 and qtr = 'Q1'"},
          {"sum(amount_1 for all )", "sum", "yr = 1995 and qtr = 'Q2'"},
          {"sum(sum_amount for all )", "sum", "yr = 1995"},
          {"sum(amount_2 for all )", "sum", "yr = 1996 and qtr = 'Q1'"},
          {"sum(amount_3 for all )", "sum", "yr = 1996 and qtr = 'Q2'"},
          {"sum(sum_amount_1 for all )", "sum", "yr = 1996"},
          {"sum(grand_sum_amount for all )", "sum", "1 = 1"}}},
        {"yr",
         "string(yr), max(amount for crosstab), min(amount for crosstab)",
         {{"max(amount for all )", "max", "yr = 1995"},
          {"min(amount_1 for all )", "min", "yr = 1995"},
          {"max(amount_2 for all )", "max", "yr = 1996"},
          {"min(amount_3 for all )", "min", "yr = 1996"},
          {"max(grand_max_amount for all )", "max", "1 = 1"},
          {"min(grand_min_amount for all )", "min", "1 = 1"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.values);
        const StaticCrosstab made{db, withCrosstab(test.columns, test.values), 6};
        ASSERT_NE(made.crosstab, nullptr);
        ASSERT_EQ(SendMessageA(made.crosstab, ZTM_RETRIEVE, 0, 0), 3);
        std::vector<std::string> expected;
        for (const Total& total : test.totals) {
            const std::string query =
                std::string{"select "} + total.function + "(amount) from sales where " + total.rows;
            expected.push_back(std::string{total.expression} + " = " + db.query(query).at(0));
        }
        EXPECT_EQ(summaryTotals(made.crosstab), expected);
    }
}

}  // namespace

namespace {

// The text, x and width of every object of the header bands.
std::vector<std::string> headerPlaces(HWND window) {
    std::vector<std::string> places;
    const std::string all = describe(window, "zentable.objects");
    for (size_t start = 0; start <= all.size();) {
        const size_t tab = std::min(all.find('\t', start), all.size());
        const std::string name = all.substr(start, tab - start);
        if (describe(window, name + ".band").starts_with("header")) {
            places.push_back(describe(window, name + ".text") + "@" + describe(window, name + ".x") + "+" +
                             describe(window, name + ".width"));
        }
        start = tab + 1;
    }
    return places;
}

// The header texts that a static crosstab adds above its columns are in its HTML as soon as it is made: the same
// HTML as that of the crosstab saved and loaded again, whose outer header values stand over the first column of each
// run of equal values.
TEST(CrosstabDefinition, TheHtmlOfACrosstabJustMadeIsThatOfItsSavedCopy) {
    const fixtures::Database db{salesRows};
    const fixtures::TempFolder folder;
    const std::string path = folder / "crosstab.ztd";
    const std::wstring wide{path.begin(), path.end()};
    for (const char* values : {"sum(amount for crosstab)", "sum(amount for crosstab), max(amount for crosstab)"}) {
        SCOPED_TRACE(values);
        const StaticCrosstab made{db, withCrosstab("yr, qtr", values), 6};
        ASSERT_NE(made.crosstab, nullptr);
        const std::string html = describe(made.crosstab, "zentable.data.htmltable");
        EXPECT_NE(html.find("<th align=left>1995<th"), std::string::npos) << html;
        EXPECT_NE(html.find("<th align=left>1996<th"), std::string::npos) << html;

        ASSERT_EQ(ztSaveFile(wide.c_str(), "", made.instance, nullptr, nullptr), 1);
        ZtInstance* loaded = ztLoadFile(wide.c_str(), nullptr);
        ASSERT_NE(loaded, nullptr);
        const fixtures::Report again{loaded, fixtures::hidden};
        EXPECT_EQ(again.describe("zentable.data.htmltable"), html);
        EXPECT_EQ(headerPlaces(again), headerPlaces(made.crosstab));
        ztSetTrans(again, db);
        ASSERT_EQ(again.retrieve(), 3);
        ASSERT_EQ(SendMessageA(made.crosstab, ZTM_RETRIEVE, 0, 0), 3);
        EXPECT_EQ(again.describe("zentable.data.htmltable"), describe(made.crosstab, "zentable.data.htmltable"));
    }
}

}  // namespace
