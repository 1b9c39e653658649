// What the pages say of a text the user types: the forms in which a host reads it, a text refused by the host, edit
// masks, a retrieve over a text not yet accepted and how a host tells that a text waits to be accepted.
#include <gtest/gtest.h>
#include <zentable/connection.h>

#include <cstring>
#include <map>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"
#include "orders.h"

using namespace fixtures;
using namespace documents_test;

namespace {

const std::string grid =
    "zentable(units=1) detail(height=20) table(column=(type=long name=id dbname=\"id\") column=(type=long name=quantity"
    " dbname=\"quantity\")) data(1, 5, 2, 6, 3, 7)"
    "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 x=\"64\" y=\"0\" width=\"60\" height=\"16\" tabsequence=20)";

// The events in the order raised, by short names.
std::string names(const std::vector<ZtEventCode>& events) {
    static const std::map<ZtEventCode, const char*> shortNames{
        {ZT_EVENT_ITEM_CHANGED, "changed"},  {ZT_EVENT_ITEM_ERROR, "error"},  {ZT_EVENT_ITEM_FOCUS_CHANGED, "focus"},
        {ZT_EVENT_ROW_FOCUS_CHANGED, "row"}, {ZT_EVENT_EDIT_CHANGED, "edit"}, {ZT_EVENT_KEY, "key"},
        {ZT_EVENT_CLICKED, "click"},         {ZT_EVENT_LBUTTON_UP, "up"}};
    std::string out;
    for (const ZtEventCode event : events) {
        const auto found = shortNames.find(event);
        out += (found != shortNames.end() ? std::string{found->second} : std::to_string(event)) + " ";
    }
    return out;
}

}  // namespace

// A text that the host refuses by replying 1 to ZT_EVENT_ITEM_CHANGED stays the editor's changed text: each accept
// asks again, and a move by ztSetCurrentRowCol asks once more and then goes ahead, dropping the text.
TEST(RefusedByTheHost, EachAcceptAsksAgainAndAMoveDropsTheText) {
    Report report{grid, {.style = WS_VISIBLE}};
    std::vector<std::string> texts;
    report.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs& arguments) {
        texts.push_back(textArgument(arguments, 2));
        return 1;
    });
    report.on(ZT_EVENT_ITEM_ERROR, [](const ZtNotifyArgs&) { return 1; });
    SetForegroundWindow(report.frame());
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    pumpMessages();
    const auto type = [&](char key) {
        SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
        SendMessageA(GetFocus(), WM_CHAR, key, 0);
        report.events.clear();
    };
    const auto key = [&](WPARAM code) {
        report.events.clear();
        SendMessageA(GetFocus(), WM_KEYDOWN, code, 0);
        pumpMessages();
        return names(report.events);
    };
    const auto click = [&](int x, int y) {
        report.events.clear();
        SendMessageA(report, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageA(report, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        pumpMessages();
        return names(report.events);
    };
    const auto cell = [&] {
        return std::to_string(report.currentRow()) + "," + std::to_string(report.send(ZTM_GETCOLUMN));
    };

    type('9');
    EXPECT_EQ(key(VK_TAB), "key changed error ");
    EXPECT_EQ(cell(), "1,2");
    EXPECT_EQ(key(VK_TAB), "key changed error ");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), -1);
    EXPECT_EQ(names(report.events), "key changed error changed error ");
    EXPECT_EQ(click(10, 48), "click changed error up ");
    EXPECT_EQ(cell(), "1,2");
    report.events.clear();
    EXPECT_EQ(ztSetCurrentRowCol(report, 2, 2), 0);
    EXPECT_EQ(names(report.events), "changed error row focus ");
    EXPECT_EQ(cell(), "2,2");
    EXPECT_EQ(report.text(1, 2), "5");
    EXPECT_EQ(texts, std::vector<std::string>(5, "9"));
    // The text is gone with the move: nothing is left to accept, and the next cell is taken as usual.
    report.events.clear();
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(click(10, 48), "click row focus up ");
    EXPECT_EQ(cell(), "3,1");

    // ZTM_RESETEDIT drops the refused text at once: the move that follows asks nothing.
    type('8');
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), -1);
    EXPECT_EQ(report.send(ZTM_RESETEDIT), 0);
    report.events.clear();
    EXPECT_EQ(ztSetCurrentRowCol(report, 1, 1), 0);
    EXPECT_EQ(names(report.events), "row focus ");
    EXPECT_EQ(report.text(3, 1), "3");

    // Reply 2 drops the text at once: Tab goes on to the next cell, and nothing is asked again.
    report.on(ZT_EVENT_ITEM_CHANGED, [](const ZtNotifyArgs&) { return 2; });
    type('4');
    EXPECT_EQ(key(VK_TAB), "key changed focus ");
    EXPECT_EQ(cell(), "1,2");
    EXPECT_EQ(report.text(1, 1), "1");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
}

