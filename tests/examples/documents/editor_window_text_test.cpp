// What the pages say of a text that a host puts into the editor window itself: the editor takes only typing and
// ztSetCurrentText as a change, so a text set with SetWindowText is shown but never stored.
#include <gtest/gtest.h>
#include <zentable/rows.h>

#include <functional>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The name column, whose edit style the tests add.
std::string names(const std::string& style = "") {
    return "zentable(units=1) detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\"))"
           "data(1, 'Lamp', 2, 'Desk', 3, 'Sofa')"
           "column(band=detail id=1 name=id x=\"30\" y=\"2\" width=\"50\" height=\"16\" tabsequence=10)"
           "column(band=detail id=2 name=name x=\"84\" y=\"2\" width=\"100\" height=\"16\" tabsequence=20 " +
           style + ")";
}

HWND editorOf(const Report& report) { return reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)); }

}  // namespace

// SetWindowTextA on the editor shows the text and ztGetCurrentText reads it, but ZTM_ACCEPTTEXT answers 1 with nothing
// stored and no event, and neither Tab nor a move by ztSetCurrentRowCol stores it: the cell shows its value again. So
// in an edit box and in an edit mask alike.
TEST(EditorWindowText, ASetWindowTextIsShownButNeverStored) {
    const std::vector<std::pair<const char*, std::function<void(const Report&)>>> ways{
        {"ZTM_ACCEPTTEXT", [](const Report& report) { EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1); }},
        {"Tab", [](const Report& report) { SendMessageA(editorOf(report), WM_KEYDOWN, VK_TAB, 0); }},
        {"ztSetCurrentRowCol", [](const Report& report) { EXPECT_EQ(ztSetCurrentRowCol(report, 3, 1), 0); }},
    };
    for (const char* style : {"", "editmask.mask='XXXXXXXX'"})
        for (const auto& [way, leave] : ways) {
            SCOPED_TRACE(std::string{way} + " " + style);
            const Report report{names(style)};
            SetFocus(report);
            ztSetCurrentRowCol(report, 2, 2);
            const HWND editor = editorOf(report);
            SetWindowTextA(editor, "Chair");
            EXPECT_EQ(currentText(report), "Chair");

            leave(report);
            EXPECT_EQ(report.text(2, "name"), "Desk");
            EXPECT_EQ(report.raised(ZT_EVENT_ITEM_CHANGED), 0);
            EXPECT_EQ(report.status(2, "name"), ZT_STATUS_UNCHANGED);
            ztSetCurrentRowCol(report, 1, 1);
            ztSetCurrentRowCol(report, 2, 2);
            EXPECT_EQ(currentText(report), "Desk");
        }
}

// The host's ways that are stored: ztSetCurrentText and then ZTM_ACCEPTTEXT, or keys sent to the editor. One key
// typed after SetWindowText makes the editor's whole text a change, so the accept then takes all of it.
TEST(EditorWindowText, ZtSetCurrentTextAndTypedKeysAreStored) {
    const Report report{names()};
    SetFocus(report);
    ztSetCurrentRowCol(report, 2, 2);
    ASSERT_EQ(ztSetCurrentText(report, "Chair"), 0);
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(2, "name"), "Chair");
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_CHANGED), 1);

    ztSetCurrentRowCol(report, 3, 2);
    const HWND editor = editorOf(report);
    SendMessageA(editor, EM_SETSEL, 0, -1);
    for (const char typed : std::string{"Bed"}) SendMessageA(editor, WM_CHAR, typed, 0);
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(3, "name"), "Bed");

    ztSetCurrentRowCol(report, 1, 2);
    SetWindowTextA(editor, "Stool");
    SendMessageA(editor, EM_SETSEL, 5, 5);
    SendMessageA(editor, WM_CHAR, 's', 0);
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "name"), "Stools");
}
