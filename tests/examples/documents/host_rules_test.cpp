// What hosts.md's "What a host can rely on" says holds for every report.
#include <gtest/gtest.h>
#include <zentable/items.h>
#include <zentable/rows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include <zentable/connection.h>

#include "../../zentable/editing/form.h"
#include "fixtures/database.h"
#include "user_input.h"

using namespace fixtures;
using documents_test::sendKeys;
using documents_test::waitForInput;
using editing_test::Form;

namespace {

// The events a host has heard, by short names, parted by blanks (moves of the mouse left out, and hit tests too
// where the test sends no mouse message: the bed's pointer may lie where the window moves to).
std::string heard(const Report& report, bool hitTests = true) {
    const std::map<ZtEventCode, const char*> names{
        {ZT_EVENT_ITEM_CHANGED, "ITEM_CHANGED"},
        {ZT_EVENT_ITEM_ERROR, "ITEM_ERROR"},
        {ZT_EVENT_CLICKED, "CLICKED"},
        {ZT_EVENT_DOUBLE_CLICKED, "DOUBLE_CLICKED"},
        {ZT_EVENT_ITEM_FOCUS_CHANGED, "ITEM_FOCUS"},
        {ZT_EVENT_ROW_FOCUS_CHANGED, "ROW_FOCUS"},
        {ZT_EVENT_TAB_OUT, "TAB_OUT"},
        {ZT_EVENT_DOWN_OUT, "DOWN_OUT"},
        {ZT_EVENT_ENTER, "ENTER"},
        {ZT_EVENT_LOSE_FOCUS, "LOSE_FOCUS"},
        {ZT_EVENT_GET_FOCUS, "GET_FOCUS"},
        {ZT_EVENT_LBUTTON_UP, "LBUTTON_UP"},
        {ZT_EVENT_EDIT_CHANGED, "EDIT_CHANGED"},
        {ZT_EVENT_KEY, "KEY"},
        {ZT_EVENT_NC_HITTEST, "NC_HITTEST"},
        {ZT_EVENT_VSCROLL, "VSCROLL"},
        {ZT_EVENT_RETRIEVE_START, "RETRIEVE_START"},
        {ZT_EVENT_RETRIEVE_END, "RETRIEVE_END"},
        {ZT_EVENT_UPDATE_START, "UPDATE_START"},
        {ZT_EVENT_UPDATE_END, "UPDATE_END"},
        {ZT_EVENT_SQL_PREVIEW, "SQL_PREVIEW"},
        {ZT_EVENT_RESIZE, "RESIZE"},
    };
    std::string all;
    for (const ZtEventCode event : report.events) {
        if (event == ZT_EVENT_MOUSE_MOVE || (event == ZT_EVENT_NC_HITTEST && !hitTests)) continue;
        const auto name = names.find(event);
        all += (all.empty() ? "" : " ") + (name == names.end() ? std::to_string(event) : std::string{name->second});
    }
    return all;
}

std::string cellOf(const Report& report) {
    return std::to_string(report.currentRow()) + "/" + std::to_string(report.send(ZTM_GETCOLUMN));
}

// The same rows in a database table, and a report that retrieves and updates them.
const char* const threeRowsTable =
    "create table t (a integer primary key, b integer);"
    "insert into t values (11, 12), (21, 22), (31, 32)";
const char* const threeRowsGrid =
    "zentable(units=1) detail(height=24)"
    "table(column=(type=long name=a dbname='a' key=yes update=yes)"
    " column=(type=long name=b dbname='b' update=yes)"
    " retrieve='select a, b from t order by a' update='t')"
    "column(band=detail id=1 x='4' y='2' width='90' height='20' tabsequence=10)"
    "column(band=detail id=2 x='104' y='2' width='90' height='20' tabsequence=20)";

Form threeRows() { return Form{{{"a", "long"}, {"b", "long"}}, "11, 12, 21, 22, 31, 32"}; }

void userKeys(std::initializer_list<WORD> keys) {
    sendKeys(keys);
    waitForInput(30);
}

void userClick(HWND report, int x, int y) {
    POINT point{x, y};
    ClientToScreen(report, &point);
    SetCursorPos(point.x, point.y);
    pumpMessages();
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
    waitForInput(30);
}

void hostKey(WORD key, char character = 0) {
    const HWND focus = GetFocus();
    SendMessageA(focus, WM_KEYDOWN, key, 1);
    if (character) SendMessageA(focus, WM_CHAR, static_cast<unsigned char>(character), 1);
    SendMessageA(focus, WM_KEYUP, key, 1);
    pumpMessages();
}

// A key or a click that the host sends raises what the user's raises; the user's mouse also raises the system's hit
// test, and the user's release goes to the window under the pointer, which after a move is the new cell's editor.
TEST(HostRules, AHostsKeysAndClicksActAsTheUsers) {
    const struct {
        const char* action;
        std::function<void(const Form&)> user;
        std::function<void(const Form&)> host;
        const char* usersEvents;
        const char* hostsEvents;
        const char* cell;
        const char* a;
    } cases[] = {
        {"5 and Tab",
         [](const Form&) {
             userKeys({'5', VK_TAB});
         },
         [](const Form&) {
             hostKey('5', '5');
             hostKey(VK_TAB);
         },
         "KEY EDIT_CHANGED KEY ITEM_CHANGED ITEM_FOCUS", "KEY EDIT_CHANGED KEY ITEM_CHANGED ITEM_FOCUS", "1/2",
         "5 21 31"},
        {"Down", [](const Form&) { userKeys({VK_DOWN}); }, [](const Form&) { hostKey(VK_DOWN); },
         "KEY ROW_FOCUS ITEM_FOCUS", "KEY ROW_FOCUS ITEM_FOCUS", "2/1", "11 21 31"},
        {"Enter", [](const Form&) { userKeys({VK_RETURN}); }, [](const Form&) { hostKey(VK_RETURN, '\r'); },
         "KEY ENTER ROW_FOCUS ITEM_FOCUS", "KEY ENTER ROW_FOCUS ITEM_FOCUS", "2/1", "11 21 31"},
        {"End, Backspace and Tab",
         [](const Form&) {
             userKeys({VK_END, VK_BACK, VK_TAB});
         },
         [](const Form&) {
             hostKey(VK_END);
             hostKey(VK_BACK, '\b');
             hostKey(VK_TAB);
         },
         "KEY KEY EDIT_CHANGED KEY ITEM_CHANGED ITEM_FOCUS", "KEY KEY EDIT_CHANGED KEY ITEM_CHANGED ITEM_FOCUS", "1/2",
         "1 21 31"},
        {"a click on row 3, b", [](const Form& form) { userClick(form, 150, 24 * 2 + 12); },
         [](const Form& form) { Form::click(form, 150, 24 * 2 + 12); },
         "NC_HITTEST NC_HITTEST CLICKED ROW_FOCUS ITEM_FOCUS", "CLICKED ROW_FOCUS ITEM_FOCUS LBUTTON_UP", "3/2",
         "11 21 31"},
    };
    for (const auto& [action, user, host, usersEvents, hostsEvents, cell, a] : cases) {
        for (const bool byHost : {false, true}) {
            SCOPED_TRACE(std::string{action} + (byHost ? " sent by the host" : " of the user"));
            Form form = threeRows();
            ASSERT_EQ(ztSetCurrentRowCol(form, 1, 1), 0);
            pumpMessages();
            form.events.clear();
            (byHost ? host : user)(form);
            EXPECT_EQ(heard(form), byHost ? hostsEvents : usersEvents);
            EXPECT_EQ(cellOf(form), cell);
            EXPECT_EQ(form.column("a"), a);
        }
    }
}

// Two clicks of the user's, close enough together, reach the report as a press, a release, a double click and a
// release, since its window class takes double clicks.
void userDoubleClick(HWND report, int x, int y) {
    POINT point{x, y};
    ClientToScreen(report, &point);
    SetCursorPos(point.x, point.y);
    pumpMessages();
    INPUT inputs[4] = {};
    for (int i = 0; i < 4; ++i) {
        inputs[i].type = INPUT_MOUSE;
        inputs[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    }
    SendInput(4, inputs, sizeof(INPUT));
    waitForInput(30);
}

// In a grid that nobody edits, a WM_LBUTTONDBLCLK that the host sends raises ZT_EVENT_DOUBLE_CLICKED as the user's
// double click does, with the row in word 2, after the click events of the first press; the user's mouse adds only
// the hit tests, and with no editor shown every release reaches the report.
TEST(HostRules, AHostsDoubleClickActsAsTheUsers) {
    for (const bool byHost : {false, true}) {
        SCOPED_TRACE(byHost ? "sent by the host" : "of the user");
        Report grid{
            "zentable(units=1 processing=1) detail(height=24)"
            " table(column=(type=long name=id dbname='id') column=(type=char(10) name=who dbname='who'))"
            " data(1, 'Ann', 2, 'Bob', 3, 'Cy')"
            " column(band=detail id=1 x='4' y='2' width='90' height='20')"
            " column(band=detail id=2 x='104' y='2' width='90' height='20')"};
        SetForegroundWindow(grid.frame());
        SetFocus(grid);
        pumpMessages();
        std::string rows;
        grid.on(ZT_EVENT_DOUBLE_CLICKED, [&](const ZtNotifyArgs& event) {
            rows += std::to_string(event.words[2]) + " " + textArgument(event, 3);
            return 0;
        });
        grid.events.clear();
        const LPARAM at = MAKELPARAM(150, 24 + 12);  // row 2, who
        if (byHost) {
            grid.send(WM_LBUTTONDOWN, MK_LBUTTON, at);
            grid.send(WM_LBUTTONUP, 0, at);
            grid.send(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            grid.send(WM_LBUTTONUP, 0, at);
        } else {
            userDoubleClick(grid, 150, 24 + 12);
        }
        EXPECT_EQ(rows, "2 who");
        EXPECT_EQ(heard(grid), byHost ? "CLICKED ROW_FOCUS LBUTTON_UP DOUBLE_CLICKED LBUTTON_UP"
                                      : "NC_HITTEST NC_HITTEST CLICKED ROW_FOCUS LBUTTON_UP NC_HITTEST DOUBLE_CLICKED"
                                        " NC_HITTEST LBUTTON_UP");
        EXPECT_EQ(grid.currentRow(), 2);
    }
}

// The calls that do what a key does raise the events of that key, less the key's own; the item setters and
// ztSetCurrentText raise none.
TEST(HostRules, ACallRaisesTheEventsOfTheKeyItStandsFor) {
    const double seven = 7;
    const struct {
        const char* call;
        std::function<void(const Form&)> make;
        const char* events;
        const char* cell;
        const char* a;
    } cases[] = {
        {"a text set and accepted, then a move",
         [](const Form& form) {
             ztSetCurrentText(form, "5");
             form.accept();
             ztSetCurrentRowCol(form, 1, 2);
         },
         "ITEM_CHANGED ITEM_FOCUS", "1/2", "5 21 31"},
        {"a text set, then a move, which accepts it",
         [](const Form& form) {
             ztSetCurrentText(form, "5");
             ztSetCurrentRowCol(form, 1, 2);
         },
         "ITEM_CHANGED ITEM_FOCUS", "1/2", "5 21 31"},
        {"a refused text accepted",
         [](const Form& form) {
             ztSetCurrentText(form, "x");
             form.accept();
         },
         "ITEM_ERROR", "1/1", "11 21 31"},
        {"a move to another row", [](const Form& form) { ztSetCurrentRowCol(form, 2, 1); }, "ROW_FOCUS ITEM_FOCUS",
         "2/1", "11 21 31"},
        {"ZTM_SCROLLTOROW", [](const Form& form) { form.send(ZTM_SCROLLTOROW, 0, 3); }, "ROW_FOCUS ITEM_FOCUS", "3/1",
         "11 21 31"},
        {"a row inserted above", [](const Form& form) { form.insertRow(1); }, "ROW_FOCUS ITEM_FOCUS", "2/1",
         "<null> 11 21 31"},
        {"a row deleted below", [](const Form& form) { form.deleteRow(2); }, "", "1/1", "11 31"},
        {"the current row deleted", [](const Form& form) { form.deleteRow(1); }, "", "1/1", "21 31"},
        {"only the text set", [](const Form& form) { ztSetCurrentText(form, "5"); }, "", "1/1", "11 21 31"},
        {"a setter", [&](const Form& form) { ztSetItemDouble(form, 2, 1, &seven); }, "", "1/1", "11 7 31"},
        {"a status", [](const Form& form) { ztSetItemStatus(form, 2, 0, ZT_BUFFER_PRIMARY, ZT_STATUS_MODIFIED); }, "",
         "1/1", "11 21 31"},
    };
    for (const auto& [call, make, events, cell, a] : cases) {
        SCOPED_TRACE(call);
        Form form = threeRows();
        ASSERT_EQ(ztSetCurrentRowCol(form, 1, 1), 0);
        pumpMessages();
        form.events.clear();
        make(form);
        pumpMessages();
        EXPECT_EQ(heard(form), events);
        EXPECT_EQ(cellOf(form), cell);
        EXPECT_EQ(form.column("a"), a);
    }
}

// A reply to an event whose row says nothing of one is not read: whatever the host answers, the report does the same.
TEST(HostRules, AReplyThatIsNotReadChangesNothing) {
    const ZtEventCode unread[] = {ZT_EVENT_ITEM_FOCUS_CHANGED,
                                  ZT_EVENT_ROW_FOCUS_CHANGED,
                                  ZT_EVENT_EDIT_CHANGED,
                                  ZT_EVENT_GET_FOCUS,
                                  ZT_EVENT_LOSE_FOCUS,
                                  ZT_EVENT_RESIZE,
                                  ZT_EVENT_TAB_OUT,
                                  ZT_EVENT_VSCROLL,
                                  ZT_EVENT_RETRIEVE_END,
                                  ZT_EVENT_UPDATE_END};
    const auto run = [&](int32_t reply) {
        const Database db{threeRowsTable};
        Form form{compileReport(threeRowsGrid), {.height = 60}};
        for (const ZtEventCode event : unread) form.on(event, [=](const ZtNotifyArgs&) { return reply; });
        ztSetTrans(form, db);
        std::string story;
        const auto note = [&](const char* what, LRESULT answer) {
            story += std::string{what} + "=" + std::to_string(answer) + " " + cellOf(form) + "; ";
        };
        note("retrieve", form.retrieve());
        SetFocus(form);
        hostKey('5', '5');
        hostKey(VK_TAB);
        note("typed", 0);
        note("row", ztSetCurrentRowCol(form, 3, 2));
        hostKey('9', '9');
        hostKey(VK_TAB);  // in the last cell: TAB_OUT
        note("tab out", 0);
        note("scroll", form.send(ZTM_SCROLLTOROW, 0, 1));
        MoveWindow(form, 0, 0, 300, 50, TRUE);
        SetFocus(form.frame());
        SetFocus(form);
        pumpMessages();
        note("focus", GetFocus() == reinterpret_cast<HWND>(form.send(ZTM_GETEDITCONTROL)));
        note("update", form.update());
        note("modified", form.send(ZTM_MODIFIEDCOUNT));
        story += form.column("a") + " / " + form.column("b") + " / ";
        for (const std::string& row : db.query("select a, b from t order by a")) story += row + " ";
        story += "/ " + heard(form, false);
        return story;
    };
    const std::string withZero = run(0);
    EXPECT_EQ(withZero,
              "retrieve=3 1/1; typed=0 1/2; row=0 3/2; tab out=0 3/2; scroll=1 1/2; focus=1 1/2; update=0 1/2; "
              "modified=0 1/2; 5 21 31 / 12 22 9 / 5|12 21|22 31|9 / "
              "RETRIEVE_START SQL_PREVIEW ROW_FOCUS ITEM_FOCUS RETRIEVE_END "
              "KEY EDIT_CHANGED KEY ITEM_CHANGED ITEM_FOCUS ROW_FOCUS ITEM_FOCUS "
              "KEY VSCROLL KEY EDIT_CHANGED KEY ITEM_CHANGED TAB_OUT VSCROLL ROW_FOCUS ITEM_FOCUS "
              "RESIZE LOSE_FOCUS GET_FOCUS UPDATE_START SQL_PREVIEW SQL_PREVIEW SQL_PREVIEW UPDATE_END");
    for (const int32_t reply : {1, 2, -1, 12345}) {
        SCOPED_TRACE(reply);
        EXPECT_EQ(run(reply), withZero);
    }
}

// Inside any event the host may call into the report, and into another: each call answers as it does outside, and
// the action that raised the event goes on.
TEST(HostRules, InsideAnEventEveryCallAnswersAsOutside) {
    const Database db{threeRowsTable};
    // What the calls answer, made in an event or not.
    const auto calls = [](const Form& form, const Report& other) {
        const double seven = 7;
        std::string answers = form.describe("a.x");
        answers += " " + form.modify("b.color=255") + "|";
        answers += " " + std::to_string(ztSetItemDouble(form, 3, 2, &seven));
        answers += " " + form.text(3, "b");
        answers += " " + std::to_string(form.rowCount());
        answers += " " + std::to_string(other.retrieve());
        answers += " " + form.describe("evaluate('a + b', 2)");
        form.modify("b.color=0");
        return answers;
    };
    const struct {
        ZtEventCode event;
        std::function<void(const Form&)> raise;
    } cases[] = {
        {ZT_EVENT_ITEM_CHANGED, [](const Form& form) { form.enter("5"); }},
        {ZT_EVENT_ITEM_FOCUS_CHANGED, [](const Form& form) { ztSetCurrentRowCol(form, 1, 2); }},
        {ZT_EVENT_ROW_FOCUS_CHANGED, [](const Form& form) { ztSetCurrentRowCol(form, 2, 1); }},
        {ZT_EVENT_EDIT_CHANGED, [](const Form&) { hostKey('5', '5'); }},
        {ZT_EVENT_KEY, [](const Form&) { hostKey(VK_F3); }},
        {ZT_EVENT_CLICKED, [](const Form& form) { Form::click(form, 150, 24 + 12); }},
        {ZT_EVENT_RETRIEVE_END, [](const Form& form) { form.retrieve(); }},
        {ZT_EVENT_UPDATE_START, [](const Form& form) { form.update(); }},
    };
    std::string outside;
    {
        Form form{compileReport(threeRowsGrid)};
        Report other{threeRowsGrid, hidden};
        ztSetTrans(form, db);
        ztSetTrans(other, db);
        form.retrieve();
        outside = calls(form, other);
    }
    EXPECT_EQ(outside, "4 | 0 7 3 3 43");
    for (const auto& [event, raise] : cases) {
        SCOPED_TRACE(event);
        Form form{compileReport(threeRowsGrid)};
        Report other{threeRowsGrid, hidden};
        ztSetTrans(form, db);
        ztSetTrans(other, db);
        form.retrieve();
        SetFocus(form);
        pumpMessages();
        std::string inside;
        form.on(event, [&](const ZtNotifyArgs&) {
            if (inside.empty()) inside = calls(form, other);
            return 0;
        });
        raise(form);
        EXPECT_EQ(inside, outside);
        EXPECT_EQ(form.text(3, "b"), "7");
    }
}

// A setter marks the item and its row modified, or a new row new and modified, whatever the value, and raises no event.
TEST(HostRules, ASetterMarksItsRowAndRaisesNothing) {
    Report report{
        "zentable(units=1) detail(height=20)"
        "table(column=(type=long name=a dbname='a' key=yes update=yes)"
        " column=(type=char(10) name=b dbname='b' update=yes validation=\"len(gettext()) < 3\")"
        " column=(type=long name=c dbname='c'))"
        "data(1, 'x', 10, 2, 'y', 20)"
        "column(band=detail id=1 x='0' y='0' width='50' height='20' tabsequence=10)"
        "column(band=detail id=2 x='60' y='0' width='50' height='20' tabsequence=20)",
        hidden};
    const double same = 1, other = 5;
    const struct {
        const char* setter;
        std::function<int(const Report&, int row)> set;
        const char* retrieved;  // the answer: the row's status, its three items', and b's text
        const char* inserted;
    } cases[] = {
        {"the value it holds", [&](const Report& r, int row) { return ztSetItemDouble(r, row, 1, &same); },
         "0: 1 1 0 0 x", "0: 3 1 0 0 <null>"},
        {"another value", [&](const Report& r, int row) { return ztSetItemDouble(r, row, 1, &other); }, "0: 1 1 0 0 x",
         "0: 3 1 0 0 <null>"},
        // Null into the new row's null item leaves the item unchanged, and still the row has a value.
        {"null", [](const Report& r, int row) { return ztSetItemDouble(r, row, 1, nullptr); }, "0: 1 1 0 0 x",
         "0: 3 0 0 0 <null>"},
        {"a text longer than the column, which the validation refuses",
         [](const Report& r, int row) { return ztSetItemString(r, row, 2, "longer than ten"); },
         "0: 1 0 1 0 longer than ten", "0: 3 0 1 0 longer than ten"},
        {"a column without update=yes", [&](const Report& r, int row) { return ztSetItemDouble(r, row, 3, &other); },
         "0: 1 0 0 1 x", "0: 3 0 0 1 <null>"},
    };
    for (const auto& [setter, set, retrieved, inserted] : cases) {
        SCOPED_TRACE(setter);
        for (const int row : {1, 3}) {
            if (row == 3) {
                ASSERT_EQ(report.insertRow(0), 3);
            }
            report.events.clear();
            const int answer = set(report, row);
            std::string got = std::to_string(answer) + ":";
            for (int column = 0; column <= 3; ++column) got += " " + std::to_string(report.status(row, column));
            got += " " + report.text(row, 2);
            EXPECT_EQ(got, row == 1 ? retrieved : inserted) << "row " << row;
            EXPECT_EQ(heard(report), "");
            ztSetItemString(report, 1, 2, "x");
            ztSetItemStatus(report, 1, 0, ZT_BUFFER_PRIMARY, ZT_STATUS_UNCHANGED);
            if (row == 3) report.deleteRow(3);
        }
    }
}

// A getter on a null item answers ZT_NULL_ITEM and writes nothing, but for an empty text; so do the current text and
// the event words.
TEST(HostRules, AGetterOnANullItemAnswersNullItem) {
    Report report{
        "zentable(units=1) detail(height=20)"
        "table(column=(type=char(10) name=s dbname='s') column=(type=long name=l dbname='l')"
        " column=(type=number name=n dbname='n') column=(type=decimal(2) name=d dbname='d')"
        " column=(type=date name=dt dbname='dt') column=(type=datetime name=ts dbname='ts')"
        " column=(type=time name=tm dbname='tm'))"
        "data(null, null, null, null, null, null, null)"
        "column(band=detail id=1 x='0' y='0' width='50' height='20' tabsequence=10)"
        "column(band=detail id=5 x='60' y='0' width='50' height='20' tabsequence=20)"};
    std::string got;
    for (int16_t column = 1; column <= 7; ++column) {
        char text[20] = "untouched";
        double number = 42;
        SHDEC decimal{};
        ShDateTime date{};
        date.year = 1999;
        got += std::to_string(ztGetItemString(report, 1, column, text, sizeof text, ZT_BUFFER_PRIMARY, 0)) + "[" +
               text + "] ";
        got += std::to_string(ztGetItemDouble(report, 1, column, &number, ZT_BUFFER_PRIMARY, 0)) + "[" +
               std::to_string(number) + "] ";
        got += std::to_string(ztGetItemDecimal(report, 1, column, &decimal, ZT_BUFFER_PRIMARY, 0)) + " ";
        got += std::to_string(ztGetItemDateTime(report, 1, column, &date, ZT_BUFFER_PRIMARY, 0)) + "[" +
               std::to_string(date.year) + "] ";
        got += std::to_string(ztGetItemLength(report, 1, column, ZT_BUFFER_PRIMARY, 0)) + "; ";
    }
    // Each column: the text, double, decimal and date getters, then the length (a text's, or the type's size).
    EXPECT_EQ(got,
              "-6[] -4[42.000000] -4 -4[1999] -6; "    // char(10)
              "-6[] -6[42.000000] -6 -4[1999] 4; "     // long
              "-6[] -6[42.000000] -6 -4[1999] 8; "     // number
              "-6[] -6[42.000000] -6 -4[1999] 16; "    // decimal(2)
              "-6[] -4[42.000000] -4 -6[1999] 12; "    // date
              "-6[] -4[42.000000] -4 -6[1999] 12; "    // datetime
              "-6[] -4[42.000000] -4 -6[1999] 12; ");  // time
    // The current text is the editor's, which is empty: ZT_OK, with or without the focus.
    std::string texts;
    for (const int16_t column : {1, 5}) {
        ASSERT_EQ(ztSetCurrentRowCol(report, 1, column), 0);
        char current[20] = "untouched";
        texts += std::to_string(ztGetCurrentText(report, current, sizeof current)) + "[" + current + "] " +
                 std::to_string(ztGetCurrentTextLength(report)) + " ";
        SetFocus(report);
        pumpMessages();
        std::strcpy(current, "untouched");
        texts += std::to_string(ztGetCurrentText(report, current, sizeof current)) + "[" + current + "] ";
    }
    EXPECT_EQ(texts, "0[] 0 0[] 0[] 0 0[] ");
    EXPECT_EQ(report.describe("evaluate('s', 1)") + "|" + report.describe("evaluate('isnull(dt)', 1)"), "|true");
}

// Texts go in and come out as the bytes of the ANSI code page, never converted: items, definitions, Modify, Describe,
// the editor, the events, and the rows a retrieve reads back from what an update wrote.
TEST(HostRules, TextsAreTheBytesOfTheAnsiCodePage) {
    const Database db{"create table t (a integer primary key, s varchar(20)); insert into t values (1, 'x')"};
    Report report{
        "zentable(units=1) header(height=20) detail(height=20)"
        "table(column=(type=long name=a dbname='a' key=yes update=yes)"
        " column=(type=char(20) name=s dbname='s' update=yes)"
        " retrieve='select a, s from t' update='t')"
        "text(band=header name=s_t text='W\xE4hrung' x='60' y='0' width='80' height='20')"
        "column(band=detail id=2 x='60' y='0' width='80' height='20' tabsequence=10)"};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    std::string got = report.describe("s_t.text") + " ";
    report.modify(
        "s_t.text='Stra\xDF"
        "e'");
    got += report.describe("s_t.text") + " ";
    std::string changed;
    report.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs& event) {
        changed = textArgument(event, 2);
        return 0;
    });
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    for (const char character : std::string{"Z\xFCrich"})
        SendMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(character), 1);
    got += currentText(report) + " ";
    report.send(ZTM_ACCEPTTEXT);
    got += changed + " " + report.text(1, 2) + " ";
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(report.retrieve(), 1);
    got += report.text(1, 2) + " " + std::to_string(report.text(1, 2).size());
    EXPECT_EQ(got,
              "W\xE4hrung Stra\xDF"
              "e Z\xFCrich Z\xFCrich Z\xFCrich Z\xFCrich 6");
}

