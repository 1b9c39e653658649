// What a misspelt name gives a host at compile, retrieve and update, place by place, and how a host finds it first.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/definition.h>
#include <zentable/window.h>

#include <memory>

#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const sales =
    "create table sales (id integer primary key, region text, amount integer);"
    "insert into sales values (1, 'East', 10); insert into sales values (2, 'East', 2);"
    "insert into sales values (3, 'West', 5)";

// Where the definition below is changed: the amount's dbname, the SELECT, the table's sort or filter, the amount's
// rule, and further statements.
struct Places {
    std::string dbname = "amount";
    std::string select = "select id, region, amount from sales";
    std::string table = "";
    std::string rule = "";
    std::string objects = "";
};

std::string salesReport(const Places& places) {
    return "release 5; zentable(units=1) detail(height=20) summary(height=20)"
           " table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
           " column=(type=char(10) name=region dbname=\"region\" update=yes)"
           " column=(type=long name=amount dbname=\"" +
           places.dbname + "\" update=yes " + places.rule + ") retrieve=\"" + places.select + "\" update=\"sales\" " +
           places.table +
           ")"
           " column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"16\" tabsequence=10)"
           " column(band=detail id=2 x=\"40\" y=\"0\" width=\"60\" height=\"16\" tabsequence=20)"
           " column(band=detail id=3 x=\"100\" y=\"0\" width=\"60\" height=\"16\" tabsequence=30) " +
           places.objects;
}

// What a host sees: the compile's message, or the retrieve's answer and rows, the value that `probe` reads, a typed
// amount for row 1 accepted or refused, the update's answer, the driver's part of each database error's text (the
// host replies to the event, so no box shows it), and every message box, the report being shown and not quiet.
std::string story(const Places& places, const std::string& probe) {
    char error[300] = "";
    ZtInstance* instance = ztCompile(salesReport(places).c_str(), error, nullptr, nullptr);
    if (!instance) return error;
    Database db{sales};
    MessageBoxes boxes;
    Report report{instance, {.style = WS_VISIBLE}};
    std::string databaseErrors;
    report.on(ZT_EVENT_DB_ERROR, [&](const ZtNotifyArgs& arguments) {
        const std::string text = textArgument(arguments, 1);
        const size_t start = text.find("[SQLite]");
        databaseErrors +=
            " | " + (start == text.npos ? text : text.substr(start, text.find_first_of("\r\n", start) - start));
        return 1;
    });
    ztSetTrans(report, db);
    const LRESULT retrieved = report.retrieve();
    UpdateWindow(report);
    std::string seen = "retrieve " + std::to_string(retrieved) + ": " + report.column(1);
    if (!probe.empty()) {
        // Describe shows its own box for an expression that does not compile; that one is not the report's.
        const size_t before = boxes.texts.size();
        seen += ", " + probe + " " + report.describe("evaluate('" + probe + "', 1)");
        boxes.texts.resize(before);
    }
    ztSetCurrentRowCol(report, 1, 3);
    ztSetCurrentText(report, "7");
    seen += ", typed " + std::to_string(report.send(ZTM_ACCEPTTEXT));
    seen += ", update " + std::to_string(report.update());
    for (const std::string& box : boxes.texts) seen += " | box " + box;
    return seen + databaseErrors;
}

TEST(MisspeltNames, EachPlaceTellsTheHostAtItsOwnTime) {
    const std::string trailer =
        "compute(band=trailer.1 name=group_sum expression=\"sum(amount for group 1)\""
        " x=\"100\" y=\"0\" width=\"60\" height=\"16\")";
    const struct {
        const char* place;
        Places places;
        std::string probe;
        std::string seen;
    } cases[] = {
        {"nothing", {}, "", "retrieve 3: 1 2 3, typed 1, update 0"},
        {"dbname",
         {.dbname = "amont"},
         "",
         "retrieve 3: 1 2 3, typed 1, update -1 | [SQLite]no such column: amont (1)"},
        {"select",
         {.select = "select id, region, amont from sales"},
         "",
         "retrieve -1: , typed 1, update 0 | [SQLite]no such column: amont (1)"},
        {"compute",
         {.objects = "compute(band=detail name=twice expression=\"amont * 2\" x=\"160\" y=\"0\" width=\"60\""
                     " height=\"16\")"},
         "amont * 2",
         "retrieve 3: 1 2 3, amont * 2 !, typed 1, update 0"},
        {"by",
         {.objects = "group(level=1 header.height=20 trailer.height=20 by=(\"regoin\")) " + trailer},
         "sum(amount for group 1)",
         "retrieve 3: 1 2 3, sum(amount for group 1) 17, typed 1, update 0"},
        {"by, spelt right",
         {.objects = "group(level=1 header.height=20 trailer.height=20 by=(\"region\")) " + trailer},
         "sum(amount for group 1)",
         "retrieve 3: 1 2 3, sum(amount for group 1) 12, typed 1, update 0"},
        {"sort", {.table = "sort=\"region D, amont D\""}, "", "retrieve 3: 2 3 1, typed 1, update 0"},
        {"sort, spelt right", {.table = "sort=\"region D, amount D\""}, "", "retrieve 3: 3 1 2, typed 1, update 0"},
        {"filter", {.table = "filter=\"amont > 3\""}, "", "retrieve 0: , typed 1, update 0"},
        {"validation",
         {.rule = "validation=\"amont > 0\""},
         "",
         "retrieve 3: 1 2 3, typed -1, update 0 | box Item '7' does not pass validation test."},
        {"keyword",
         {.objects = "text(band=detail text=\"x\" x=\"0\" y=\"0\" widht=\"10\" height=\"10\")"},
         "",
         "Line 1  Column 588: incorrect syntax."},
        {"id",
         {.objects = "column(band=detail id=4 x=\"0\" y=\"0\" width=\"10\" height=\"10\")"},
         "",
         "Line 1  Column 604: incorrect syntax."},
    };
    for (const auto& [place, places, probe, seen] : cases) {
        EXPECT_EQ(story(places, probe), seen) << place;
    }
}

