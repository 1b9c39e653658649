// What the editing page says of a row the user must not leave unfinished: what a blank or empty text becomes, which
// events a row change raises and when, a move made inside the event, and a host that moves the user back afterwards.
#include <gtest/gtest.h>
#include <zentable/columns.h>

#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string products =
    "zentable(units=1) header(height=20) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(30) name=name dbname=\"name\"))"
    "data(1, 'Lamp', 2, 'Desk', 3, 'Sofa')"
    "column(band=detail id=1 name=id x=\"2\" y=\"2\" width=\"50\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 name=name x=\"54\" y=\"2\" width=\"140\" height=\"16\" tabsequence=20)";

// A key to the window with the focus, translated as a host's message loop does it.
void press(UINT key) {
    const HWND focus = GetFocus();
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        const MSG event{focus, message, key, 1, 0, {}};
        TranslateMessage(&event);
        DispatchMessageA(&event);
        pumpMessages();
    }
}

void type(const char* text) {
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    if (!*text) SendMessageA(GetFocus(), WM_CHAR, VK_BACK, 0);
    for (; *text; ++text) SendMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(*text), 0);
}

HWND editorOf(const Report& report) { return reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)); }

void focus(const Report& report, int row, int column) {
    SetForegroundWindow(report.frame());
    SetFocus(report);
    ztSetCurrentRowCol(report, row, static_cast<int16_t>(column));
    pumpMessages();
}

}  // namespace

// A char column stores blanks as blanks and an empty text as an empty text; only edit.nilisnull makes the empty text
// null, which edit.required then refuses. Blanks and an empty text are no number or date: refused, unless the empty
// text is null by edit.nilisnull. A rule refuses blanks.
TEST(BlankTexts, WhatEachTypeMakesOfBlanksAndOfNothing) {
    struct Case {
        const char* type;
        const char* options;
        const char* column;
        const char* typed;
        const char* item;  // the stored value afterwards; the old one when refused
        LRESULT accepted;
    };
    const Case cases[] = {
        {"char(10)", "", "", "   ", "   ", 1},
        {"char(10)", "", "", "", "", 1},
        {"char(10)", "edit.required=yes", "", "", "", 1},
        {"char(10)", "edit.required=yes", "", "   ", "   ", 1},
        {"char(10)", "edit.nilisnull=yes", "", "", null.c_str(), 1},
        {"char(10)", "edit.nilisnull=yes", "", "   ", "   ", 1},
        {"char(10)", "edit.nilisnull=yes edit.required=yes", "", "", "old", -1},
        {"char(10)", "edit.nilisnull=yes edit.required=yes", "", "   ", "   ", 1},
        {"char(10)", "", "validation=\"trim(gettext()) <> ''\"", "   ", "old", -1},
        {"number", "", "", "   ", "1", -1},
        {"number", "", "", "", "1", -1},
        {"number", "edit.nilisnull=yes", "", "", null.c_str(), 1},
        {"number", "edit.nilisnull=yes", "", "   ", "1", -1},
        {"long", "", "", "   ", "1", -1},
        {"long", "", "", "", "1", -1},
        {"long", "edit.nilisnull=yes", "", "", null.c_str(), 1},
        {"decimal(2)", "", "", "   ", "1.00", -1},
        {"decimal(2)", "edit.nilisnull=yes", "", "", null.c_str(), 1},
        {"date", "", "", "   ", "1/2/2026", -1},
        {"date", "", "", "", "1/2/2026", -1},
        {"date", "edit.nilisnull=yes", "", "", null.c_str(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string{c.type} + " " + c.options + c.column + " '" + c.typed + "'");
        const std::string value = std::string{c.type} == "char(10)" ? "'old'"
                                  : std::string{c.type} == "date"   ? "2026-01-02"
                                                                    : "1";
        const Report report{"zentable(units=1) detail(height=20) table(column=(type=" + std::string{c.type} +
                            " name=v dbname=\"v\" " + c.column + ")) data(" + value +
                            ") column(band=detail id=1 x=\"0\" y=\"0\" width=\"100\" height=\"16\" tabsequence=10 " +
                            c.options + ")"};
        focus(report, 1, 1);
        type(c.typed);
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), c.accepted);
        EXPECT_EQ(report.text(1, 1), c.item);
    }
}

// ZT_EVENT_ROW_FOCUS_CHANGED comes once the row has changed, with the new row alone; its reply is not read, so
// nothing stops the move in advance.
TEST(RowChanges, TheEventComesAfterTheMoveWithTheNewRowOnly) {
    Report report{products};
    focus(report, 1, 2);
    std::string seen;
    report.on(ZT_EVENT_ROW_FOCUS_CHANGED, [&](const ZtNotifyArgs& event) {
        seen += "row " + std::to_string(event.words[0]) + " current " + std::to_string(report.currentRow()) + "; ";
        return 1;
    });
    report.on(ZT_EVENT_ITEM_FOCUS_CHANGED, [&](const ZtNotifyArgs& event) {
        seen += "item " + std::to_string(event.words[0]) + " " + textArgument(event, 1) + "; ";
        return 1;
    });
    press(VK_DOWN);
    EXPECT_EQ(seen, "row 2 current 2; item 2 name; ");
    EXPECT_EQ(report.currentRow(), 2);
}

