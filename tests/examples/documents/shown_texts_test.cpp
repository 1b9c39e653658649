// What editing.md says of a cell that shows other than its editor holds: a string format cuts a text on screen, on
// paper and in the HTML table while the item and the editor keep it whole; a format for each row; an edit.format that
// cuts; edit.password, which hides the text on screen and paper only.
#include <gmock/gmock.h>

#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

std::string notes(const std::string& objectKeywords) {
    return "zentable(units=1) detail(height=20)"
           " table(column=(type=long name=id dbname='id') column=(type=char(40) name=description dbname='description'))"
           " data(1, 'A lamp with a long green shade', 2, 'Desk')"
           " column(band=detail id=2 x='0' y='2' width='380' height='16' tabsequence=10 " +
           objectKeywords + ")";
}

const char* const longText = "A lamp with a long green shade";

// The right edge of the text drawn in row 1.
int inkRight(const Report& report) {
    const Canvas shown = Canvas::afterPaint(report);
    return shown.extent(RGB(0, 0, 0)).right;
}

TEST(ShownTexts, AStringFormatCutsTheTextOnScreenOnPaperAndInTheHtmlTableNotInTheItemOrTheEditor) {
    const Report whole{notes("")};
    const int wholeRight = inkRight(whole);

    Report report{notes("format='@@@@@'")};
    EXPECT_LT(inkRight(report), wholeRight / 3);
    // A shorter text is filled out with blanks.
    EXPECT_EQ(report.describe("zentable.data.htmltable"),
              "<table>\r\n<tr><td align=left>A lam\r\n<tr><td align=left>Desk \r\n</table>");
    EXPECT_THAT(Printout{report}.sheets(), testing::ElementsAre("A lam Desk"));
    EXPECT_EQ(report.text(1, "description"), longText);

    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    EXPECT_EQ(windowText(GetFocus()), longText);
    EXPECT_EQ(currentText(report), longText);
    report.events.clear();
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_TRUE(report.events.empty());
    EXPECT_EQ(report.text(1, "description"), longText);
}

// The format expression picks the cut form for the long texts alone, with literal dots after it.
TEST(ShownTexts, AFormatForEachRowCutsOnlyTheLongTexts) {
    const Report report{notes("format=\"[General]~tif(len(description) > 10, '@@@@@@@@@@...', '[General]')\"")};
    EXPECT_EQ(report.describe("zentable.data.htmltable"),
              "<table>\r\n<tr><td align=left>A lamp wit...\r\n<tr><td align=left>Desk\r\n</table>");
    EXPECT_THAT(Printout{report}.sheets(), testing::ElementsAre("A lamp wit... Desk"));
    EXPECT_EQ(report.text(1, "description"), longText);
}

// The editor shows the text through edit.format: passing through keeps the item, but an edit stores what is shown.
TEST(ShownTexts, AnEditFormatThatCutsLeavesTheRestOutOfAnEdit) {
    Report report{notes("edit.format='@@@@@'")};
    EXPECT_EQ(report.describe("zentable.data.htmltable"),
              "<table>\r\n<tr><td align=left>A lamp with a long green shade\r\n<tr><td align=left>Desk\r\n</table>");
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    EXPECT_EQ(windowText(GetFocus()), "A lam");
    EXPECT_EQ(currentText(report), "A lam");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "description"), longText);

    SendMessageA(GetFocus(), WM_KEYDOWN, VK_END, 0);
    SendMessageA(GetFocus(), WM_CHAR, 'X', 0);
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "description"), "A lamX");
}

// edit.password hides the text on paper as on screen; the HTML table and the item keep it.
TEST(ShownTexts, APasswordIsHiddenOnPaperButNotInTheHtmlTable) {
    Report report{notes("edit.password=yes")};
    EXPECT_THAT(Printout{report}.sheets(), testing::ElementsAre("****************************** ****"));
    EXPECT_EQ(report.describe("zentable.data.htmltable"),
              "<table>\r\n<tr><td align=left>A lamp with a long green shade\r\n<tr><td align=left>Desk\r\n</table>");
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 2, 2), 0);
    EXPECT_EQ(className(GetFocus()), "Edit");
    EXPECT_TRUE(GetWindowLongA(GetFocus(), GWL_STYLE) & ES_PASSWORD);
    EXPECT_EQ(currentText(report), "Desk");
}

}  // namespace

namespace {

// An edit mask shows every row through it, on paper and in the HTML table too, pouring the item's characters into
// its places as they stand: the case of ! applies to typing alone.
TEST(ShownTexts, AnEditMaskShowsEveryRowThroughItAndChangesTheCaseOfTypingAlone) {
    std::string definition = notes("editmask.mask='!!-###'");
    definition.replace(definition.find("'A lamp with a long green shade'"), 32, "'ab123'");
    Report report{definition};
    EXPECT_EQ(report.describe("zentable.data.htmltable"),
              "<table>\r\n<tr><td align=left>ab-123\r\n<tr><td align=left>De-sk \r\n</table>");
    // The printout's reader gives the hyphen as a soft hyphen.
    EXPECT_THAT(Printout{report}.sheets(), testing::ElementsAre("ab\u00AD123 De\u00ADsk"));
    EXPECT_EQ(report.text(1, "description"), "ab123");

    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    EXPECT_EQ(windowText(GetFocus()), "ab-123");
    SendMessageA(GetFocus(), WM_KEYDOWN, VK_HOME, 0);
    for (const char c : std::string{"cd456"}) SendMessageA(GetFocus(), WM_CHAR, c, 0);
    EXPECT_EQ(windowText(GetFocus()), "CD-456");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "description"), "CD456");
}

}  // namespace