// The text of ZT_EVENT_ITEM_CHANGED, gettext() and ztGetCurrentText by the column's type and editor, against what
// ztGetItemString reads once the value is stored.
TEST(TextForms, WhatTheEventTheEditorAndTheItemGiveForEachType) {
    struct Case {
        const char* type;
        const char* options;
        const char* typedText;
        const char* event;
        const char* item;
    };
    const Case cases[] = {
        {"long", "", "1,234", "1,234", "1234"},
        {"number", "", "2.50", "2.50", "2.5"},
        {"decimal(2)", "", "3.5", "3.5", "3.50"},
        {"char(10)", "", "Lamp", "Lamp", "Lamp"},
        {"date", "", "12/31/2026", "12/31/2026", "12/31/2026"},
        {"date", "", "2026-12-31", "2026-12-31", "12/31/2026"},
        {"date", "editmask.mask='dd/mm/yyyy'", "31122026", "2026-12-31", "12/31/2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string{c.type} + " " + c.options);
        const std::string value = std::string{c.type} == "char(10)" ? "'x'"
                                  : std::string{c.type} == "date"   ? "2026-01-02"
                                                                    : "1";
        Report report{"zentable(units=1) detail(height=20) table(column=(type=" + std::string{c.type} +
                          " name=v dbname=\"v\")) data(" + value +
                          ") column(band=detail id=1 x=\"0\" y=\"0\" width=\"100\" height=\"16\" tabsequence=10 " +
                          c.options + ")",
                      {.style = WS_VISIBLE}};
        std::string event, rule, formatted;
        report.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs& arguments) {
            event = textArgument(arguments, 2);
            rule = report.describe("evaluate('gettext()', 1)");
            formatted = report.describe("evaluate(\"string(date(gettext()), 'dd/mm/yyyy')\", 1)");
            return 0;
        });
        SetForegroundWindow(report.frame());
        SetFocus(report);
        ztSetCurrentRowCol(report, 1, 1);
        pumpMessages();
        SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
        for (const char* k = c.typedText; *k; ++k) SendMessageA(GetFocus(), WM_CHAR, *k, 0);
        char current[64]{};
        ztGetCurrentText(report, current, sizeof current);
        EXPECT_STREQ(current, c.event);
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
        EXPECT_EQ(event, c.event);
        EXPECT_EQ(rule, c.event);
        EXPECT_EQ(report.text(1, 1), c.item);
        // A host's message says a date as the user sees it by formatting it itself.
        if (std::string{c.type} == "date") {
            EXPECT_EQ(formatted, "31/12/2026");
        }
    }
}

// An edit mask is the text of the column in every row, in place of its display format, and writes a month's name
// in capitals; a display format writes it as the format gives it.
TEST(EditMasks, TheMaskIsEveryRowsTextAndItsMonthIsInCapitals) {
    const auto painted = [](const std::string& type, const std::string& data, const std::string& options) {
        const Report report{"zentable(units=1) detail(height=20) table(column=(type=" + type +
                            " name=v dbname=\"v\")) data(" + data +
                            ") column(band=detail id=1 x=\"2\" y=\"2\" width=\"150\" height=\"16\" " + options + ")"};
        UpdateWindow(report);
        return Canvas{static_cast<HWND>(report)};
    };
    const std::string dates = "2026-12-31, 2026-11-13";
    EXPECT_TRUE(painted("date", dates, "editmask.mask='dd/mm/yyyy' format='dd mmm yyyy'") ==
                painted("char(20)", "'31/12/2026', '13/11/2026'", ""));
    EXPECT_TRUE(painted("date", dates, "editmask.mask='dd mmm yyyy'") ==
                painted("char(20)", "'31 DEC 2026', '13 NOV 2026'", ""));
    EXPECT_TRUE(painted("date", dates, "format='dd mmm yyyy'") ==
                painted("char(20)", "'31 Dec 2026', '13 Nov 2026'", ""));
}