// Any window style of a child or a frame makes a report that works; the host's own windows beside it change nothing.
TEST(HostRules, AReportTakesTheStylesOfAnyWindow) {
    const std::string definition =
        "zentable(units=1) detail(height=20)"
        "table(column=(type=long name=a dbname='a')) data(1, 2, 3)"
        "column(band=detail id=1 x='2' y='2' width='50' height='16' tabsequence=10)";
    const HWND frame = CreateWindowA("STATIC", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 400, 300,
                                     nullptr, nullptr, nullptr, nullptr);
    const HWND button =
        CreateWindowA("BUTTON", "Save", WS_CHILD | WS_VISIBLE, 0, 0, 80, 24, frame, nullptr, nullptr, nullptr);
    const struct {
        const char* style;
        DWORD bits;
        bool child;
    } cases[] = {
        {"WS_CHILD", WS_CHILD | WS_VISIBLE, true},
        {"WS_BORDER", WS_CHILD | WS_VISIBLE | WS_BORDER, true},
        {"WS_CLIPSIBLINGS | WS_TABSTOP", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, true},
        {"WS_VSCROLL | WS_HSCROLL", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, true},
        {"WS_CAPTION", WS_CHILD | WS_VISIBLE | WS_CAPTION, true},
        {"WS_DISABLED", WS_CHILD | WS_VISIBLE | WS_DISABLED, true},
        {"never shown", WS_CHILD, true},
        {"WS_POPUP", WS_POPUP | WS_VISIBLE, false},
        {"WS_OVERLAPPEDWINDOW", WS_OVERLAPPEDWINDOW | WS_VISIBLE, false},
    };
    std::string got;
    for (const auto& [style, bits, child] : cases) {
        SCOPED_TRACE(style);
        const HWND report = ztCreateWindow(nullptr, "", bits | ZT_STYLE_QUIET, 90, 0, 300, 200, child ? frame : nullptr,
                                           child ? 7 : 0, nullptr, compileReport(definition));
        ASSERT_NE(report, nullptr);
        ztSetCurrentRowCol(report, 2, 1);
        ztSetCurrentText(report, "5");
        got += std::string{style} + ":" + std::to_string(SendMessageA(report, ZTM_ACCEPTTEXT, 0, 0)) + "," +
               std::to_string(SendMessageA(report, ZTM_INSERTROW, 0, 0)) + "," +
               std::to_string((GetWindowLongA(report, GWL_STYLE) & bits) == (bits & ~ZT_STYLE_QUIET)) + " ";
        DestroyWindow(report);
    }
    // The report shows and hides its scroll bars itself, so those two bits do not stay.
    EXPECT_EQ(got,
              "WS_CHILD:1,4,1 WS_BORDER:1,4,1 WS_CLIPSIBLINGS | WS_TABSTOP:1,4,1 WS_VSCROLL | WS_HSCROLL:1,4,0 "
              "WS_CAPTION:1,4,1 WS_DISABLED:1,4,1 never shown:1,4,1 WS_POPUP:1,4,1 WS_OVERLAPPEDWINDOW:1,4,1 ");
    DestroyWindow(button);
    DestroyWindow(frame);
}

