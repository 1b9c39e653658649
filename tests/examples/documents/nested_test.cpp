// What the nested reports page says, driven as a host drives a parent and its children.
#include <gtest/gtest.h>
#include <zentable/save_as.h>
#include <zentable/window.h>

#include "fixtures/files.h"
#include "fixtures/printout.h"
#include "fixtures/program.h"
#include "running_host.h"
#include "zentable/nested/nested.h"

using namespace nested_test;

namespace {

class NestedReports : public WithLibrary {
protected:
    const fixtures::Database database{company};
};

// The parent starts in the print preview, and its HTML table has the parent's rows and none of the children's.
TEST_F(NestedReports, StartInThePreviewAndLeaveTheirChildrensRowsOutOfAnHtmlTable) {
    save("emps", employees());
    Report report{parent(departments(nestedEmployees())), {.width = 500, .height = 400}};
    EXPECT_EQ(ztSetTrans(report, database), ZT_OK);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.describe("zentable.print.preview"), "yes");

    const fixtures::TempFolder folder;
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_HTML, (folder / "departments.htm").c_str()), 3);
    const std::string html = fixtures::readFile(folder / "departments.htm");
    for (const char* department : {"Sales", "Works", "Stock"}) EXPECT_NE(html.find(department), std::string::npos);
    for (const char* employee : {"Ann", "Bob", "Cy", "Dee", "Staff"}) {
        EXPECT_EQ(html.find(employee), std::string::npos) << employee;
    }
}

// A group on the parent's key with newpage=yes prints each parent row, with its child, on a page of its own; a header
// and a trailer of height 0 add nothing to the page.
TEST_F(NestedReports, AGroupOnTheKeyWithNewpagePrintsAParentToAPage) {
    save("emps", employees());
    Report report{parent(
        departments(nestedEmployees(), "group(level=1 header.height=0 trailer.height=0 by=(\"id\") newpage=yes)"))};
    EXPECT_EQ(ztSetTrans(report, database), ZT_OK);
    ASSERT_EQ(report.retrieve(), 3);
    const fixtures::Printout printout{report};
    ASSERT_EQ(printout.result, 0);
    EXPECT_EQ(printout.sheets(),
              (std::vector<std::string>{"Sales Staff Ann Bob", "Works Staff Cy", "Stock Staff Dee Eve Flo"}));
}

}  // namespace

namespace {

// A parent's expression sees its own rows alone: neither the child's computed field nor the child's columns are
// names of the parent. Describe's evaluate answers "!", and a computed field of the parent that names them compiles
// and shows nothing (ztExprValidate tells). A parent row shows an aggregate of its child's rows when its own SELECT
// brings it, with a subquery.
TEST_F(NestedReports, AParentShowsAChildsTotalOnlyThroughItsOwnSelect) {
    save("emps", employees("select id, name from emp where dept = :d order by id",
                           "compute(band=footer name=headcount expression=\"count(id for all)\"" + at(10, 2, 80, 16) +
                               arial + ")"));
    const std::string parentDefinition =
        "release 5; zentable(units=1 color=16777215) header(height=0) detail(height=30 height.autosize=yes)"
        " footer(height=0) table(" +
        column("id", "long") + column("name", "char(20)") + column("headcount", "long") +
        "retrieve=\"select id, name, (select count(*) from emp where emp.dept = dept.id) as headcount"
        " from dept order by id\")"
        " column(band=detail id=2" +
        at(4, 4, 80, 16) + arial + ") column(band=detail id=3" + at(90, 4, 40, 16) + arial + ") " + nestedEmployees();
    Report report{parent(parentDefinition), {.width = 500, .height = 400}};
    EXPECT_EQ(ztSetTrans(report, database), ZT_OK);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.describe("evaluate('headcount', 1)"), "2");  // the parent's own column
    for (const char* childs :
         {"evaluate('count(dept for all)', 1)", "evaluate('staff.headcount', 1)", "staff.headcount"}) {
        EXPECT_EQ(report.describe(childs), "!") << childs;
    }
    const fixtures::QueryRows counts = database.query("select dept, count(*) from emp group by dept order by dept");
    ASSERT_EQ(counts.size(), 3u);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(std::to_string(row) + "|" + report.text(row, "headcount"), counts[row - 1]);
    }

    std::string naming = parentDefinition;
    naming.replace(naming.find("column(band=detail id=3"), 0,
                   "compute(band=detail name=total expression=\"staff.headcount\"" + at(140, 4, 40, 16) + ") ");
    Report withChildsName{parent(naming), {.width = 500, .height = 400}};
    EXPECT_EQ(ztSetTrans(withChildsName, database), ZT_OK);
    ASSERT_EQ(withChildsName.retrieve(), 3);
    EXPECT_EQ(withChildsName.describe("evaluate('total', 1)"), "!");
    EXPECT_EQ(ztExprValidate(withChildsName, "staff.headcount"), ZT_FAILED);
    EXPECT_EQ(ztExprValidate(withChildsName, "headcount * 2"), ZT_OK);
}

}  // namespace

namespace {

// The child of nested.md's whole host, as the page gives its file.
const char* const ordersDefinition =
    "release 5;\n"
    "zentable(units=1) header(height=18) detail(height=18) footer(height=0)\n"
    "table(column=(name=id dbname='id' type=long) column=(name=amount dbname='amount' type=number)\n"
    "      retrieve=\"select id, amount from orders where customer = :cust order by id\" arguments=((\"cust\", "
    "number)))\n"
    "text(band=header text='Orders' x='4' y='1' width='80' height='16')\n"
    "column(band=detail id=1 x='4' y='1' width='40' height='16')\n"
    "column(band=detail id=2 x='50' y='1' width='70' height='16' format='#,##0.00')\n";

// The library maker puts the child into a library, and the host finds it there through ztSetLibrary: every
// customer's orders are retrieved (the report's count of nested rows), and the host ends when its frame is closed.
TEST(NestedHost, FindsItsChildInTheLibraryThatTheMakerMade) {
    const fixtures::Database db{
        "create table customer (id integer, name varchar(40));"
        "create table orders (id integer, customer integer, amount numeric(10, 2));"
        "insert into customer values (1, 'Ames'), (2, 'Bolt'), (3, 'Cole');"
        "insert into orders values (1, 1, 10.5), (2, 1, 4), (3, 2, 7.25), (4, 3, 1), (5, 3, 2)"};
    const fixtures::TempFolder folder;
    fixtures::writeFile(folder / "orders.zt", ordersDefinition);
    ASSERT_EQ(fixtures::runProgram("\"" ZT_LIBRARY_MAKER "\" company.lib orders=orders.zt", folder.path()).exitCode,
              0u);

    documents_test::RunningHost host{
        "\"" ZT_NESTED_HOST "\" \"" + db.connectString().substr(4) + "\" \"" + (folder / "company.lib") + "\"",
        folder.path()};
    HWND frame = nullptr;
    HWND report = nullptr;
    for (int tries = 0; tries < 200 && !(report && SendMessageA(report, ZTM_GETNESTEDROWCOUNT, 0, 0) == 5); ++tries) {
        Sleep(50);
        frame = FindWindowA("Host", "Customers");
        report = frame ? GetWindow(frame, GW_CHILD) : nullptr;
    }
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(SendMessageA(report, ZTM_ROWCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(report, ZTM_GETNESTEDROWCOUNT, 0, 0), 5);
    PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(host.finish(), 0u);
}

}  // namespace
