// What the nested reports page says, driven as a host drives a parent and its children.
#include <gtest/gtest.h>
#include <zentable/save_as.h>

#include "fixtures/files.h"
#include "fixtures/printout.h"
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