// A keyword that a definition leaves out takes its default: Describe answers it, no for a yes/no and 0 for a number
// where the reference names no other; an attribute left out is not set and answers ?, but visible (1) and protect (0).
TEST(HostRules, AKeywordLeftOutTakesItsDefault) {
    Report report{
        "zentable() detail(height=20)"
        "table(column=(type=long name=a dbname='a') column=(type=char(5) name=b dbname='b')"
        " retrieve='select a, b from t' update='t')"
        "group(level=1 by=(1))"
        "text(band=detail name=t text='T' x='0' y='0' width='50' height='20')"
        "column(band=detail id=1 x='60' y='0' width='50' height='20')"
        "column(band=detail id=2 x='120' y='0' width='50' height='20' ddlb.limit=3)",
        hidden};
    const struct {
        const char* name;
        const char* answer;
    } defaults[] = {
        {"zentable.units", "0"},
        {"zentable.processing", "0"},
        {"zentable.color", "1073741824"},  // the window colour
        {"zentable.timer_interval", "0"},
        {"zentable.rows_per_detail", "1"},
        {"zentable.row.resize", "0"},
        {"zentable.grid.lines", "0"},
        {"zentable.print.preview", "no"},
        {"zentable.grid.columnmove", "yes"},
        {"zentable.selected.mouse", "no"},
        {"zentable.print.copies", "0"},
        {"zentable.print.margin.left", "0"},
        {"zentable.print.orientation", "0"},
        {"zentable.print.collate", "yes"},
        {"zentable.print.prompt", "no"},
        {"zentable.label.columns", "0"},
        {"zentable.label.topdown", "no"},
        {"zentable.label.sheet", "no"},
        {"zentable.label.shape", "roundrectangle"},
        {"zentable.message.title", "?"},
        {"zentable.header.height", "0"},
        {"zentable.summary.height", "0"},
        {"zentable.detail.height.autosize", "no"},
        {"zentable.detail.color", "?"},
        {"zentable.header.1.height", "0"},
        {"zentable.trailer.1.height", "0"},
        {"zentable.table.updatewhere", "0"},
        {"zentable.table.updatekeyinplace", "no"},
        {"zentable.table.data.storage", "memory"},
        {"zentable.table.sort", "?"},
        {"zentable.table.filter", "?"},
        {"a.key", "no"},
        {"a.update", "no"},
        {"a.identity", "no"},
        {"a.updatewhereclause", "yes"},
        {"a.criteria.dialog", "no"},
        {"a.initial", "null"},
        {"a.validation", "?"},
        {"a.values", "?"},
        {"a.tabsequence", "0"},
        {"a.moveable", "0"},
        {"a.resizeable", "0"},
        {"a.slideleft", "no"},
        {"a.slideup", "no"},
        {"a.height.autosize", "no"},
        {"a.format", "[general]"},
        {"a.bitmapname", "no"},
        {"a.accelerator", "?"},
        {"a.edit.limit", "0"},
        {"a.edit.case", "any"},
        {"a.edit.autoselect", "yes"},
        {"a.edit.focusrectangle", "yes"},
        {"a.edit.required", "no"},
        {"a.edit.nilisnull", "no"},
        {"a.edit.password", "no"},
        {"b.ddlb.allowedit", "no"},
        {"b.ddlb.sorted", "no"},
        {"a.visible", "1"},
        {"a.protect", "0"},
        {"a.border", "?"},
        {"a.alignment", "?"},
        {"a.color", "?"},
        {"a.font.face", "?"},
        {"a.font.weight", "?"},
        {"t.font.height", "?"},
        {"t.background.mode", "?"},
        {"t.background.color", "?"},
        {"t.pointer", "?"},
        {"t.tag", "?"},
    };
    for (const auto& [name, answer] : defaults) EXPECT_EQ(report.describe(name), answer) << name;
}
// Inside an event the host may also work on the rows of the report that raised it; the work that raised the event
// goes on with the rows as the host left them. Only a retrieve inside the same report's retrieve is refused.
TEST(HostRules, InsideAnEventTheHostMayChangeTheRows) {
    const Database db{threeRowsTable};
    const struct {
        const char* what;
        ZtEventCode event;
        std::function<LRESULT(const Form&)> outer;
        std::function<LRESULT(const Form&)> inner;
    } cases[] = {
        {"retrieve in retrieve row", ZT_EVENT_RETRIEVE_ROW, [](const Form& f) { return f.send(ZTM_RETRIEVE, 1); },
         [](const Form& f) { return f.retrieve(); }},
        {"retrieve in retrieve start", ZT_EVENT_RETRIEVE_START, [](const Form& f) { return f.retrieve(); },
         [](const Form& f) { return f.retrieve(); }},
        {"retrieve in retrieve end", ZT_EVENT_RETRIEVE_END, [](const Form& f) { return f.retrieve(); },
         [](const Form& f) { return f.retrieve(); }},
        {"retrieve in item changed", ZT_EVENT_ITEM_CHANGED, [](const Form& f) { return f.enter("5"); },
         [](const Form& f) { return f.retrieve(); }},
        {"sort in row focus", ZT_EVENT_ROW_FOCUS_CHANGED,
         [](const Form& f) { return (LRESULT)ztSetCurrentRowCol(f, 2, 1); },
         [](const Form& f) { return f.sort("a D"); }},
        {"delete in item focus", ZT_EVENT_ITEM_FOCUS_CHANGED,
         [](const Form& f) { return (LRESULT)ztSetCurrentRowCol(f, 2, 1); },
         [](const Form& f) { return f.deleteRow(2); }},
    };
    std::string got;
    for (const auto& [what, event, outer, inner] : cases) {
        Form form{compileReport(threeRowsGrid)};
        ztSetTrans(form, db);
        form.retrieve();
        const double v = 99;
        ztSetItemDouble(form, 3, 2, &v);
        LRESULT innerAnswer = 12345;
        bool once = false;
        form.on(event, [&](const ZtNotifyArgs&) {
            if (!once) {
                once = true;
                innerAnswer = inner(form);
            }
            return 0;
        });
        const LRESULT outerAnswer = outer(form);
        got += std::string{what} + ": " + std::to_string(outerAnswer) + " " + std::to_string(innerAnswer) + " rows " +
               std::to_string(form.rowCount()) + " " + form.column("a") + " / " + form.column("b") + "\n";
    }
    EXPECT_EQ(got,
              "retrieve in retrieve row: 3 -1 rows 3 11 21 31 / 12 22 32\n"
              "retrieve in retrieve start: 3 3 rows 3 11 21 31 / 12 22 32\n"
              "retrieve in retrieve end: 3 3 rows 3 11 21 31 / 12 22 32\n"
              "retrieve in item changed: 1 3 rows 3 11 21 31 / 12 22 32\n"  // the typed 5 is dropped
              "sort in row focus: 0 1 rows 3 31 21 11 / 99 22 12\n"
              "delete in item focus: 0 1 rows 2 11 31 / 12 99\n");
}

