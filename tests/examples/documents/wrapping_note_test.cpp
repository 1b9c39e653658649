// What the pages say of a note that wraps and grows its row: on screen, in its editor and on paper.
#include <gtest/gtest.h>

#include "fixtures/canvas.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const longNote =
    "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen";

// A grid of an id and a note 150 pixels wide, one line high as designed, whose rows grow to fit the note; or, given a
// band and a note height, rows of that band with a note that is cut at that height.
std::string notes(const std::string& band = "height=20 height.autosize=yes",
                  const std::string& note = "height=\"16\" height.autosize=yes") {
    return "zentable(units=1 processing=1) header(height=20) detail(" + band +
           ")"
           "table(column=(type=long name=id dbname=\"id\") column=(type=char(200) name=note dbname=\"note\"))"
           "data(1, \"short\", 2, \"" +
           longNote +
           "\", 3, \"\")"
           "text(band=header name=id_t text=\"Id\" x=\"2\" y=\"2\" width=\"40\" height=\"16\")"
           "text(band=header name=note_t text=\"Note\" x=\"44\" y=\"2\" width=\"150\" height=\"16\")"
           "column(band=detail id=1 x=\"2\" y=\"2\" width=\"40\" height=\"16\" tabsequence=10)"
           "column(band=detail id=2 x=\"44\" y=\"2\" width=\"150\" tabsequence=20 " +
           note + " font.face=\"Arial\" font.height=\"-10\")";
}

HWND editorOf(const Report& report) { return reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)); }

}  // namespace

