// What the definition and editing pages say of how many characters a user may type into a char(n) column: n, by
// keys, by a paste and by a text the host puts in the editor, with or without edit.limit.
#include <gtest/gtest.h>
#include <zentable/events.h>
#include <zentable/items.h>
#include <zentable/rows.h>

#include <string>
#include <vector>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

std::string namesOf(const std::string& type, const std::string& limit) {
    return "zentable(units=1) detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\") column=(type=" +
           type +
           " name=name dbname=\"name\"))"
           "data(1, 'Lamp', 2, 'Desk')"
           "column(band=detail id=1 name=id x=\"30\" y=\"2\" width=\"50\" height=\"16\" tabsequence=10)"
           "column(band=detail id=2 name=name x=\"84\" y=\"2\" width=\"300\" height=\"16\" tabsequence=20" +
           limit + ")";
}

HWND editorOf(const Report& report) { return reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)); }

std::string letters(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}

void typeKeys(HWND editor, const std::string& text) {
    SendMessageA(editor, EM_SETSEL, 0, -1);
    SendMessageA(editor, WM_CLEAR, 0, 0);
    for (const char typed : text) SendMessageA(editor, WM_CHAR, static_cast<unsigned char>(typed), 0);
}

void paste(HWND editor, const std::string& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    SendMessageA(editor, EM_SETSEL, 0, -1);
    SendMessageA(editor, WM_PASTE, 0, 0);
}

std::string narrowed(std::string definition, int width) {
    definition.replace(definition.find("width=\"300\""), 11, "width=\"" + std::to_string(width) + "\"");
    return definition;
}

// With edit.limit=30 a char(30) column's editor takes 30 characters, typed key by key or pasted; a key refused past
// the limit still raises ZT_EVENT_EDIT_CHANGED, with the text unchanged. A text the host puts in the editor is not
// limited: accepting 31 characters is refused through ZT_EVENT_ITEM_ERROR.
TEST(TypedLengths, TheLimitOfTheColumnTakesItsLength) {
    Report report{namesOf("char(30)", " edit.limit=30")};
    std::vector<std::string> changes;
    report.on(ZT_EVENT_EDIT_CHANGED, [&](const ZtNotifyArgs& args) {
        changes.push_back(textArgument(args, 2));
        return 0;
    });
    report.on(ZT_EVENT_ITEM_ERROR, [](const ZtNotifyArgs&) { return 1; });
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    const HWND editor = editorOf(report);

    typeKeys(editor, letters(31));
    EXPECT_EQ(currentText(report), letters(30));
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes.back(), letters(30));
    EXPECT_EQ(changes[changes.size() - 2], letters(30));
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "name"), letters(30));

    paste(editor, letters(31).substr(1));
    EXPECT_EQ(currentText(report), letters(31).substr(1, 30));
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "name"), letters(31).substr(1, 30));

    ztSetCurrentText(report, letters(31).c_str());
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), -1);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 1);
    EXPECT_EQ(report.text(1, "name"), letters(31).substr(1, 30));
}

// Without edit.limit (or with 0) the editor takes more than the column's length; accepting 31 characters in a
// char(30) is refused through ZT_EVENT_ITEM_ERROR, and 30 are taken.
TEST(TypedLengths, WithoutALimitTheAcceptRefusesALongerText) {
    for (const char* limit : {"", " edit.limit=0"}) {
        Report report{namesOf("char(30)", limit)};
        report.on(ZT_EVENT_ITEM_ERROR, [](const ZtNotifyArgs&) { return 1; });
        SetFocus(report);
        ztSetCurrentRowCol(report, 1, 2);
        typeKeys(editorOf(report), letters(31));
        EXPECT_EQ(currentText(report), letters(31)) << limit;
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), -1) << limit;
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 1) << limit;
        EXPECT_EQ(report.text(1, "name"), "Lamp") << limit;
        typeKeys(editorOf(report), letters(30));
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1) << limit;
        EXPECT_EQ(report.text(1, "name"), letters(30)) << limit;
    }
}

// Without edit.autohscroll the typing stops, without an event, when the cell's width is full: a cell 200 pixels wide
// takes 27 of 31 letters, even with edit.limit=30. With edit.autohscroll=yes it takes the 30.
TEST(TypedLengths, ANarrowCellStopsTheTypingAtItsWidth) {
    const Report narrow{narrowed(namesOf("char(30)", " edit.limit=30"), 200)};
    SetFocus(narrow);
    ztSetCurrentRowCol(narrow, 1, 2);
    typeKeys(editorOf(narrow), letters(31));
    EXPECT_EQ(currentText(narrow), letters(27));

    const Report scrolling{narrowed(namesOf("char(30)", " edit.limit=30 edit.autohscroll=yes"), 200)};
    SetFocus(scrolling);
    ztSetCurrentRowCol(scrolling, 1, 2);
    typeKeys(editorOf(scrolling), letters(31));
    EXPECT_EQ(currentText(scrolling), letters(30));
    EXPECT_EQ(scrolling.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(scrolling.text(1, "name"), letters(30));
}

// An edit.limit below the column's length still limits the typing; char(1) with edit.limit=1 takes one character and
// char(-1) takes any length.
TEST(TypedLengths, ALowerLimitAndTheShortestAndOpenColumns) {
    const Report lower{namesOf("char(30)", " edit.limit=5")};
    SetFocus(lower);
    ztSetCurrentRowCol(lower, 1, 2);
    typeKeys(editorOf(lower), letters(8));
    EXPECT_EQ(currentText(lower), letters(5));

    const Report one{namesOf("char(1)", " edit.limit=1")};
    SetFocus(one);
    ztSetCurrentRowCol(one, 1, 2);
    typeKeys(editorOf(one), "xy");
    EXPECT_EQ(currentText(one), "x");
    EXPECT_EQ(one.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(one.text(1, "name"), "x");

    const Report open{namesOf("char(-1)", " edit.autohscroll=yes")};
    SetFocus(open);
    ztSetCurrentRowCol(open, 1, 2);
    typeKeys(editorOf(open), letters(200));
    EXPECT_EQ(currentText(open), letters(200));
    EXPECT_EQ(open.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(open.text(1, "name"), letters(200));
}

}  // namespace