// Row n is the n-th row of the primary buffer as it stands, from the top of the window; a column's number is its place
// among the table's columns, whatever the objects' order on screen and in the tab order.
TEST(HostRules, RowsAreTheWindowsOrderAndColumnsTheTables) {
    Form form{
        compileReport("zentable(units=1) detail(height=24)"
                      "table(column=(type=long name=a dbname='a') column=(type=long name=b dbname='b'))"
                      "data(11, 12, 21, 22, 31, 32)"
                      "column(band=detail id=2 x='4' y='2' width='90' height='20' tabsequence=10)"
                      "column(band=detail id=1 x='104' y='2' width='90' height='20' tabsequence=20)")};
    ASSERT_EQ(form.sort("a D"), 1);
    Form::click(form, 150, 24 + 12);  // the second row on screen, the column on the right
    uint32_t row = 0;
    uint16_t column = 0;
    ASSERT_EQ(ztGetCurrentRowCol(form, &row, &column), ZT_OK);
    EXPECT_EQ(std::to_string(row) + "/" + std::to_string(column) + " " + form.text(2, 1), "2/1 21");
    EXPECT_EQ(form.send(ZTM_GETCOLUMN), 1);
    ASSERT_EQ(ztSetCurrentRowCol(form, 3, 2), ZT_OK);
    EXPECT_EQ(form.describe("evaluate('string(a) + \"/\" + string(getrow())', 3)"), "11/3");
    // Column 2 is the table's b, whose object stands on the left.
    EXPECT_EQ(form.enter("99"), 1);
    EXPECT_EQ(form.text(3, "a") + " " + form.text(3, "b"), "11 99");
    // A deleted row's followers move up one number.
    form.deleteRow(1);
    EXPECT_EQ(form.column("a"), "21 11");
}

