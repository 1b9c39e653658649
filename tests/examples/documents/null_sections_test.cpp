// What values.md says of a text format with a null section: the section's text shows for a null and nothing for an
// empty text; a section sets a colour but no font, which an expression of isnull sets; the editor of a null cell is
// empty; and a typed text equal to the null section is stored as that text.
#include <gtest/gtest.h>

#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// Row 1 a name, row 2 null, row 3 an empty text.
std::string contacts(const std::string& objectKeywords) {
    return "zentable(units=1 color=16777215) detail(height=20)"
           " table(column=(type=long name=id dbname='id') column=(type=char(20) name=name dbname='name' update=yes))"
           " data(1, 'Ann', 2, null, 3, '')"
           " column(band=detail id=2 x='0' y='2' width='200' height='16' tabsequence=10 font.face='Arial'"
           " font.height='-12' format=\"[General];'(none)'\" " +
           objectKeywords + ")";
}

TEST(NullSections, ATextFormatShowsItsNullSectionForANullAndNothingForAnEmptyText) {
    const Report report{contacts("")};
    EXPECT_EQ(report.describe("zentable.data.htmltable"),
              "<table>\r\n<tr><td align=left>Ann\r\n<tr><td align=left>(none)\r\n<tr><td align=left>\r\n</table>");
}

// A section's [n] colours its text; the font follows an expression of the item, here italics for a null alone.
TEST(NullSections, ASectionSetsAColourAndAFontExpressionSetsItalics) {
    const COLORREF grey = RGB(128, 128, 128);
    const RECT nullRow{0, 20, 200, 40};
    const RECT nameRow{0, 0, 200, 20};

    const Report plain{contacts("")};
    const Canvas plainShown = Canvas::afterPaint(plain);
    EXPECT_EQ(plainShown.count(grey), 0);

    const Report coloured{
        "zentable(units=1 color=16777215) detail(height=20)"
        " table(column=(type=long name=id dbname='id') column=(type=char(20) name=name dbname='name'))"
        " data(1, 'Ann', 2, null)"
        " column(band=detail id=2 x='0' y='2' width='200' height='16' font.face='Arial'"
        " font.height='-12' format=\"[General];[8421504]'(none)'\")"};
    const Canvas colouredShown = Canvas::afterPaint(coloured);
    EXPECT_GT(colouredShown.count(grey, nullRow), 0);
    EXPECT_EQ(colouredShown.count(grey, nameRow), 0);

    const std::string greyForNull = "color=\"0~tif(isnull(name), 8421504, 0)\"";
    const Report upright{contacts(greyForNull)};
    const Canvas uprightShown = Canvas::afterPaint(upright);
    EXPECT_GT(uprightShown.count(grey, nullRow), 0);
    EXPECT_EQ(uprightShown.count(grey, nameRow), 0);
    const Report italic{contacts(greyForNull + " font.italic=\"0~tif(isnull(name), 1, 0)\"")};
    const Canvas italicShown = Canvas::afterPaint(italic);
    EXPECT_GT(italicShown.count(grey, nullRow), 0);
    // The null row's "(none)" is drawn slanted, in other pixels; "Ann" is drawn as it was.
    EXPECT_NE(italicShown.pixelsIn(nullRow), uprightShown.pixelsIn(nullRow));
    EXPECT_EQ(italicShown.pixelsIn(nameRow), uprightShown.pixelsIn(nameRow));
    EXPECT_EQ(italicShown.pixelsIn(nameRow), plainShown.pixelsIn(nameRow));
}

TEST(NullSections, TheEditorOfANullIsEmptyAndATypedNullTextIsStoredAsText) {
    Report report{contacts("")};
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 2, 2), 0);
    EXPECT_EQ(windowText(GetFocus()), "");
    EXPECT_EQ(currentText(report), "");
    // Passing through leaves the null.
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(2, "name"), null);
    EXPECT_EQ(report.describe("evaluate('isnull(name)', 2)"), "true");

    for (const char character : std::string{"(none)"}) SendMessageA(GetFocus(), WM_CHAR, character, 1);
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(2, "name"), "(none)");
    EXPECT_EQ(report.status(2, "name"), ZT_STATUS_MODIFIED);
    EXPECT_EQ(report.describe("evaluate('isnull(name)', 2)"), "false");
}

}  // namespace