// The editor over a grown note covers the whole note and opens at its first line, so the user sees the text to edit.
TEST(WrappingNote, TheEditorOfAGrownNoteShowsItsFirstLine) {
    const Report report{notes()};
    SetFocus(report);
    ztSetCurrentRowCol(report, 2, 2);
    UpdateWindow(report);
    const HWND editor = editorOf(report);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(IsWindowVisible(editor));
    RECT box{};
    GetWindowRect(editor, &box);
    const LRESULT lines = SendMessageA(editor, EM_GETLINECOUNT, 0, 0);
    EXPECT_EQ(box.bottom - box.top, 60);  // four lines of 15 pixels
    EXPECT_GE(lines, 3);
    EXPECT_EQ(SendMessageA(editor, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    char shown[256]{};
    ztGetCurrentText(report, shown, sizeof shown);
    EXPECT_STREQ(shown, longNote);
}

// A note cut by its cell's height opens at its first line too, as the cell shows it, though the whole text is
// selected and its end lies below the editor.
TEST(WrappingNote, TheEditorOfACutNoteShowsItsFirstLine) {
    const Report report{notes("height=40", "height=\"30\"")};
    SetFocus(report);
    ztSetCurrentRowCol(report, 2, 2);
    UpdateWindow(report);
    const HWND editor = editorOf(report);
    ASSERT_TRUE(editor);
    EXPECT_GE(SendMessageA(editor, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(editor, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

// rowheight() is a row's height as laid out, in the report's units: the band's 20 for a short note, more for one that
// wraps; a note typed and accepted grows its row again.
TEST(WrappingNote, RowHeightIsTheGrownHeightAndGrowsAgainAfterAnEdit) {
    const Report report{notes()};
    EXPECT_EQ(report.describe("evaluate('rowheight()', 1) evaluate('rowheight()', 2) evaluate('rowheight()', 3)"),
              "20\n64\n20");
    SetFocus(report);
    ztSetCurrentRowCol(report, 3, 2);
    ztSetCurrentText(report, longNote);
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.describe("evaluate('rowheight()', 3)"), "64");

    // getrow() is the row being evaluated, currentrow() the current row in every row; rgb() makes a colour number.
    EXPECT_EQ(report.describe("evaluate('getrow()', 2) evaluate('currentrow()', 1) evaluate('currentrow()', 2)"),
              "2\n3\n3");
    EXPECT_EQ(report.describe("evaluate('rgb(255, 0, 0)', 1) evaluate('rgb(0, 128, 255)', 1)"), "255\n16744448");
}

// The text colour the editor gets (its WM_CTLCOLOREDIT answer).
COLORREF editorTextColor(const Report& report) {
    const HDC dc = CreateCompatibleDC(nullptr);
    report.send(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), editorOf(report));
    const COLORREF color = GetTextColor(dc);
    DeleteDC(dc);
    return color;
}

LONG editorWeight(const Report& report) {
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(editorOf(report), WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfWeight;
}

// Once a text is accepted, the editor paints in the colour that the row's expression now gives, but keeps the font
// it was placed with: the bold of a weight expression shows when the editor comes to the cell again.
TEST(WrappingNote, AnAcceptedTextRecoloursTheEditorButTheWeightFollowsOnTheNextVisit) {
    const Report report{
        "zentable(units=1) detail(height=20)"
        "table(column=(type=number name=amount dbname=\"amount\") column=(type=long name=n dbname=\"n\"))"
        "data(5, 1)"
        "column(band=detail id=1 x=\"2\" y=\"2\" width=\"100\" height=\"16\" tabsequence=10"
        " color=\"0~tif(amount < 0, 255, 0)\" font.weight=\"400~tif(amount > 1000, 700, 400)\")"
        "column(band=detail id=2 x=\"110\" y=\"2\" width=\"40\" height=\"16\" tabsequence=20)"};
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 1);
    UpdateWindow(report);
    EXPECT_EQ(editorTextColor(report), RGB(0, 0, 0));
    ztSetCurrentText(report, "-5");
    EXPECT_EQ(editorTextColor(report), RGB(0, 0, 0));  // typed, not yet accepted
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    UpdateWindow(report);
    EXPECT_EQ(editorTextColor(report), RGB(255, 0, 0));

    ztSetCurrentText(report, "2000");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    UpdateWindow(report);
    EXPECT_EQ(editorWeight(report), 400);
    ztSetCurrentRowCol(report, 1, 2);
    UpdateWindow(report);
    ztSetCurrentRowCol(report, 1, 1);
    UpdateWindow(report);
    EXPECT_EQ(editorWeight(report), 700);
}

// A grid shows whole rows only: a grown row that does not fit below the others leaves a blank strip until the view
// scrolls to it.
TEST(WrappingNote, ARowThatDoesNotFitShowsOnlyOnceScrolledTo) {
    const Report report{notes(), ReportOptions{.height = 80}};
    EXPECT_EQ(report.describe("zentable.firstrowonpage zentable.lastrowonpage"), "1\n1");
    report.send(ZTM_SCROLLTOROW, 0, 2);
    EXPECT_EQ(report.describe("zentable.firstrowonpage zentable.lastrowonpage"), "2\n2");
}

// The user may read on in a cut note with the caret, without typing: when the report then scrolls sideways, the
// editor moves with its cell and keeps the lines the user scrolled to.
TEST(WrappingNote, TheEditorOfACutNoteKeepsItsLinesWhenTheReportScrolls) {
    const Report report{notes("height=40", "height=\"30\""), ReportOptions{.width = 150}};
    SetFocus(report);
    ztSetCurrentRowCol(report, 2, 2);
    UpdateWindow(report);
    const HWND editor = editorOf(report);
    ASSERT_TRUE(editor);
    const auto end = static_cast<WPARAM>(SendMessageA(editor, WM_GETTEXTLENGTH, 0, 0));
    SendMessageA(editor, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageA(editor, EM_SCROLLCARET, 0, 0);
    const LRESULT first = SendMessageA(editor, EM_GETFIRSTVISIBLELINE, 0, 0);
    ASSERT_GT(first, 0);
    RECT before{};
    GetWindowRect(editor, &before);

    report.send(WM_HSCROLL, SB_LINERIGHT, 0);
    UpdateWindow(report);
    RECT after{};
    GetWindowRect(editor, &after);
    ASSERT_LT(after.left, before.left);
    EXPECT_EQ(SendMessageA(editor, EM_GETFIRSTVISIBLELINE, 0, 0), first);
}

namespace {

// Where a red note's text lies in a window of one row, the note designed HEIGHT pixels high.
RECT inkOf(const char* text, const std::string& height) {
    const Report report{
        "zentable(units=1 processing=1) detail(height=60 height.autosize=yes)"
        "table(column=(type=char(40) name=note dbname=\"note\")) data(\"\")"
        "column(band=detail id=1 x=\"2\" y=\"2\" width=\"200\" " +
        height + " color=\"255\" font.face=\"Arial\" font.height=\"-10\")"};
    EXPECT_EQ(ztSetItemString(report, 1, 1, text), ZT_OK);
    UpdateWindow(report);
    return Canvas{static_cast<HWND>(report)}.extent(RGB(255, 0, 0));
}

}  // namespace

// A cell less than one and a half lines high draws its text on one line: a line break does not break it, and the
// carriage return and line feed come out as glyphs of their own between the lines' texts; a long text runs to the
// cell's right edge, cut inside a word. A cell two lines high, or one that grows with its text, breaks the text at
// its line breaks and between words.
TEST(WrappingNote, AOneLineCellDrawsALineBreakOnTheLine) {
    const RECT alpha = inkOf("Alpha", "height=\"16\"");
    const RECT oneLine = inkOf("Alpha\r\nBeta", "height=\"16\"");
    EXPECT_EQ(oneLine.bottom - oneLine.top, alpha.bottom - alpha.top);
    EXPECT_GT(oneLine.right, alpha.right + 20);  // two glyphs and "Beta" after "Alpha"
    for (const char* height : {"height=\"32\"", "height=\"16\" height.autosize=yes"}) {
        SCOPED_TRACE(height);
        const RECT twoLines = inkOf("Alpha\r\nBeta", height);
        EXPECT_EQ(twoLines.right, alpha.right);
        EXPECT_GT(twoLines.bottom - twoLines.top, alpha.bottom - alpha.top + 8);
    }
    const char* const words = "one two three four five six seven eight nine ten eleven twelve";
    EXPECT_EQ(inkOf(words, "height=\"16\"").right, 201);  // the cell ends at 202
    EXPECT_LT(inkOf(words, "height=\"32\"").right, 195);  // the first line ends at a word
}