LRESULT setNumber(HWND report, int row, int16_t column, double value) {
    return ztSetItemDouble(report, row, column, &value);
}

// A call that cannot do its work answers its error and leaves the report as it was, without an event.
TEST(HostRules, ARefusedCallChangesNothing) {
    const struct {
        const char* call;
        std::function<LRESULT(const Form&)> make;
        LRESULT answer;
    } cases[] = {
        {"a move to row 9", [](const Form& f) { return (LRESULT)ztSetCurrentRowCol(f, 9, 1); }, ZT_BAD_ROW},
        {"a move to row 0", [](const Form& f) { return (LRESULT)ztSetCurrentRowCol(f, 0, 1); }, ZT_BAD_ROW},
        {"a move to column 7", [](const Form& f) { return (LRESULT)ztSetCurrentRowCol(f, 2, 7); }, ZT_BAD_COLUMN},
        {"a delete of row 9", [](const Form& f) { return f.deleteRow(9); }, -1},
        {"a setter on row 9", [](const Form& f) { return setNumber(f, 9, 1, 1); }, ZT_BAD_ROW},
        {"a setter on column 7", [](const Form& f) { return setNumber(f, 1, 7, 1); }, ZT_BAD_COLUMN},
        {"a text setter on a number", [](const Form& f) { return (LRESULT)ztSetItemString(f, 1, 1, "5"); },
         ZT_BAD_TYPE},
        {"a long out of range", [](const Form& f) { return setNumber(f, 1, 1, 1e10); }, ZT_BAD_ARGUMENT},
        {"a status an item cannot take",
         [](const Form& f) { return (LRESULT)ztSetItemStatus(f, 1, 1, ZT_BUFFER_PRIMARY, ZT_STATUS_NEW); },
         ZT_BAD_ARGUMENT},
        {"a filter that does not compile", [](const Form& f) { return f.filter("nosuch > 1"); }, -1},
        {"a sort by no column", [](const Form& f) { return f.sort("nosuch A"); }, -1},
        {"a Modify of no object", [](const Form& f) { return (LRESULT)f.modify("nosuch.x=5").empty(); }, 0},
        {"an accept with nothing typed", [](const Form& f) { return f.accept(); }, 1},
        {"an update without a table", [](const Form& f) { return f.update(); }, -1},
        {"ztSetRC outside an event", [](const Form& f) { return (LRESULT)ztSetRC(f, 1); }, 0},
    };
    for (const auto& [call, make, answer] : cases) {
        SCOPED_TRACE(call);
        Form form = threeRows();
        ASSERT_EQ(ztSetCurrentRowCol(form, 2, 2), 0);
        pumpMessages();
        form.events.clear();
        EXPECT_EQ(make(form), answer);
        pumpMessages();
        EXPECT_EQ(heard(form), "");
        EXPECT_EQ(cellOf(form) + " " + form.column("a") + " / " + form.column("b") + " " +
                      std::to_string(form.status(1)) + std::to_string(form.status(2)) + std::to_string(form.status(3)),
                  "2/2 11 21 31 / 12 22 32 000");
    }
}

