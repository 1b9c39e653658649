// What the definition reference says of an edit mask's readonly, codetable, required and focusrectangle options, and
// of an edit box's focusrectangle.
#include <gmock/gmock.h>

#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string statuses =
    "zentable(units=1) detail(height=20)"
    " table(column=(type=long name=id dbname='id') column=(type=char(1) name=status dbname='status'"
    " values='Open~tO/On hold~tH/Closed~tC/') column=(type=date name=day dbname='day'))"
    " data(1, 'H', 2026-12-31, 2, null, null)"
    " column(band=detail id=1 x='0' y='2' width='60' height='16' tabsequence=30)";

std::string withStatus(const std::string& keywords) {
    return statuses + " column(band=detail id=2 x='64' y='2' width='100' height='16' tabsequence=10 " + keywords +
           ") column(band=detail id=3 x='170' y='2' width='100' height='16' tabsequence=20)";
}

std::string withDay(const std::string& keywords) {
    return statuses +
           " column(band=detail id=2 x='64' y='2' width='100' height='16' tabsequence=10)"
           " column(band=detail id=3 x='170' y='2' width='100' height='16' tabsequence=20 " +
           keywords + ")";
}

void type(const std::string& text) {
    for (const char c : text) SendMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(c), 0);
}

void deleteAndBackspace() {
    SendMessageA(GetFocus(), WM_KEYDOWN, VK_DELETE, 0);
    SendMessageA(GetFocus(), WM_KEYDOWN, VK_END, 0);
    SendMessageA(GetFocus(), WM_CHAR, VK_BACK, 0);
}

// A read-only mask takes no character, no Delete and no Backspace: the item stays as it was.
TEST(MaskOptions, AReadOnlyMaskTakesNoTyping) {
    Report report{withStatus("editmask.mask='X' editmask.readonly=yes")};
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    EXPECT_EQ(className(GetFocus()), "QXEDIT050");
    type("C");
    deleteAndBackspace();
    EXPECT_EQ(windowText(GetFocus()), "H");
    EXPECT_EQ(report.raised(ZT_EVENT_EDIT_CHANGED), 0);
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "status"), "H");
}

// With the code table, the mask shows a code's display text in every row and in its editor, and reads the code.
// Read-only, a letter picks the entry that begins with it; otherwise what is typed over the display text is a text
// of its own, here refused as too long.
TEST(MaskOptions, ACodeTableMaskShowsTheDisplayTextAndReadOnlyALetterPicksAnEntry) {
    {
        Report report{withStatus("editmask.mask='XXXXXXXX' editmask.codetable=yes editmask.readonly=yes")};
        EXPECT_THAT(report.describe("zentable.data.htmltable"), testing::HasSubstr("<td align=left>On hold<td"));
        SetFocus(report);
        ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
        EXPECT_EQ(windowText(GetFocus()), "On hold");
        EXPECT_EQ(currentText(report), "H");
        type("C");
        EXPECT_EQ(windowText(GetFocus()), "Closed");
        EXPECT_EQ(currentText(report), "C");
        deleteAndBackspace();
        EXPECT_EQ(windowText(GetFocus()), "Closed");
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_CHANGED), 1);
        EXPECT_EQ(report.text(1, "status"), "C");
    }
    {
        Report report{withStatus("editmask.mask='XXXXXXXX' editmask.codetable=yes")};
        SetFocus(report);
        ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
        type("C");
        EXPECT_EQ(currentText(report), "Cn hold");
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), -1);
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 1);
        EXPECT_EQ(report.text(1, "status"), "H");
    }
}

// A required mask refuses to be left while its item is null, whether or not anything was typed: Tab raises the item
// error each time and the cell stays; ztSetCurrentRowCol raises it and moves. edit.required does the same; without
// required, Tab moves on.
TEST(MaskOptions, ARequiredMaskRefusesToLeaveANullItem) {
    for (const char* keywords :
         {"editmask.mask='dd/mm/yyyy' editmask.required=yes", "edit.required=yes", "editmask.mask='dd/mm/yyyy'"}) {
        SCOPED_TRACE(keywords);
        const bool required = std::string{keywords}.ends_with("required=yes");
        Report report{withDay(keywords)};
        std::vector<std::string> refused;
        report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs& event) {
            refused.push_back(std::to_string(event.words[0]) + " " + textArgument(event, 1) + " " +
                              textArgument(event, 2));
            return 0;
        });
        SetFocus(report);
        ASSERT_EQ(ztSetCurrentRowCol(report, 2, 3), 0);
        for (int tab = 0; tab < 2; ++tab) SendMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        if (required) {
            EXPECT_EQ(refused, (std::vector<std::string>{"2 day <null>", "2 day <null>"}));
            EXPECT_EQ(report.send(ZTM_GETCOLUMN), 3);
            EXPECT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
            EXPECT_EQ(refused.size(), 3u);
            EXPECT_EQ(report.currentRow(), 1);
        } else {
            EXPECT_TRUE(refused.empty());
            EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);
        }
    }
}

// The message of a report that is not quiet.
TEST(MaskOptions, ARequiredMasksMessageIsValueRequired) {
    MessageBoxes boxes;
    Report report{withDay("editmask.mask='dd/mm/yyyy' editmask.required=yes"), {.style = WS_VISIBLE}};
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 2, 3), 0);
    SendMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_THAT(boxes.texts, testing::ElementsAre("Value required for this item."));
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 3);
}

// An emptied mask on a text column holds an empty text, not null, which required lets through.
TEST(MaskOptions, AnEmptiedTextMaskIsAnEmptyTextThatRequiredTakes) {
    Report report{withStatus("editmask.mask='XXXXXXXX' editmask.required=yes")};
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    SendMessageA(GetFocus(), WM_KEYDOWN, VK_END, 0);
    SendMessageA(GetFocus(), WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(currentText(report), "");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 0);
    EXPECT_EQ(report.text(1, "status"), "");
}

// The dotted frame that a form draws one pixel around the current cell, outside its editor; a grid draws none.
int framePixels(const std::string& keywords, const char* processing = "processing=0") {
    std::string definition = withStatus(keywords);
    definition.replace(definition.find("units=1"), 7, std::string{"units=1 "} + processing);
    Report report{definition};
    SetFocus(report);
    EXPECT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    const Canvas shown = Canvas::afterPaint(report);
    int marked = 0;
    for (const RECT& edge : {RECT{63, 1, 165, 2}, RECT{63, 18, 165, 19}, RECT{63, 1, 64, 19}, RECT{164, 1, 165, 19}})
        for (const COLORREF pixel : shown.pixelsIn(edge)) marked += pixel != RGB(255, 255, 255);
    return marked;
}

TEST(MaskOptions, FocusRectangleNoLeavesOutTheFrameAroundTheCurrentCell) {
    EXPECT_GT(framePixels("editmask.mask='XXXXXXXX'"), 10);
    EXPECT_LT(framePixels("editmask.mask='XXXXXXXX' editmask.focusrectangle=no"), 3);
    EXPECT_LT(framePixels("editmask.mask='XXXXXXXX'", "processing=1"), 3);
    // An edit box's the same; autoselect is off so that no selected text reaches the frame's line.
    EXPECT_GT(framePixels("edit.autoselect=no"), 10);
    EXPECT_LT(framePixels("edit.autoselect=no edit.focusrectangle=no"), 3);
}

}  // namespace