// ztSetCurrentRowCol inside ZT_EVENT_ROW_FOCUS_CHANGED moves the cell at once, without a second row event; the cell
// and its editor stay where the host put them, but the move that raised the event still ends with its own
// ZT_EVENT_ITEM_FOCUS_CHANGED, which names the row the user went to.
TEST(RowChanges, AMoveInsideTheEventStaysAndTheUsersMoveStillEnds) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Down" : "a click on row 3");
        Report report{products};
        focus(report, 1, 2);
        std::string seen;
        report.on(ZT_EVENT_ROW_FOCUS_CHANGED, [&](const ZtNotifyArgs& event) {
            seen += "row " + std::to_string(event.words[0]) + "; ";
            seen += "back " + std::to_string(ztSetCurrentRowCol(report, 1, 2)) + "; ";
            return 0;
        });
        report.on(ZT_EVENT_ITEM_FOCUS_CHANGED, [&](const ZtNotifyArgs& event) {
            seen += "item " + std::to_string(event.words[0]) + " current " + std::to_string(report.currentRow()) + "; ";
            return 0;
        });
        if (byKey) {
            press(VK_DOWN);
        } else {
            SendMessageA(report, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 70));
            SendMessageA(report, WM_LBUTTONUP, 0, MAKELPARAM(100, 70));
            pumpMessages();
        }
        const std::string to = byKey ? "2" : "3";
        EXPECT_EQ(seen, "row " + to + "; item 1 current 1; back 0; item " + to + " current 1; ");
        EXPECT_EQ(report.currentRow(), 1);
        EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
        EXPECT_EQ(GetFocus(), editorOf(report));
        EXPECT_EQ(windowText(GetFocus()), "Lamp");
    }
}

// The host of the editing page: it keeps the row that the last event gave, and when the user leaves a new row whose
// name is null or blank it posts itself a message, which puts the user back in the name, says why and gives the
// report the focus again.
class UnfinishedRow : public testing::Test {
protected:
    static constexpr UINT backToName = WM_APP + 2;

    bool unfinished(int32_t row) const {
        if (row < 1 || row > report.rowCount()) return false;
        const int status = report.status(row);
        if (status != ZT_STATUS_NEW && status != ZT_STATUS_NEW_MODIFIED) return false;
        const std::string name = report.text(row, "name");
        return name == null || name.find_first_not_of(' ') == std::string::npos;
    }

    void SetUp() override {
        focus(report, 3, 2);
        lastRow = 3;
        frameBefore = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            report.frame(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&UnfinishedRow::frameProcedure)));
        report.on(ZT_EVENT_ROW_FOCUS_CHANGED, [&](const ZtNotifyArgs& event) {
            const int32_t left = std::exchange(lastRow, static_cast<int32_t>(event.words[0]));
            if (left != lastRow && unfinished(left)) PostMessageA(report.frame(), backToName, left, 0);
            return 0;
        });
    }

    // The frame's window procedure, as the host's: the message arrives once the move and its events are over.
    static LRESULT CALLBACK frameProcedure(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != backToName) return CallWindowProcA(frameBefore, frame, message, wParam, lParam);
        const HWND report = GetWindow(frame, GW_CHILD);
        ztSetCurrentRowCol(report, static_cast<int32_t>(wParam), ztGetColumnNumber(report, "name"));
        MessageBoxA(frame, "Give the new product a name before you leave its row.", "Products", MB_OK);
        SetFocus(report);
        return 0;
    }
    static inline WNDPROC frameBefore = nullptr;

    Report report{products};
    int32_t lastRow = 0;
};

TEST_F(UnfinishedRow, TheUserIsPutBackInTheNameUntilItHoldsMoreThanBlanks) {
    MessageBoxes boxes;
    ASSERT_EQ(report.insertRow(), 4);
    ztSetCurrentRowCol(report, 4, 1);
    pumpMessages();
    type("4");
    press(VK_UP);  // the move to row 3 shows until the host's message arrives
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(report.currentRow(), 4);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
    EXPECT_EQ(GetFocus(), editorOf(report));

    type("   ");  // blanks are stored as blanks: still unfinished
    press(VK_UP);
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(report.currentRow(), 4);

    type("Chair");
    press(VK_UP);
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(report.currentRow(), 3);
    EXPECT_EQ(report.text(4, "name"), "Chair");
}