// The database names the column in the rest of its text.
TEST(MisspeltNames, TheDatabaseErrorNamesTheColumn) {
    Database db{sales};
    Report report{salesReport({.dbname = "amont"}), hidden};
    std::string text;
    report.on(ZT_EVENT_DB_ERROR, [&](const ZtNotifyArgs& arguments) {
        text = textArgument(arguments, 1);
        return 1;
    });
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    report.set(1, "amount", 7);
    EXPECT_EQ(report.update(), -1);
    EXPECT_NE(text.find("no such column: amont"), std::string::npos) << text;
    EXPECT_NE(text.find("No changes made to database."), std::string::npos) << text;
    EXPECT_EQ(db.query("select amount from sales where id = 1"), QueryRows{"10"});
}

// A sort whose text does not compile sorts by nothing, so each sort leaves the rows in another order; a filter
// that does not compile leaves out every row. The host's own such texts are refused, and the earlier ones stay.
TEST(MisspeltNames, ABrokenSortOrFilterIsKeptAndTheHostsOwnTextIsRefused) {
    Database db{sales};
    Report report{salesReport({.table = "sort=\"amont D\" filter=\"amont > 3\""}), hidden};
    ztSetTrans(report, db);
    EXPECT_EQ(report.retrieve(), 0);
    EXPECT_EQ(report.send(ZTM_FILTEREDCOUNT), 3);
    EXPECT_EQ(report.describe("zentable.table.filter"), "amont > 3");
    EXPECT_EQ(report.describe("zentable.table.sort"), "amont D");

    EXPECT_EQ(report.send(ZTM_SETFILTER, 0, "amount > 0"), 0);
    EXPECT_EQ(report.send(ZTM_FILTER), 0);
    EXPECT_EQ(report.send(ZTM_ROWCOUNT), 3);
    EXPECT_EQ(report.send(ZTM_FILTEREDCOUNT), 0);
    const std::string filtered = report.column(1);
    EXPECT_EQ(report.send(ZTM_SORT), 1);
    const std::string sorted = report.column(1);
    EXPECT_EQ(report.send(ZTM_SORT), 1);
    EXPECT_NE(report.column(1), sorted);
    EXPECT_NE(sorted, filtered);

    EXPECT_EQ(report.send(ZTM_SETFILTER, 0, "amont > 4"), -1);
    EXPECT_EQ(report.describe("zentable.table.filter"), "amount > 0");
    EXPECT_EQ(report.send(ZTM_SETSORT, 0, "amount D"), 1);
    EXPECT_EQ(report.send(ZTM_SETSORT, 0, "amont D"), -1);
    EXPECT_EQ(report.describe("zentable.table.sort"), "amount D");
    EXPECT_EQ(report.send(ZTM_SORT), 1);
    EXPECT_EQ(report.column(1), "1 3 2");
}

// The host's check: each expression of the definition, and each name in it alone.
TEST(MisspeltNames, ValidateFindsTheNameThatDoesNotExist) {
    const Report report{salesReport({}), hidden};
    const struct {
        const char* text;
        int16_t answer;
    } cases[] = {
        {"amount * 2", ZT_OK},
        {"amont * 2", ZT_FAILED},
        {"sum(amount for all)", ZT_OK},
        {"sum(amont for all)", ZT_FAILED},
        {"amont", ZT_FAILED},
        {"regoin", ZT_FAILED},
        {"region", ZT_OK},
        {"amount D", ZT_FAILED},
    };
    for (const auto& [text, answer] : cases) EXPECT_EQ(ztExprValidate(report, text), answer) << text;
}

}  // namespace