// The window repaints by itself after each change that a host makes: no ZTM_PREPARE, no InvalidateRect.
TEST(HostRules, TheWindowRepaintsItselfAfterEachChange) {
    static int paints;
    static WNDPROC original;
    const double seven = 7;
    const struct {
        const char* change;
        std::function<void(const Form&)> make;
    } cases[] = {
        {"a setter", [&](const Form& f) { ztSetItemDouble(f, 2, 1, &seven); }},
        {"a Modify of a colour", [](const Form& f) { f.modify("b.color=255"); }},
        {"a Modify of a width", [](const Form& f) { f.modify("a.width=40"); }},
        {"a Modify of the band's colour", [](const Form& f) { f.modify("zentable.detail.color=65535"); }},
        {"a sort", [](const Form& f) { f.sort("a D"); }},
        {"a filter", [](const Form& f) { f.filter("a > 15"); }},
        {"an insert", [](const Form& f) { f.insertRow(1); }},
        {"a delete", [](const Form& f) { f.deleteRow(1); }},
        {"an accepted text", [](const Form& f) { f.enter("5"); }},
    };
    for (const auto& [change, make] : cases) {
        SCOPED_TRACE(change);
        Form form = threeRows();
        pumpMessages();
        original = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND window, UINT message, WPARAM w, LPARAM l) {
                if (message == WM_PAINT) ++paints;
                return CallWindowProcA(original, window, message, w, l);
            })));
        ValidateRect(form, nullptr);
        paints = 0;
        make(form);
        pumpMessages();
        EXPECT_GT(paints, 0);
        SetWindowLongPtrA(form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    }
}