// A retrieve drops a text that was typed and not accepted: no event, the editor counts as unchanged.
TEST(TypedTexts, ARetrieveDropsATextNotYetAccepted) {
    Database db{
        "create table orders (id integer primary key, quantity integer);"
        "insert into orders values (1, 5)"};
    Report report{"zentable(units=1) detail(height=20)" + orders, {.style = WS_VISIBLE}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    SetForegroundWindow(report.frame());
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    pumpMessages();
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    SendMessageA(GetFocus(), WM_CHAR, '9', 0);
    report.events.clear();
    EXPECT_EQ(report.retrieve(), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_CHANGED), 0);
    EXPECT_EQ(report.text(1, "quantity"), "5");
    EXPECT_EQ(SendMessageA(reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)), EM_GETMODIFY, 0, 0), 0);
    // The retrieve makes the first row's first cell current.
    EXPECT_EQ(report.currentRow(), 1);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_CHANGED), 0);
}

// A new row that no value was given is not counted as modified, and the update writes nothing for it.
TEST(TypedTexts, AnUpdateSkipsANewRowWithoutValues) {
    Database db{"create table orders (id integer primary key, quantity integer)"};
    Report report{"zentable(units=1) detail(height=20)" + orders};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 0);
    report.insertRow();
    report.insertRow();
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 0);
    EXPECT_EQ(report.set(2, "id", 7), 0);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 1);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select id, quantity from orders"), QueryRows{"7|null"});
    EXPECT_EQ(report.rowCount(), 2);
}

// pos(text, part) answers where part begins, from 1, and 0 when it is not there; a third argument starts the search.
TEST(TypedTexts, PosAnswersZeroWhenThePartIsMissing) {
    const Report report{grid, hidden};
    EXPECT_EQ(report.describe("evaluate('pos(\"1,5\", \",\")', 1)"), "2");
    EXPECT_EQ(report.describe("evaluate('pos(\"15\", \",\")', 1)"), "0");
    EXPECT_EQ(report.describe("evaluate('pos(\"a,b,c\", \",\", 3)', 1)"), "4");
    EXPECT_EQ(report.describe("evaluate('pos(\"abc\", \"\")', 1)"), "0");
}

// A text refused by a check is refused once, whichever check refuses it: the editor keeps it but counts it as
// unchanged, so the next accept takes nothing and answers 1, and a move goes ahead, with no further event.
TEST(RefusedByACheck, EveryCheckRefusesATextOnce) {
    const struct {
        const char* check;
        int column;
        const char* text;
    } cases[] = {
        {"conversion", 1, "abc"}, {"length", 2, "abcdef"},      {"code table", 3, "Q"},
        {"required", 4, ""},      {"validation rule", 5, "-3"},
    };
    for (const auto& [check, column, text] : cases) {
        SCOPED_TRACE(check);
        Report report{
            "zentable(units=1) detail(height=20) table(column=(type=long name=n dbname=\"n\")"
            " column=(type=char(3) name=code dbname=\"code\") column=(type=char(1) name=kind dbname=\"kind\""
            " values=\"Alpha~tA/Beta~tB/\") column=(type=char(10) name=name dbname=\"name\")"
            " column=(type=long name=qty dbname=\"qty\" validation=\"long(gettext()) > 0\")) data(1, \"abc\", \"A\", "
            "\"x\", 5)"
            "column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"16\" tabsequence=10)"
            "column(band=detail id=2 x=\"44\" y=\"0\" width=\"40\" height=\"16\" tabsequence=20)"
            "column(band=detail id=3 x=\"88\" y=\"0\" width=\"40\" height=\"16\" tabsequence=30"
            " edit.codetable=yes edit.validatecode=yes)"
            "column(band=detail id=4 x=\"132\" y=\"0\" width=\"40\" height=\"16\" tabsequence=40"
            " edit.required=yes edit.nilisnull=yes)"
            "column(band=detail id=5 x=\"176\" y=\"0\" width=\"40\" height=\"16\" tabsequence=50)"};
        const std::string before = report.text(1, column);
        ztSetCurrentRowCol(report, 1, static_cast<int16_t>(column));
        ztSetCurrentText(report, text);
        report.events.clear();
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), -1);
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 1);
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
        EXPECT_EQ(ztSetCurrentRowCol(report, 1, static_cast<int16_t>(column == 1 ? 2 : 1)), 0);
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 1);
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_CHANGED), 0);
        EXPECT_EQ(report.text(1, column), before);
    }
}

