// What the page on retrieving says of a host's Cancel button: during a retrieve with the yield flag its click calls
// ztDBCancel and the retrieve answers the rows kept, but only between rows: a statement that is still running keeps
// the click waiting until it has run, unless the connect string lets the rows come one at a time.
#include <gtest/gtest.h>
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// Five rows, each of which takes the server 0.3 s.
const std::string slowRows =
    "detail(height=20) table(column=(type=long name=id dbname=\"id\") column=(type=char(10) name=t dbname=\"t\")"
    " retrieve=\"select i as id, cast(i as text) as t from generate_series(1, 5) as i"
    " cross join lateral (select pg_sleep(0.3 + i * 0)) as s\")"
    "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")";

constexpr UINT clicked = WM_APP + 1;

// The host's window, whose Cancel button's click (here the message above) cancels the report's retrieve.
struct CancelButton {
    CancelButton() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = receive;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "cancel_button_host";
        RegisterClassA(&windowClass);
        window = CreateWindowA("cancel_button_host", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                               windowClass.hInstance, nullptr);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CancelButton() { DestroyWindow(window); }
    CancelButton(const CancelButton&) = delete;

    static LRESULT CALLBACK receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<CancelButton*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if ((message != clicked && message != WM_TIMER) || !self)
            return DefWindowProcA(window, message, wParam, lParam);
        if (message == WM_TIMER) KillTimer(window, wParam);
        self->rowsAtClick = static_cast<int>(SendMessageA(self->report, ZTM_ROWCOUNT, 0, 0));
        self->millisecondsAtClick = GetTickCount64() - self->start;
        self->answer = ztDBCancel(self->report);
        return 0;
    }

    HWND window;
    HWND report = nullptr;
    ULONGLONG start = 0, millisecondsAtClick = 0;
    int rowsAtClick = -1;
    int16_t answer = 0;
};

// The slow report on a connection of its own, whose connect string and DBPARM may have more than the bed's, and the
// host's button beside it.
struct SlowRetrieve {
    explicit SlowRetrieve(const std::string& connectString = "", const std::string& dbParm = "")
        // The last ConnectString of a DBPARM wins.
        : connection{db.connect("ConnectString='" + db.connectString() + connectString + "'" + dbParm)} {
        ztSetTrans(report, connection);
        button.report = report;
    }
    ~SlowRetrieve() { DBI_Disconnect(connection); }
    SlowRetrieve(const SlowRetrieve&) = delete;

    int32_t retrieve(bool yield = true) {
        button.start = GetTickCount64();
        return ztRetrieve(report, nullptr, yield);
    }

    const Database db{Dbms::PostgreSQL};
    DbiTransaction* const connection;
    Report report{slowRows, hidden};
    CancelButton button;
};

}  // namespace

// Clicked during the second row's event: the retrieve ends with the rows it holds when the click is handled, the row
// being fetched then included, and answers them.
TEST(CancelButton, AClickBetweenRowsEndsTheRetrieveWithTheRowsKept) {
    SlowRetrieve slow{";UseDeclareFetch=1;Fetch=1", ",Block=1"};
    slow.report.on(ZT_EVENT_RETRIEVE_ROW, [&](const ZtNotifyArgs& event) {
        if (event.words[0] == 2) PostMessageA(slow.button.window, clicked, 0, 0);
        return 0;
    });
    EXPECT_EQ(slow.retrieve(), 3);
    EXPECT_EQ(slow.button.answer, 1);
    EXPECT_EQ(slow.button.rowsAtClick, 3);
    EXPECT_EQ(slow.report.column("t"), "1 2 3");
    EXPECT_EQ(slow.report.raised(ZT_EVENT_RETRIEVE_END), 1);
    EXPECT_LT(GetTickCount64() - slow.button.start, 1200u);
}

// Clicked 0.2 s into the statement: with the driver's defaults, with the DBPARM's Async or Block, and with the
// transaction's asyncRetrieve set by the host, the click waits for the whole statement, and is handled before its
// first row is stored: the retrieve keeps none of the rows it waited for.
TEST(CancelButton, AClickWaitsWhileTheStatementRuns) {
    for (const auto& [dbParm, asyncRetrieve] :
         {std::pair{"", false}, std::pair{",Async=1", false}, std::pair{",Block=1", false}, std::pair{"", true}}) {
        SCOPED_TRACE(std::string{dbParm} + (asyncRetrieve ? " asyncRetrieve" : ""));
        SlowRetrieve slow{"", dbParm};
        if (asyncRetrieve) slow.connection->asyncRetrieve = 1;
        SetTimer(slow.button.window, 1, 200, nullptr);
        EXPECT_EQ(slow.retrieve(), 0);
        EXPECT_GE(slow.button.millisecondsAtClick, 1400u);
        EXPECT_EQ(slow.button.rowsAtClick, 0);
        EXPECT_EQ(slow.button.answer, 1);
    }
}

// A click already waiting when the retrieve starts is handled before the SELECT runs: nothing is read.
TEST(CancelButton, AClickBeforeTheSelectRunsReadsNothing) {
    SlowRetrieve slow;
    PostMessageA(slow.button.window, clicked, 0, 0);
    EXPECT_EQ(slow.retrieve(), 0);
    EXPECT_EQ(slow.button.rowsAtClick, 0);
    EXPECT_EQ(slow.button.answer, 1);
    EXPECT_LT(GetTickCount64() - slow.button.start, 1000u);
    EXPECT_EQ(slow.report.raised(ZT_EVENT_RETRIEVE_END), 1);
}

// Without the yield flag no message is dispatched: the click waits until the retrieve has read every row.
TEST(CancelButton, WithoutTheYieldFlagAClickWaitsForTheWholeRetrieve) {
    SlowRetrieve slow;
    PostMessageA(slow.button.window, clicked, 0, 0);
    EXPECT_EQ(slow.retrieve(false), 5);
    EXPECT_EQ(slow.button.rowsAtClick, -1);
    MSG message;
    while (PeekMessageA(&message, slow.button.window, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    EXPECT_EQ(slow.button.rowsAtClick, 5);
}