// A computed field's name stands wherever a column's name does: in a sort, a filter, another expression, evaluate and
// Describe's name.attribute; an aggregate over all rows leaves out the rows that the filter took out.
TEST(HostRules, AComputedFieldsNameWorksWhereAColumnsDoes) {
    Report report{
        "zentable(units=1) detail(height=24)"
        "table(column=(type=long name=a dbname='a') column=(type=long name=b dbname='b'))"
        "data(1, 30, 2, 10, 3, 20)"
        "column(band=detail id=1 x='4' y='2' width='60' height='20')"
        "compute(band=detail name=total expression='a + b' x='70' y='2' width='60' height='20')"
        "compute(band=detail name=twice expression='total * 2' x='140' y='2' width='60' height='20')",
        hidden};
    EXPECT_EQ(report.sort("total D"), 1);
    EXPECT_EQ(report.column("a"), "1 3 2");
    EXPECT_EQ(report.describe("evaluate('twice', 1)"), "62");
    EXPECT_EQ(report.describe("total.x"), "70");
    EXPECT_EQ(report.describe("evaluate('sum(total for all)', 1)"), "66");
    report.filter("total > 15");
    EXPECT_EQ(report.column("a"), "1 3");
    EXPECT_EQ(report.describe("evaluate('sum(total for all)', 1)"), "54");
}

