// What the pages say of a column whose choices come from a drop-down report of a library.
#include <gmock/gmock.h>
#include <zentable/connection.h>
#include <zentable/library.h>
#include <zentable/persistence.h>
#include <zentable/window.h>

#include "fixtures/database.h"
#include "fixtures/files.h"
#include "fixtures/library.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const codes =
    "create table codes (code varchar(1), label varchar(20));"
    "insert into codes values ('O', 'Open'), ('H', 'On hold'), ('C', 'Closed')";
const char* const orders =
    "create table orders (id integer, status varchar(1));"
    "insert into orders values (201, 'O'), (202, 'H'), (203, 'H')";

// Orders whose status is chosen from the entry `statuses` of the library, a report of the codes table.
class DropDownReports : public testing::Test {
protected:
    DropDownReports() {
        EXPECT_EQ(saveToLibrary(library, "statuses.zto",
                                "detail(height=20) table(column=(type=char(1) name=code dbname='code')"
                                " column=(type=char(20) name=label dbname='label')"
                                " retrieve='select code, label from codes order by code')"
                                " column(band=detail id=2 x='0' y='0' width='100' height='20')"),
                  1);
    }

    ZtInstance* ordersReport() const {
        ZtInstance* instance = compileReport(
            "zentable(units=1) detail(height=20) table(column=(type=long name=id dbname='id')"
            " column=(type=char(1) name=status dbname='status') retrieve='select id, status from orders order by id')"
            " column(band=detail id=1 x='0' y='0' width='60' height='20' tabsequence=10)"
            " column(band=detail id=2 x='70' y='0' width='100' height='20' tabsequence=20"
            " ddzt.name=statuses ddzt.datacolumn=code ddzt.displaycolumn=label)");
        const char* files[] = {library.c_str()};
        ztSetLibrary(instance, files, 1);
        return instance;
    }

    static std::string select(HWND report) {
        char* text = nullptr;
        SendMessageA(report, ZTM_GETSQLSELECT, 0, reinterpret_cast<LPARAM>(&text));
        std::string sql = text ? text : "";
        ztStgFree(report, text);
        return sql;
    }

    const TempFolder folder;
    const std::string library = folder / "lists.lib";
    const Database db{std::string{codes} + ";" + orders};
};

// In query mode the drop-down report's column takes a display text as a drop-down list does, and the retrieve that
// follows keeps the criterion in the SELECT.
TEST_F(DropDownReports, QueryModeTakesTheDisplayText) {
    const Report report{ordersReport(), hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    ASSERT_EQ(ztSetCurrentText(report, "On hold"), 0);
    ASSERT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.retrieve(), 2);
    EXPECT_EQ(select(report), "select id, status from orders  where (((status = 'H'))) order by id");
}

// The drop-down report retrieves on its parent's connection, unless the host has given it rows of its own first.
TEST_F(DropDownReports, RetrieveOnTheParentsConnectionOrTheirOwn) {
    const Database other{
        "create table codes (code varchar(1), label varchar(20));"
        "insert into codes values ('O', 'Open'), ('H', 'Held'), ('C', 'Closed')"};
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own);
        const Report report{ordersReport(), hidden};
        ztSetTrans(report, db);
        const auto child = reinterpret_cast<HWND>(report.send(ZTM_GETCHILD, 0, reinterpret_cast<LPARAM>("status")));
        ASSERT_NE(child, nullptr);
        if (own) {
            ztSetTrans(child, other);
            ASSERT_EQ(SendMessageA(child, ZTM_RETRIEVE, 0, 0), 3);
        }
        ASSERT_EQ(report.retrieve(), 3);
        EXPECT_EQ(report.describe("evaluate('lookupdisplay(status)', 2)"), own ? "Held" : "On hold");
    }
}

// A display text stores its code; a text that is neither a display text nor fits the column is refused, and one that
// fits is stored as it stands, since the list does not hold the user to its rows.
TEST_F(DropDownReports, ADisplayTextStoresItsCode) {
    const Report report{ordersReport(), hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    const auto enter = [&](const char* text) {
        ztSetCurrentRowCol(report, 1, 2);
        ztSetCurrentText(report, text);
        const LRESULT answer = report.send(ZTM_ACCEPTTEXT);
        return std::to_string(answer) + " " + report.text(1, "status");
    };
    EXPECT_EQ(enter("On hold"), "1 H");
    EXPECT_EQ(enter("C"), "1 C");
    EXPECT_EQ(enter("Bogus"), "-1 C");
    EXPECT_EQ(enter("X"), "1 X");
    EXPECT_EQ(report.describe("evaluate('lookupdisplay(status)', 1)"), "X");
}

// The child is opened from the libraries when the window is made; libraries set later serve the next Modify of the
// column's drop-down report.
TEST_F(DropDownReports, TheChildComesFromTheLibrariesSetBeforeTheWindow) {
    ZtInstance* instance = ordersReport();
    ASSERT_EQ(ztSetLibrary(instance, nullptr, 0), 0);
    const Report report{instance, hidden};
    const auto child = [&] { return report.send(ZTM_GETCHILD, 0, reinterpret_cast<LPARAM>("status")); };
    EXPECT_EQ(child(), 0);
    const char* files[] = {library.c_str()};
    ASSERT_EQ(ztSetLibrary(ztGetProgram(report), files, 1), 0);
    EXPECT_EQ(child(), 0);
    ASSERT_EQ(report.modify("status.ddzt.name=statuses"), "");
    EXPECT_NE(child(), 0);
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.describe("evaluate('lookupdisplay(status)', 2)"), "On hold");
}

}  // namespace