// Backspace is a character: posted as WM_KEYDOWN, a message loop that translates its messages turns it into WM_CHAR 8,
// and the editor deletes one character for each, as for a WM_CHAR 8 of its own. The text so made is offered to the
// host on Tab.
TEST(TypedTexts, PostedBackspacesClearTheTextAndTabOffersTheNewOne) {
    Report report{grid, {.style = WS_VISIBLE}};
    std::vector<std::string> offered;
    report.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs& arguments) {
        offered.push_back(textArgument(arguments, 2));
        return 0;
    });
    SetForegroundWindow(report.frame());
    SetFocus(report);
    ztSetCurrentRowCol(report, 3, 2);
    pumpMessages();
    const HWND editor = GetFocus();
    ASSERT_EQ(editor, reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)));

    ztSetCurrentText(report, "1234");
    PostMessageA(editor, WM_KEYDOWN, VK_END, 1);
    PostMessageA(editor, WM_KEYDOWN, VK_BACK, 1);
    PostMessageA(editor, WM_KEYDOWN, VK_BACK, 1);
    PostMessageA(editor, WM_CHAR, 8, 1);
    pumpMessages();
    char text[16] = "";
    ztGetCurrentText(report, text, sizeof text);
    EXPECT_STREQ(text, "1");
    for (const char* typed = "42"; *typed; ++typed) PostMessageA(editor, WM_CHAR, *typed, 1);
    PostMessageA(editor, WM_KEYDOWN, VK_TAB, 1);
    pumpMessages();
    EXPECT_EQ(offered, std::vector<std::string>{"142"});
    EXPECT_EQ(report.text(3, "quantity"), "142");
}

namespace {

// retrieve.md's test of a text typed and not yet accepted: the editor was changed, and its text is not the cell's.
bool typingPending(HWND report) {
    const HWND editor = reinterpret_cast<HWND>(SendMessageA(report, ZTM_GETEDITCONTROL, 0, 0));
    if (!editor || !SendMessageA(editor, EM_GETMODIFY, 0, 0)) return false;
    const auto row = static_cast<int32_t>(SendMessageA(report, ZTM_GETROW, 0, 0));
    const auto column = static_cast<int16_t>(SendMessageA(report, ZTM_GETCOLUMN, 0, 0));
    char typed[256] = "", stored[256] = "";
    ztGetCurrentText(report, typed, sizeof typed);
    if (ztGetItemString(report, row, column, stored, sizeof stored - 1, ZT_BUFFER_PRIMARY, 0) != ZT_OK) stored[0] = 0;
    return strcmp(typed, stored) != 0;
}

}  // namespace