// The x, y, width and height that Describe answers and Modify takes are the definition's own, in the report's units,
// whichever units those are.
TEST(HostRules, PositionsAreInReportUnitsInDescribeAsInTheDefinition) {
    for (const char* units : {"0", "1", "2"}) {
        SCOPED_TRACE(units);
        Report report{std::string{"zentable(units="} + units +
                          ") detail(height=64)"
                          "table(column=(type=long name=a dbname='a')) data(1)"
                          "column(band=detail id=1 x='32' y='6' width='320' height='40')",
                      hidden};
        EXPECT_EQ(report.describe("a.x") + " " + report.describe("a.y") + " " + report.describe("a.width") + " " +
                      report.describe("a.height") + " " + report.describe("zentable.detail.height"),
                  "32 6 320 40 64");
        EXPECT_EQ(report.modify("a.x=40 a.width=200"), "");
        EXPECT_EQ(report.describe("a.x") + " " + report.describe("a.width"), "40 200");
    }
}

// today() and now() read the machine's local clock, as GetLocalTime does.
TEST(HostRules, TodayAndNowAreTheMachinesLocalTime) {
    Report report{"detail(height=20) table(column=(type=long name=a dbname='a')) data(1)", hidden};
    SYSTEMTIME local{};
    GetLocalTime(&local);
    char expected[32];
    snprintf(expected, sizeof expected, "%04d-%02d-%02d %02d", local.wYear, local.wMonth, local.wDay, local.wHour);
    EXPECT_EQ(report.describe("evaluate('string(today(), \"yyyy-mm-dd\") + \" \" + string(now(), \"hh\")', 1)"),
              expected);
}

// A message posted to the report does what the same message sent does, once the host's loop dispatches it.
TEST(HostRules, APostedMessageDoesWhatASentOneDoes) {
    Form form = threeRows();
    ASSERT_EQ(form.send(ZTM_SETSORT, 0, "a D"), 1);
    ASSERT_TRUE(PostMessageA(form, ZTM_SORT, 0, 0));
    ASSERT_TRUE(PostMessageA(form, ZTM_DELETEROW, 0, 1));
    EXPECT_EQ(form.column("a"), "11 21 31");
    pumpMessages();
    EXPECT_EQ(form.column("a"), "21 11");
    // A text that a posted message points to has to last until the message is dispatched.
    static const char condition[] = "a > 15";
    ASSERT_TRUE(PostMessageA(form, ZTM_SETFILTER, 0, reinterpret_cast<LPARAM>(condition)));
    ASSERT_TRUE(PostMessageA(form, ZTM_FILTER, 0, 0));
    pumpMessages();
    EXPECT_EQ(form.column("a"), "21");
}

// A definition's quoted text keeps a backslash as it stands; a tilde makes the next character plain.
TEST(HostRules, ADefinitionsQuotedTextKeepsABackslash) {
    Report report{
        "detail(height=20) table(column=(type=long name=a dbname='a')) data(1)"
        "text(band=detail name=t text='C:\\dir\\it~'s ~~' x='0' y='0' width='200' height='20')",
        hidden};
    EXPECT_EQ(report.describe("t.text"), "C:\\dir\\it's ~");
}

}  // namespace
