// What window.md says of a heading over several columns: in a grid a heading takes its column's width unless its
// width is an expression, which it keeps; a rule keeps its place; a free-form report keeps every object where it is.
#include <gtest/gtest.h>
#include <zentable/properties.h>

#include <string>

#include "fixtures/canvas.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// A red, centred "Address" over Street and City, a rule under it, and the two headings below.
std::string addresses(const std::string& processing, const std::string& width) {
    return "zentable(units=1 processing=" + processing +
           ") header(height=42) detail(height=20)"
           " table(column=(type=char(20) name=street dbname='street') column=(type=char(20) name=city dbname='city'))"
           " data('Main Street 1', 'Springfield', 'Elm Road 22', 'Shelbyville')"
           " text(band=header name=address text='Address' alignment='2' x='2' y='2' width='" +
           width +
           "' height='16' color='255')"
           " line(band=header name=rule x1='2' y1='20' x2='204' y2='20')"
           " text(band=header name=street_t text='Street' x='2' y='24' width='100' height='16')"
           " text(band=header name=city_t text='City' x='104' y='24' width='100' height='16')"
           " column(band=detail id=1 x='2' y='2' width='100' height='16')"
           " column(band=detail id=2 x='104' y='2' width='100' height='16')";
}

const std::string bothColumns = "202~tnumber(describe(\"street.width\")) + 2 + number(describe(\"city.width\"))";

// The middle of the red text on screen, in pixels.
long middleOnScreen(const Report& report) {
    InvalidateRect(report, nullptr, TRUE);
    UpdateWindow(report);
    const RECT red = Canvas::afterPaint(report).extent(RGB(255, 0, 0));
    return (red.left + red.right) / 2;
}

// The middle of "Address" on the first printed sheet, in pixels of the report from its left margin of 18 points.
double middleOnPaper(const Report& report) {
    const Printout printout{report};
    const PrintedWord* word = printout.placedWords().at(0).find("Address");
    return word ? ((word->left + word->right) / 2 - 18) / 0.75 : -1;
}

TEST(SpanningHeadings, AGridGivesAHeadingItsColumnsWidth) {
    const Report report{addresses("1", "202")};
    EXPECT_EQ(report.describe("address.width"), "100");
    EXPECT_NEAR(middleOnScreen(report), 52, 3);
    ASSERT_EQ(report.modify("street.width=150"), "");
    EXPECT_EQ(report.describe("address.width"), "150");
    EXPECT_EQ(report.describe("city.x"), "154");
    EXPECT_NEAR(middleOnScreen(report), 77, 3);
    EXPECT_NEAR(middleOnPaper(report), 77, 3);
    // The rule stays where it was written.
    EXPECT_EQ(report.describe("rule.x2"), "204");
}

TEST(SpanningHeadings, AHeadingWhoseWidthIsAnExpressionSpansTheColumnsItNames) {
    const Report report{addresses("1", bothColumns)};
    EXPECT_NEAR(middleOnScreen(report), 103, 3);
    ASSERT_EQ(report.modify("street.width=150"), "");
    EXPECT_NEAR(middleOnScreen(report), 129, 3);
    EXPECT_NEAR(middleOnPaper(report), 129, 3);

    // A constant after the tab keeps its width, whatever the columns do.
    const Report fixed{addresses("1", "202~t202")};
    ASSERT_EQ(fixed.modify("street.width=150"), "");
    EXPECT_NEAR(middleOnScreen(fixed), 103, 3);
}

// The user's drag of a column's border widens each object of the column by as much as the column and writes its width
// as a number: a heading's expression is gone, and the next layout (a print) gives it its column's width again,
// until the host sets the expression again by Modify.
void dragStreetsBorderTo(const Report& report, int x) {
    SendMessageA(report, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(103, 30));
    SendMessageA(report, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 30));
    SendMessageA(report, WM_LBUTTONUP, 0, MAKELPARAM(x, 30));
}

TEST(SpanningHeadings, TheUsersDragTurnsAHeadingsWidthIntoANumber) {
    const Report plain{addresses("1", "202")};
    dragStreetsBorderTo(plain, 153);
    EXPECT_EQ(plain.describe("street.width"), "151");
    EXPECT_EQ(plain.describe("address.width"), "151");
    // The rule belongs to Street's column, where it starts, and its end moves with the drag.
    EXPECT_EQ(plain.describe("rule.x1"), "2");
    EXPECT_EQ(plain.describe("rule.x2"), "255");

    const Report following{addresses("1", bothColumns)};
    dragStreetsBorderTo(following, 153);
    EXPECT_EQ(following.describe("street.width"), "151");
    // Widened after its column, the expression read the new width: 253 and the drag's 51 again.
    EXPECT_EQ(following.describe("address.width"), "304");
    EXPECT_NEAR(middleOnPaper(following), 77, 3);
    ASSERT_EQ(following.modify("address.width='202~tnumber(describe(\"street.width\")) + 2 + "
                               "number(describe(\"city.width\"))'"),
              "");
    EXPECT_NEAR(middleOnPaper(following), 128, 3);
    EXPECT_NEAR(middleOnScreen(following), 128, 3);
}

TEST(SpanningHeadings, AFreeFormReportKeepsTheHeadingAndTheRuleWhereTheyAre) {
    const Report report{addresses("0", "202")};
    EXPECT_EQ(report.describe("address.width"), "202");
    EXPECT_NEAR(middleOnScreen(report), 103, 3);
    EXPECT_NEAR(middleOnPaper(report), 103, 3);
    ASSERT_EQ(report.modify("street.width=150"), "");
    EXPECT_EQ(report.describe("city.x"), "104");
    EXPECT_EQ(report.describe("rule.x2"), "204");
}

}  // namespace