// The editor's EM_GETMODIFY is set by a typed key and cleared by whatever loads the editor again: a move,
// ZTM_RESETEDIT, an update that takes the text (wParam 0), a sort, a retrieve. An accept that stores the text leaves it
// set, so a host that asks whether a text waits to be accepted also compares the editor's text with the cell's.
TEST(TypedTexts, TheEditorStaysModifiedAfterAnAcceptThatStoresTheText) {
    Database db{
        "create table orders (id integer primary key, quantity integer);"
        "insert into orders values (1, 5), (2, 6)"};
    Report report{"zentable(units=1) detail(height=20)" + orders, {.style = WS_VISIBLE}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    SetForegroundWindow(report.frame());
    SetFocus(report);
    const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    const auto modified = [&] { return SendMessageA(editor, EM_GETMODIFY, 0, 0) != 0; };
    const auto type = [&](char key) {
        SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
        SendMessageA(GetFocus(), WM_CHAR, key, 0);
    };
    ztSetCurrentRowCol(report, 1, 2);
    pumpMessages();
    EXPECT_FALSE(modified());

    type('9');
    EXPECT_TRUE(modified());
    EXPECT_TRUE(typingPending(report));
    EXPECT_EQ(report.send(ZTM_UPDATE, 1), 0);  // a timer's update leaves the typing alone
    EXPECT_TRUE(modified());
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "quantity"), "9");
    EXPECT_TRUE(modified());
    EXPECT_FALSE(typingPending(report));
    report.events.clear();
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);  // nothing is left to accept
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_CHANGED), 0);
    EXPECT_EQ(report.update(), 0);
    EXPECT_FALSE(modified());

    // The stored value typed again is no pending text either.
    type('9');
    EXPECT_TRUE(modified());
    EXPECT_FALSE(typingPending(report));
    type('4');
    EXPECT_EQ(report.send(ZTM_RESETEDIT), 0);
    EXPECT_FALSE(modified());

    // A host that accepts the text itself may clear the flag.
    type('3');
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(modified());

    type('4');
    ztSetCurrentRowCol(report, 2, 2);
    EXPECT_FALSE(modified());
    EXPECT_EQ(report.text(1, "quantity"), "4");
    type('8');
    EXPECT_EQ(report.send(ZTM_SETSORT, 0, "id D"), 1);
    EXPECT_TRUE(modified());
    EXPECT_EQ(report.send(ZTM_SORT), 1);
    EXPECT_FALSE(modified());
    EXPECT_EQ(report.text(1, "id"), "2");  // the sort took the typed text with it
    EXPECT_EQ(report.text(1, "quantity"), "8");

    // With nothing pending, the timer's retrieve sees a row that another connection committed.
    EXPECT_EQ(report.update(), 0);
    db.run("insert into orders values (3, 1)");
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT) + report.send(ZTM_DELETEDCOUNT), 0);
    EXPECT_FALSE(typingPending(report));
    EXPECT_EQ(report.retrieve(), 3);
}

// ztGetItemString reads a decimal with the places its value has. A retrieved value has those the database sent it with,
// unrounded (SQLite keeps 234 as an integer and 12.345 as it was written, in a numeric(10, 2) column too); a typed
// text and a data() value are rounded to the column's places and read with all of them, but for zero; ztSetItemDouble
// stores the double's own decimal, of 18 places.
TEST(TextForms, ADecimalReadsWithThePlacesOfItsValue) {
    const Database db{
        "create table t (id integer primary key, d numeric(10, 2));"
        "insert into t values (1, 234), (2, 0), (3, 1000.5), (4, 12.345)"};
    Report report{
        "zentable(units=1) detail(height=20)"
        "table(column=(type=long name=id dbname='id') column=(type=decimal(2) name=d dbname='d')"
        " retrieve='select id, d from t order by id')"
        "column(band=detail id=2 x='2' y='2' width='80' height='16' tabsequence=10)"};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 4);
    EXPECT_EQ(report.column("d"), "234 0 1000.5 12.345");

    const Report written{
        "zentable(units=1) detail(height=20)"
        "table(column=(type=decimal(2) name=d dbname='d')) data(234, 0, 1000.5)"
        "column(band=detail id=1 x='2' y='2' width='80' height='16')",
        hidden};
    EXPECT_EQ(written.column("d"), "234.00 0 1000.50");

    SetFocus(report);
    for (const auto& [row, typed, read] :
         {std::tuple{1, "5", "5.00"}, {2, "3.5", "3.50"}, {3, "12", "12.00"}, {4, "0", "0"}}) {
        SCOPED_TRACE(typed);
        ASSERT_EQ(ztSetCurrentRowCol(report, row, 2), 0);
        ztSetCurrentText(report, typed);
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
        EXPECT_EQ(report.text(row, "d"), read);
    }
    const double value = 5.5;
    EXPECT_EQ(ztSetItemDouble(report, 1, 2, &value), 0);
    EXPECT_EQ(report.text(1, "d"), "5.500000000000000000");
    EXPECT_EQ(report.describe("evaluate(\"string(d, '0.00')\", 1) evaluate(\"string(d, '0.00')\", 4)"), "5.50\n0.00");
}
