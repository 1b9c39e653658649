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

struct Connection {
    Connection(const Database& db, const std::string& connectString, const std::string& dbParm)
        : transaction{DBI_LogIn(db.heap(), "ODBC", "", "", "",
                                ("ConnectString='" + db.connectString() + connectString + "'" + dbParm).c_str())} {
        DBI_Connect(transaction, nullptr, db.owner().c_str(), nullptr, nullptr);
    }
    ~Connection() { DBI_Disconnect(transaction); }
    DbiTransaction* transaction;
};

}  // namespace

// Clicked during the second row's event: the retrieve ends with the rows it holds when the click is handled, the row
// being fetched then included, and answers them.
TEST(CancelButton, AClickBetweenRowsEndsTheRetrieveWithTheRowsKept) {
    const Database db{Dbms::PostgreSQL};
    const Connection connection{db, ";UseDeclareFetch=1;Fetch=1", ",Block=1"};
    Report report{slowRows, hidden};
    ztSetTrans(report, connection.transaction);
    CancelButton button;
    button.report = report;
    report.on(ZT_EVENT_RETRIEVE_ROW, [&](const ZtNotifyArgs& event) {
        if (event.words[0] == 2) PostMessageA(button.window, clicked, 0, 0);
        return 0;
    });
    button.start = GetTickCount64();
    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 3);
    EXPECT_EQ(button.answer, 1);
    EXPECT_EQ(button.rowsAtClick, 3);
    EXPECT_EQ(report.column("t"), "1 2 3");
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
    EXPECT_LT(GetTickCount64() - button.start, 1200u);
}

// Clicked 0.2 s into the statement: with the driver's defaults, with the DBPARM's Async or Block, and with the
// transaction's asyncRetrieve set by the host, the click waits for the whole statement, and is handled before its
// first row is stored: the retrieve keeps none of the rows it waited for.
TEST(CancelButton, AClickWaitsWhileTheStatementRuns) {
    for (const auto& [dbParm, asyncRetrieve] :
         {std::pair{"", false}, std::pair{",Async=1", false}, std::pair{",Block=1", false}, std::pair{"", true}}) {
        SCOPED_TRACE(std::string{dbParm} + (asyncRetrieve ? " asyncRetrieve" : ""));
        const Database db{Dbms::PostgreSQL};
        const Connection connection{db, "", dbParm};
        if (asyncRetrieve) connection.transaction->asyncRetrieve = 1;
        Report report{slowRows, hidden};
        ztSetTrans(report, connection.transaction);
        CancelButton button;
        button.report = report;
        SetTimer(button.window, 1, 200, nullptr);
        button.start = GetTickCount64();
        const int32_t rows = ztRetrieve(report, nullptr, TRUE);
        EXPECT_GE(button.millisecondsAtClick, 1400u);
        EXPECT_EQ(button.rowsAtClick, 0);
        EXPECT_EQ(button.answer, 1);
        EXPECT_EQ(rows, 0);
    }
}

// A click already waiting when the retrieve starts is handled before the SELECT runs: nothing is read.
TEST(CancelButton, AClickBeforeTheSelectRunsReadsNothing) {
    const Database db{Dbms::PostgreSQL};
    Report report{slowRows, hidden};
    ztSetTrans(report, db);
    CancelButton button;
    button.report = report;
    PostMessageA(button.window, clicked, 0, 0);
    button.start = GetTickCount64();
    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 0);
    EXPECT_EQ(button.rowsAtClick, 0);
    EXPECT_EQ(button.answer, 1);
    EXPECT_LT(GetTickCount64() - button.start, 1000u);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
}

// Without the yield flag no message is dispatched: the click waits until the retrieve has read every row.
TEST(CancelButton, WithoutTheYieldFlagAClickWaitsForTheWholeRetrieve) {
    const Database db{Dbms::PostgreSQL};
    Report report{slowRows, hidden};
    ztSetTrans(report, db);
    CancelButton button;
    button.report = report;
    PostMessageA(button.window, clicked, 0, 0);
    EXPECT_EQ(ztRetrieve(report, nullptr, FALSE), 5);
    EXPECT_EQ(button.rowsAtClick, -1);
    MSG message;
    while (PeekMessageA(&message, button.window, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    EXPECT_EQ(button.rowsAtClick, 5);
}
