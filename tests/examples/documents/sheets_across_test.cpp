// What the printing page says of the report's width on paper: a Modify widens it, and a narrower object leaves it
// as wide as it was, unless the report is a grid or is made again from its definition.
#include <gtest/gtest.h>
#include <zentable/definition.h>
#include <zentable/rows.h>

#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// Twenty rows, one page of A4, whose printing area on the test printer is 745 units across; the widest object is a
// foreground rectangle.
std::string framed(const std::string& processing, int width) {
    std::string data;
    for (int row = 1; row <= 20; ++row) data += (row > 1 ? "," : "") + std::to_string(row);
    return "zentable(units=1 print.paper.size=9 " + processing +
           ") header(height=20) detail(height=20)"
           " table(column=(type=long name=id dbname=\"id\")) data(" +
           data +
           ")"
           " column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\" font.face=\"Arial\""
           " font.height=\"-10\")"
           " rectangle(band=foreground name=frame x=\"0\" y=\"0\" width=\"" +
           std::to_string(width) + "\" height=\"400\" brush.hatch=\"7\" pen.style=\"0\" pen.width=\"1\")";
}

size_t sheetsOf(const Report& report) {
    const Printout printout{report};
    EXPECT_EQ(printout.result, 0);
    return printout.sheets().size();
}

// The test printer keeps a paper asked of it for the rest of the process, so a test that prints on A4 asks for Letter
// again at its end.
void backToLetter() {
    const Report letter{framed("print.paper.size=1", 100)};
    const Printout printout{letter};
    EXPECT_EQ(printout.result, 0);
    EXPECT_NEAR(printout.placedWords().at(0).width, 612, 1);
}

}  // namespace

// The sheets across follow the widest width the report has had: a Modify that widens the frame to 766 makes two
// sheets across, one that narrows it back to 600 leaves two, the second blank. A grid finds its width again after a
// Modify; a report made again from its written definition finds it from the objects as they stand.
TEST(SheetsAcross, AModifyWidensTheReportButDoesNotNarrowIt) {
    const Report wide{framed("", 766)};
    EXPECT_EQ(sheetsOf(wide), 2u);
    EXPECT_EQ(wide.modify("frame.width=600"), "");
    EXPECT_EQ(wide.describe("frame.width"), "600");
    EXPECT_EQ(sheetsOf(wide), 2u);

    const Report narrow{framed("", 100)};
    EXPECT_EQ(narrow.modify("frame.width=743"), "");
    EXPECT_EQ(sheetsOf(narrow), 1u);
    EXPECT_EQ(narrow.modify("frame.width=766"), "");
    EXPECT_EQ(sheetsOf(narrow), 2u);
    EXPECT_EQ(narrow.modify("frame.width=743"), "");
    EXPECT_EQ(sheetsOf(narrow), 2u);

    // The window's horizontal scroll keeps the width too: the window is 400 wide.
    EXPECT_EQ(wide.describe("zentable.horizontalscrollmaximum"), "366");

    const Report remade{compileReport(wide.describe("zentable.syntax"))};
    EXPECT_EQ(remade.describe("frame.width"), "600");
    EXPECT_EQ(remade.describe("zentable.horizontalscrollmaximum"), "200");
    EXPECT_EQ(remade.rowCount(), 0);
    EXPECT_EQ(ztShareData(wide, remade), 0);
    EXPECT_EQ(remade.rowCount(), 20);
    EXPECT_EQ(sheetsOf(remade), 1u);
    backToLetter();
}

// A grid prints as wide as its columns, as they stand at the print: a column narrowed from 766 to 600 prints on one
// sheet across.
TEST(SheetsAcross, AGridIsAsWideAsItsColumns) {
    std::string definition = framed("processing=1", 100);
    definition.replace(definition.find("width=\"60\""), 10, "width=\"766\"");
    const Report grid{definition};
    EXPECT_EQ(sheetsOf(grid), 2u);
    EXPECT_EQ(grid.modify("#1.width=600"), "");
    EXPECT_EQ(sheetsOf(grid), 1u);
    backToLetter();
}
