// What the hosts page says of showing an update's progress: how many statements it sends against the counts a host
// reads before, what runs of the host's own messages while it sends them (and while a retrieve reads), and that a
// report's own log-in commits.
#include <gtest/gtest.h>
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string orders =
    "detail(height=20) table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
    " column=(type=long name=quantity dbname=\"quantity\" update=yes)"
    " retrieve=\"select id, quantity from orders order by id\" update=\"orders\")"
    "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
    "column(band=detail id=2 x=\"64\" y=\"0\" width=\"60\" height=\"16\")";

const char* fiveOrders =
    "create table orders (id integer primary key, quantity integer);"
    "insert into orders values (1, 1), (2, 2), (3, 3), (4, 4), (5, 5)";

// A window of the host's that counts what reaches it.
struct Counter {
    Counter() {
        WNDCLASSA type{};
        type.lpfnWndProc = receive;
        type.hInstance = GetModuleHandleA(nullptr);
        type.lpszClassName = "update_progress_counter";
        RegisterClassA(&type);
        window = CreateWindowA(type.lpszClassName, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 40, nullptr,
                               nullptr, type.hInstance, this);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        UpdateWindow(window);
        paints = 0;
    }
    ~Counter() { DestroyWindow(window); }

    static LRESULT CALLBACK receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<Counter*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && message == WM_APP) ++self->posted;
        if (self && message == WM_TIMER) ++self->ticks;
        if (self && message == WM_LBUTTONDOWN) ++self->clicks;
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            if (self) ++self->paints;
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    HWND window;
    int posted = 0, ticks = 0, paints = 0, clicks = 0;
};

void drain() {
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&message);
}

}  // namespace

// Each row written raises one event: the deleted rows (ZTM_DELETEDCOUNT) and the modified and new rows
// (ZTM_MODIFIEDCOUNT, which counts a new row once it holds a value); a new row without one is neither counted nor
// written, and a row whose key changed raises two, its DELETE and its INSERT.
TEST(UpdateProgress, OneStatementForEachDeletedModifiedAndNewRow) {
    for (const bool keyChanges : {false, true}) {
        SCOPED_TRACE(keyChanges);
        Database db{fiveOrders};
        Report report{orders, hidden};
        ztSetTrans(report, db);
        int statements = 0;
        report.on(ZT_EVENT_SQL_PREVIEW,
                  [&](const ZtNotifyArgs& event) { return statements += event.words[0] == 3, 0; });
        ASSERT_EQ(report.retrieve(), 5);
        ASSERT_EQ(report.set(1, "quantity", 10), 0);
        ASSERT_EQ(report.set(2, "quantity", 20), 0);
        ASSERT_EQ(report.deleteRow(5), 1);
        for (const int id : {6, 7}) ASSERT_EQ(report.set(static_cast<int>(report.insertRow()), "id", id), 0);
        report.insertRow();  // given no value
        if (keyChanges) {
            ASSERT_EQ(report.set(3, "id", 30), 0);
        }
        EXPECT_EQ(report.send(ZTM_DELETEDCOUNT), 1);
        EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), keyChanges ? 5 : 4);
        EXPECT_EQ(report.update(), 0);
        EXPECT_EQ(statements, keyChanges ? 7 : 5);
        EXPECT_EQ(db.query("select count(*) from orders"), QueryRows{"6"});
    }
}

// The update dispatches none of the host's messages while it sends: a message posted, a timer that falls due or the
// user's click during its events arrives once ZTM_UPDATE has answered, and a window invalidated there is painted only
// by the host's UpdateWindow.
TEST(UpdateProgress, TheHostsMessagesWaitUntilTheUpdateAnswers) {
    Database db{fiveOrders};
    Report report{orders, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 5);
    for (int row = 1; row <= 5; ++row) ASSERT_EQ(report.set(row, "quantity", row * 10), 0);
    Counter bar;
    drain();
    bar.paints = 0;
    std::vector<std::string> seen;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& event) {
        if (event.words[4] == 1) {
            PostMessageA(bar.window, WM_APP, 0, 0);
            SetTimer(bar.window, 1, 1, nullptr);
            InvalidateRect(bar.window, nullptr, TRUE);
            POINT at{20, 10};
            ClientToScreen(bar.window, &at);
            SetCursorPos(at.x, at.y);
            INPUT click[2] = {};
            click[0].type = click[1].type = INPUT_MOUSE;
            click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            SendInput(2, click, sizeof(INPUT));
        }
        if (event.words[4] == 3) UpdateWindow(bar.window);
        Sleep(20);
        seen.push_back(std::to_string(bar.posted) + " " + std::to_string(bar.ticks) + " " + std::to_string(bar.clicks) +
                       " " + std::to_string(bar.paints));
        return 0;
    });
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"0 0 0 0", "0 0 0 0", "0 0 0 1", "0 0 0 1", "0 0 0 1"}));
    for (int wait = 0; wait < 10; ++wait) Sleep(10), drain();
    EXPECT_EQ(bar.posted, 1);
    EXPECT_GT(bar.ticks, 0);
    EXPECT_EQ(bar.clicks, 1);
    KillTimer(bar.window, 1);
}

// A retrieve dispatches a message that the host posted before it only when it yields; without the yield flag the
// message waits until the retrieve has answered.
TEST(UpdateProgress, ARetrieveDispatchesTheHostsMessagesOnlyWhenItYields) {
    Database db{fiveOrders};
    for (const int32_t yield : {FALSE, TRUE}) {
        SCOPED_TRACE(yield);
        Report report{orders, hidden};
        ztSetTrans(report, db);
        Counter bar;
        drain();
        int postedByTheEnd = -1;
        report.on(ZT_EVENT_RETRIEVE_END, [&](const ZtNotifyArgs&) {
            postedByTheEnd = bar.posted;
            return 0;
        });
        PostMessageA(bar.window, WM_APP, 0, 0);
        EXPECT_EQ(ztRetrieve(report, nullptr, yield), 5);
        EXPECT_EQ(postedByTheEnd, yield ? 1 : 0);
        drain();
        EXPECT_EQ(bar.posted, 1);
    }
}

// With the seven log-in fields in place of a transaction, the update's rows are committed when it answers 0: another
// connection reads them.
TEST(UpdateProgress, AnUpdateThroughTheReportsOwnLogInCommits) {
    Database db{fiveOrders};
    Report report{orders, hidden};
    ztSetDBvendor(report, "ODBC");
    for (const auto set :
         {ztSetDBserver, ztSetDBlogid, ztSetDBlogpass, ztSetDBdatabase, ztSetDBuserid, ztSetDBdatabasepass})
        set(report, "");
    ztSetDBparm(report, db.dbParm().c_str());
    ASSERT_EQ(report.retrieve(), 5);
    ASSERT_EQ(report.set(1, "quantity", 100), 0);
    ASSERT_EQ(report.deleteRow(5), 1);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select id, quantity from orders order by id"), (QueryRows{"1|100", "2|2", "3|3", "4|4"}));
}
