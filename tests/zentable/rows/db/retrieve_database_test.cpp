// Retrieving from real databases through the ODBC interface: events, cancel, arguments and retrieving as needed.
#include "database.h"
#include <zentable/window.h>

#include "support/locale/date_time.h"

using namespace rows_test;

namespace {

// Runs retrieves through the C interface against each database kind from fixtures::everyDbms() and
// compares the rows, return values, statements and events with what the data calls for. A case
// puts a WatchedReport on the connection db, hooks handlers on with on(), starts the retrieve and
// then scrolls, clicks, edits or cancels through window messages and calls. Handlers steer a
// running retrieve by their return value, and report.events gathers what was raised until a case
// clears it, so the counts from raised() add up over several retrieves. The row counts rest on emp
// starting with ids 1 to 3, which is why added rows begin at 4. The suites at the end stand
// outside the parameters and bring their own log-in or PostgreSQL database.
class Retrieving : public OnDatabase {};

// The empty first argument leaves the test names without a prefix. Each parameter's printed form
// becomes the end of a test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, Retrieving, fixtures::everyDbms(), testing::PrintToStringParamName());

// Keeps the four events of a retrieve in the order they were raised, so that a comparison of their
// order does not depend on other events the report raises in between.
std::vector<ZtEventCode> retrieveEvents(const Report& report) {
    std::vector<ZtEventCode> seen;
    std::ranges::copy_if(report.events, std::back_inserter(seen), [](ZtEventCode event) {
        return event == ZT_EVENT_RETRIEVE_START || event == ZT_EVENT_SQL_PREVIEW || event == ZT_EVENT_RETRIEVE_ROW ||
               event == ZT_EVENT_RETRIEVE_END;
    });
    return seen;
}

TEST_P(Retrieving, ARetrieveThatYieldsReportsEveryRow) {
    WatchedReport report{staff(), db};
    std::vector<intptr_t> counts;
    // The comma operator drops the result of push_back and returns 0, which lets the retrieve go
    // on. The end event's count goes into the same list negated, so one list proves both values
    // and order: 1, 2, 3 from the rows, then -3 from the end.
    report.on(ZT_EVENT_RETRIEVE_ROW, [&](const ZtNotifyArgs& event) { return counts.push_back(event.words[0]), 0; });
    report.on(ZT_EVENT_RETRIEVE_END, [&](const ZtNotifyArgs& event) { return counts.push_back(-event.words[0]), 0; });

    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 3);
    EXPECT_THAT(retrieveEvents(report),
                ElementsAre(ZT_EVENT_RETRIEVE_START, ZT_EVENT_SQL_PREVIEW, ZT_EVENT_RETRIEVE_ROW, ZT_EVENT_RETRIEVE_ROW,
                            ZT_EVENT_RETRIEVE_ROW, ZT_EVENT_RETRIEVE_END));
    EXPECT_THAT(counts, ElementsAre(1, 2, 3, -3));
    // Twenty characters and the terminator.
    char text[21] = {};
    EXPECT_EQ(ztGetItemString(report, 2, 2, text, sizeof text, ZT_BUFFER_PRIMARY, 0), ZT_OK);
    EXPECT_STREQ(text, "Bob");
    EXPECT_EQ(ztGetItemString(report, 3, 2, text, sizeof text, ZT_BUFFER_PRIMARY, 0), ZT_NULL_ITEM);
    EXPECT_EQ(report.number(2, "sal"), 200.5);

    // Returning 1 from the row event ends the retrieve but keeps the row it was raised for:
    // stopping at row 2 gives a result of 2 and the ids 1 and 2.
    report.on(ZT_EVENT_RETRIEVE_ROW, [](const ZtNotifyArgs& event) { return event.words[0] == 2 ? 1 : 0; });
    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 2);
    EXPECT_EQ(report.column("id"), "1 2");

    // Without yielding there is no event for each row.
    report.events.clear();
    EXPECT_EQ(ztRetrieve(report, nullptr, FALSE), 3);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_ROW), 0);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
}

TEST_P(Retrieving, TheHostCancelsBetweenRowsAndGetsWhatCameSoFar) {
    WatchedReport report{staff(), db};
    report.on(ZT_EVENT_RETRIEVE_ROW, [&](const ZtNotifyArgs& event) {
        // The cancel comes from inside the row event, while ztRetrieve is still running. Row 1 is
        // already held, so the result is 1 rather than -1, and the end event is still raised.
        if (event.words[0] == 1) ztDBCancel(report);
        return 0;
    });
    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);

    // The connection is free again for the next statement.
    report.on(ZT_EVENT_RETRIEVE_ROW, [](const ZtNotifyArgs&) { return 0; });
    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 3);
}

TEST_P(Retrieving, AFailedSelectHasDiscardedTheOldRowsAndReportsTheDatabasesMessage) {
    WatchedReport report{staff(), db};
    EXPECT_EQ(report.retrieve(), 3);
    // The preview event comes before the statement is sent, so a handler can still exchange it.
    // The unknown table name then has to turn up in the database's own message.
    report.on(ZT_EVENT_SQL_PREVIEW,
              [&](const ZtNotifyArgs&) { return ztSQLSetSyntax(report, "select * from nowhere"); });
    EXPECT_EQ(report.retrieve(), -1);
    // The three rows of the first retrieve are gone although the second one brought nothing: they
    // are discarded before the select is known to work.
    EXPECT_EQ(report.rowCount(), 0);
    EXPECT_THAT(report.error.text, StartsWith("Select error: "));
    EXPECT_THAT(report.error.text, HasSubstr("nowhere"));
    // One end event from the retrieve that worked and one from the failed one, since the events
    // were not cleared between them.
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 2);
    // The code stays for the host to ask, the text only while the error is reported.
    char text[40] = "not cleared";
    EXPECT_EQ(ztGetDBError(report, text, sizeof text), report.error.code);
    EXPECT_NE(report.error.code, 0);
    EXPECT_STREQ(text, "");

    // A result whose columns the report cannot hold, on a connection that describes each result.
    DbiTransaction* describing = db.connect("StaticBind=0");
    ztSetTrans(report, describing);
    // The same three columns with name and id exchanged: the count matches, but a text now arrives
    // where the report holds a number.
    report.on(ZT_EVENT_SQL_PREVIEW,
              [&](const ZtNotifyArgs&) { return ztSQLSetSyntax(report, "select name, id, sal from emp"); });
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_EQ(report.error.text, "Select error: Column lists do not match.");
    DBI_Disconnect(describing);
}

TEST_P(Retrieving, ArgumentsGoIntoTheStatementAsLiterals) {
    const std::string select = "select id, name, sal from emp where id in (:ids) and name <> :n order by id";
    WatchedReport report{table(column("id", "long", "key=yes") + column("name", "char(20)") + column("sal", "number"),
                               "", "retrieve=\"" + select + "\" arguments=(('ids', numberlist), ('n', string))"),
                         db};
    const double one = 1, three = 3;
    // A list argument is an array of pointers, one to each number, with its length in the
    // argument's second field. A single value is pointed to directly and marked ZT_ARG_SINGLE.
    const void* ids[] = {&one, &three};
    // The list 1 and 3 becomes (1,3), and the quote in O'x is doubled to stay inside its literal.
    // One row comes back for two ids because row 3 has a null name, and a comparison with null is
    // not true.
    EXPECT_EQ(retrieve(report, {{ZT_ARG_NUMBER, 2, ids}, {ZT_ARG_STRING, ZT_ARG_SINGLE, "O'x"}}), 1);
    EXPECT_THAT(report.statements,
                ElementsAre("select id, name, sal from emp where id in (1,3) and name <> 'O''x' order by id"));
    EXPECT_EQ(report.column("name"), "Ann");

    report.events.clear();
    // The definition declares two arguments and gets one. The retrieve is refused before its start
    // event, so the message is the one event recorded.
    EXPECT_EQ(retrieve(report, {{ZT_ARG_NUMBER, 2, ids}}), -1);
    EXPECT_THAT(report.events, ElementsAre(ZT_EVENT_MESSAGE_TEXT));
}

TEST_P(Retrieving, ARetrieveAsNeededFetchesOnlyWhatTheWindowShows) {
    // Adds ids 4 to 1000 to the three rows there, which makes 1000 rows with ids that equal their
    // row numbers.
    db.run(
        "insert into emp (id) with recursive c(n) as (select 4 union all select n + 1 from c where n < 1000) "
        "select n from c");
    ASSERT_EQ(db.query("select count(*) from emp"), QueryRows{"1000"});
    // A report that sorts needs every row at once.
    EXPECT_EQ(WatchedReport(staff("retrieve.asneeded=yes sort=\"id D\""), db, {.height = 201, .style = ZT_STYLE_QUIET})
                  .retrieve(),
              1000);
    WatchedReport report{staff("retrieve.asneeded=yes"), db, {.height = 201, .style = ZT_STYLE_QUIET}};

    // With rows 20 pixels high, a window of 201 shows ten whole rows and one pixel of the
    // eleventh, so eleven rows are fetched. The end event stays out as long as the result has rows
    // left.
    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 11);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_ROW), 11);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 0);
    report.send(ZTM_SCROLLTOROW, 0, 30);
    // Given as a range because the scroll must reach row 30 and fill the window around it, while
    // staying far from reading all 1000.
    EXPECT_GE(report.rowCount(), 30);
    EXPECT_LT(report.rowCount(), 50);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 0);

    // An update meanwhile leaves the open retrieve its connection, and a new retrieve from a row event is refused.
    report.set(1, "name", "Anna");
    EXPECT_EQ(report.update(), 0);
    // Starts at 0 so that the -1 below proves that the handler ran and that its retrieve was
    // refused. The handler itself returns 0, so the outer fetch goes on.
    int32_t nested = 0;
    report.on(ZT_EVENT_RETRIEVE_ROW,
              [&](const ZtNotifyArgs&) { return nested = ztRetrieve(report, nullptr, TRUE), 0; });
    report.send(ZTM_SCROLLNEXTPAGE);
    EXPECT_EQ(nested, -1);
    report.on(ZT_EVENT_RETRIEVE_ROW, [](const ZtNotifyArgs&) { return 0; });

    // Going to the bottom needs the last row, so this fetches the rest of the result, and the end
    // event that was held back until now is raised once.
    report.send(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(report.rowCount(), 1000);
    EXPECT_EQ(report.number(1000, "id"), 1000);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
}

// Rows fetched by a page down are clicked where they are shown. A click beside every column names the row under it;
// without a tab stop that row becomes current, and with a current column the current row stays (where the page down
// put it: the first row shown after the message or the key, where it was after the scroll bar).
TEST_P(Retrieving, AClickBesideTheColumnsAfterAPageDownTakesTheRowUnderIt) {
    db.run(
        "insert into emp (id) with recursive c(n) as (select 4 union all select n + 1 from c where n < 100) "
        "select n from c");
    // Ends at x = 110, well to the left of the clicks at x = 300, which therefore meet no column.
    const std::string second = "column(band=detail id=2 tabsequence=20 x='60' y='2' width='50' height='16') ";
    const std::pair<const char*, std::function<void(const Report&)>> pageDowns[] = {
        {"message", [](const Report& report) { report.send(ZTM_SCROLLNEXTPAGE); }},
        {"key", [](const Report& report) { report.send(WM_KEYDOWN, VK_NEXT), report.send(WM_KEYUP, VK_NEXT); }},
        {"scroll bar", [](const Report& report) { report.send(WM_VSCROLL, SB_PAGEDOWN); }},
    };
    for (const char* asNeeded : {"retrieve.asneeded=yes", ""}) {
        // One column with a tab stop, two with one, and one whose tab sequence of 0 gives the
        // report no current column at all. The last is the case where a click beside the columns
        // may choose the row.
        for (const std::string& columns : {cell(1, 10), cell(1, 10) + second, cell(1, 0)}) {
            for (const auto& [way, pageDown] : pageDowns) {
                // The parentheses matter: they make a std::string first, as two character pointers
                // cannot be added.
                SCOPED_TRACE(asNeeded + (" " + columns) + way);
                const std::string definition =
                    table(column("id", "long", "key=yes") + column("name", "char(20)") + column("sal", "number"), "",
                          std::string{"retrieve='select id, name, sal from emp order by id' "} + asNeeded) +
                    columns;
                WatchedReport report{definition, db, {.height = 201, .style = WS_VISIBLE}};
                intptr_t clicked = 0;
                report.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs& event) { return clicked = event.words[2], 0; });
                ASSERT_GT(report.retrieve(), 0);
                // A page is the ten whole rows of the window, so three pages move the first row
                // from 1 over 11 and 21 to 31.
                for (int page = 0; page < 3; ++page) pageDown(report);
                const int first = std::stoi(report.describe("zentable.firstrowonpage"));
                ASSERT_EQ(first, 31);
                const LRESULT current = report.currentRow();
                // Compares pointers, not texts. That works because way refers to the entry in
                // pageDowns itself. The scroll bar moves the view and leaves row 1 current, while
                // the message and the key take the current row along.
                EXPECT_EQ(current, way == pageDowns[2].first ? 1 : first);
                const bool choosesRows = columns == cell(1, 0);

                for (const int shown : {0, 3, 9}) {
                    // The middle of a row 20 pixels high: shown 3 gives y = 70, which lies in the
                    // fourth row shown, row 34. Shown 9 gives 190, still inside the window.
                    const int y = 20 * shown + 10;
                    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, y));
                    report.send(WM_LBUTTONUP, 0, MAKELPARAM(300, y));
                    EXPECT_EQ(clicked, first + shown) << y;
                    // Without a current column the click moves the current row to the one clicked.
                    // Otherwise it stays where the page downs left it, even after several clicks.
                    EXPECT_EQ(report.currentRow(), choosesRows ? first + shown : current) << y;
                }
            }
        }
    }
}

TEST_P(Retrieving, AQuitMessageEndsAYieldingRetrieveAndStaysForTheHost) {
    WatchedReport report{staff(), db};
    report.on(ZT_EVENT_RETRIEVE_ROW, [](const ZtNotifyArgs& event) {
        // Posted during row 1, the message ends the retrieve with row 2 already held, hence the
        // result of 2 below.
        if (event.words[0] == 1) PostQuitMessage(7);
        return 0;
    });
    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 2);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
    MSG message{};
    // Proves that the retrieve left the quit message in the queue for the host, and takes it out
    // so that it cannot end a message loop in a later test.
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(OwnConnection, AFailedLogInTellsTheDriversMessage) {
    // Given no connection, the report has to connect by itself with the log-in set next, and that
    // fails in the driver because the data source does not exist.
    WatchedReport report{staff(), nullptr};
    giveLogIn(report, "ODBC", "ConnectString='DSN=zt_nowhere'");
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_THAT(report.error.text, StartsWith("Cannot connect!\r\n\r\n"));
    // The text must be longer than its fixed beginning: the driver's own message follows the empty
    // line.
    EXPECT_GT(report.error.text.size(), std::string_view{"Cannot connect!\r\n\r\n"}.size());
    EXPECT_NE(report.error.code, 0);
    // The connection fails before there is a statement to preview.
    EXPECT_EQ(report.raised(ZT_EVENT_SQL_PREVIEW), 0);
}

TEST_P(Retrieving, ACancelDuringAnOpenRetrievesNextBlockEndsItWhenTheBlockIsDone) {
    db.run(
        "insert into emp (id) with recursive c(n) as (select 4 union all select n + 1 from c where n < 100) "
        "select n from c");
    // Both functions must have the same type to stand in one list. Either one, called from a row
    // event, has to stop the fetch in the same way.
    for (const auto stop : {ztDBCancel, ztResetTrans}) {
        WatchedReport report{staff("retrieve.asneeded=yes"), db, {.height = 201, .style = ZT_STYLE_QUIET}};
        ASSERT_EQ(ztRetrieve(report, nullptr, TRUE), 11);
        report.on(ZT_EVENT_RETRIEVE_ROW, [&](const ZtNotifyArgs& event) {
            // Eleven rows are there from the start, so row 13 is the second one that the scroll
            // brings. It is kept, and of the 100 rows no later one is added.
            if (event.words[0] == 13) stop(report);
            return 0;
        });
        report.send(WM_VSCROLL, SB_BOTTOM);
        EXPECT_EQ(report.rowCount(), 13);
        EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
        EXPECT_EQ(report.number(13, "id"), 13);

        // The connection is free for the next statement.
        report.on(ZT_EVENT_RETRIEVE_ROW, [](const ZtNotifyArgs&) { return 0; });
        // Needed after ztResetTrans, which parts the report from its connection. After ztDBCancel
        // it sets the same connection once more.
        ztSetTrans(report, db);
        report.set(1, "name", "Anna");
        EXPECT_EQ(report.update(), 0);
    }
}

TEST_P(Retrieving, TheStartEventKeepsOrRefusesTheRowsHeld) {
    WatchedReport report{staff(), db};
    ASSERT_EQ(report.retrieve(), 3);
    // Returning 2 keeps the rows held and appends the new ones. The result then counts all rows, 3
    // + 3 = 6, not just those fetched.
    report.on(ZT_EVENT_RETRIEVE_START, [](const ZtNotifyArgs&) { return 2; });
    EXPECT_EQ(report.retrieve(), 6);
    EXPECT_EQ(report.column("id"), "1 2 3 1 2 3");

    // Returning 1 refuses the retrieve: the result is -1, the six rows stay as they were, and no
    // end event follows a retrieve that did not begin.
    report.on(ZT_EVENT_RETRIEVE_START, [](const ZtNotifyArgs&) { return 1; });
    report.events.clear();
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_EQ(report.rowCount(), 6);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 0);
}

TEST_P(Retrieving, ArgumentsAreBoundWhereTheDriverTakesParameters) {
    const std::string select =
        "select id, name, sal from emp where sal > :low and name <> :n and :d > {d '1990-01-01'}"
        " order by id";
    WatchedReport report{
        table(column("id", "long", "key=yes") + column("name", "char(20)") + column("sal", "number"), "",
              "retrieve=\"" + select + "\" arguments=(('low', number), ('n', string), ('d', date))"),
        nullptr};
    // The same report and arguments go through two connections. This one sends question marks and
    // binds the values, while db, used further down, has them written into the statement.
    DbiTransaction* binding = db.connect("DelimitIdentifier='No'");
    ztSetTrans(report, binding);
    const double low = 150;
    const ShDateTime day = support::makeDate(1996, 6, 4);
    const ZtRetrieveArg low150{ZT_ARG_NUMBER, ZT_ARG_SINGLE, &low};
    const ZtRetrieveArg notAnn{ZT_ARG_STRING, ZT_ARG_SINGLE, "O'x"};
    const ZtRetrieveArg june{ZT_ARG_DATE, ZT_ARG_SINGLE, &day};
    // Each condition does its part: Ann fails the lower bound of 150, row 3 fails the comparison
    // because its name is null, and the date from 1996 is later than 1990 for every row. Bob is
    // left.
    EXPECT_EQ(retrieve(report, {low150, notAnn, june}), 1);
    EXPECT_THAT(report.statements, ElementsAre("select id, name, sal from emp where sal > ? and name <> ? and ? > "
                                               "{d '1990-01-01'} order by id"));
    EXPECT_EQ(report.column("name"), "Bob");

    ztSetTrans(report, db);
    // Empties the record of statements, so that the one checked below is from the second retrieve.
    report.takeStatements();
    EXPECT_EQ(retrieve(report, {low150, notAnn, june}), 1);
    ASSERT_EQ(report.statements.size(), 1u);
    // The comparison stops before the date, whose literal form is left open here.
    EXPECT_THAT(report.statements[0],
                StartsWith("select id, name, sal from emp where sal > 150 and name <> 'O''x' and "));
    DBI_Disconnect(binding);
}

TEST_P(Retrieving, AValueLongerThanItsColumnIsCutAndTheRetrieveGoesOn) {
    db.run("update emp set name = 'Annabel Lee' where id = 1");
    WatchedReport report{table(column("id", "long", "key=yes") + column("name", "char(5)") + column("sal", "number"),
                               "", "retrieve='select id, name, sal from emp order by id' update='emp'") +
                             cell(1, 10) + cell(2, 20) + cell(3, 30),
                         db};
    // The cut is not an error: all three rows arrive and the error text stays empty.
    EXPECT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.error.text, "");
    // A char(5) column stores six bytes with the terminator, and is bound with one more.
    EXPECT_EQ(report.column("name"), "Annabe Bob <null>");
}

// A retrieved text that is one character longer than its column passes again unchanged: a user who only passes
// through its cell meets no item error. Typed, a text of that length is refused unless it is the cell's own.
TEST_P(Retrieving, ATextLongerThanItsColumnIsAcceptedAgainUnchanged) {
    std::string note;
    // Makes 41 groups of four characters, 164 in all. The first letter changes from group to
    // group, so a piece taken from the wrong place would not compare equal.
    for (int i = 0; i < 41; ++i) note += static_cast<char>('a' + i % 26) + std::string{"bcd"};
    db.run("create table notes (id integer primary key, note varchar(200)); insert into notes values (1, '" + note +
           "')");
    WatchedReport report{table(column("id", "long", "key=yes") + column("note", "char(40)"), "",
                               "retrieve='select id, note from notes' update='notes'") +
                             cell(1, 10) + cell(2, 20),
                         db};
    ASSERT_EQ(note.size(), 164u);
    EXPECT_EQ(report.retrieve(), 1);
    EXPECT_EQ(report.error.text, "");
    EXPECT_EQ(report.text(1, "note"), note.substr(0, 41));
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    // Large enough for the 60 characters read into it further down, as well as the 41 here.
    char shown[80] = "";
    ztGetCurrentText(report, shown, sizeof shown);
    EXPECT_EQ(shown, note.substr(0, 41));
    // Puts back exactly what was read, as if the user had entered the cell and left it. The item
    // must neither raise an error nor count as modified.
    ztSetCurrentText(report, shown);
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(ztSetCurrentRowCol(report, 1, 1), 0);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 0);
    EXPECT_EQ(report.status(1, "note"), ZT_STATUS_UNCHANGED);

    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    // The first text has the length of the cell's own, 41, but ends differently. The second begins
    // like it and is one character longer. Neither equals the cell's text, so the limit of 40
    // applies to both.
    for (const std::string& typed : {note.substr(0, 40) + "X", note.substr(0, 42)}) {
        ztSetCurrentText(report, typed.c_str());
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), -1) << typed;
    }
    // Exactly 40 characters fit the column and need no exception.
    ztSetCurrentText(report, note.substr(0, 40).c_str());
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "note"), note.substr(0, 40));

    // A text the host set, longer still, passes unchanged too.
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 1), 0);
    ASSERT_EQ(ztSetItemString(report, 1, 2, note.substr(0, 60).c_str()), 0);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    ztGetCurrentText(report, shown, sizeof shown);
    EXPECT_EQ(shown, note.substr(0, 60));
    // The refused texts above may have raised item errors, so the check compares with the count so
    // far instead of zero.
    const int errors = report.raised(ZT_EVENT_ITEM_ERROR);
    ztSetCurrentText(report, shown);
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), errors);
}

// Texts are measured a word at a time: each length around a word's end is kept whole up to what the buffer holds,
// a longer one is cut there, and a text ends at its first zero. The numbers beside them come through untouched.
TEST_P(Retrieving, TextsOfEveryLengthAroundTheBuffersWordsAreKeptWholeOrCutAtItsEnd) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    std::string rows;
    // The lengths lie around 8 and 16, with 17 as the last that is kept whole and 18, 19 and 25
    // cut. Length 7 gives the row (7, 'abcdefg', 7.25): the number repeats the length, so a value
    // from the wrong row would show.
    for (const size_t length : {1, 7, 8, 9, 15, 16, 17, 18, 19, 25}) {
        rows += (rows.empty() ? "" : ", ") + std::string{"("} + std::to_string(length) + ", '" +
                alphabet.substr(0, length) + "', " + std::to_string(length) + ".25)";
    }
    db.run("create table texts (id integer primary key, t varchar(30), f double precision); insert into texts values " +
           rows + ", (40, null, null)");
    // Left to SQLite, because a database such as PostgreSQL does not accept a zero character
    // inside a text. The word after the zero must not appear in the report.
    if (GetParam() == Dbms::SQLite) db.run("insert into texts values (41, 'abcdefghij' || char(0) || 'tail', 41.25)");
    WatchedReport report{table(column("id", "long", "key=yes") + column("t", "char(16)") + column("f", "number"), "",
                               "retrieve='select id, t, f from texts order by id' update='texts'") +
                             cell(1, 10) + cell(2, 20) + cell(3, 30),
                         db};
    const bool sqlite = GetParam() == Dbms::SQLite;
    // Ten lengths and the row of nulls make 11, and SQLite's extra row makes 12.
    EXPECT_EQ(report.retrieve(), sqlite ? 12 : 11);
    // As with the shorter column above, a char(16) column keeps seventeen bytes.
    EXPECT_EQ(report.column("t"), std::string{"a abcdefg abcdefgh abcdefghi abcdefghijklmno abcdefghijklmnop "
                                              "abcdefghijklmnopq abcdefghijklmnopq abcdefghijklmnopq "
                                              "abcdefghijklmnopq <null>"} +
                                      (sqlite ? " abcdefghij" : ""));
    // Row 3 holds the text of length 8. Row 10 holds the one of length 25, where a text written
    // past its buffer could have damaged the number that follows it.
    EXPECT_EQ(report.number(3, "f"), 8.25);
    EXPECT_EQ(report.number(10, "f"), 25.25);
}

// Numbers of every fixed width come in blocks of rows. Each row must read as what was inserted, whatever the block's
// length and wherever its boundaries fall; a real holds single precision, so it is compared as a float.
TEST_P(Retrieving, NumbersOfEveryTypeComeThroughABlockFetchAsInserted) {
    // The order must match the values in each inserted row and the columns of the create
    // statement. Index 0, the real, is compared differently below.
    constexpr const char* names[] = {"r", "u", "l", "d", "x"};
    // The values sit at the edges of their types: 4294967295 is the largest unsigned and
    // -2147483648 the smallest signed number of 32 bits, and 16777216 is 2 to the power of 24, up
    // to which single precision holds every whole number. The row of nulls stands between filled
    // rows, so a null mark applied to a neighbour would be noticed.
    const std::vector<std::vector<std::string>> inserted = {
        {"0.5", "0", "-2147483648", "12.34", "2.5"},
        {"-2.25", "4294967295", "2147483647", "-0.01", "-1e300"},
        {"null", "null", "null", "null", "null"},
        {"1024.75", "1", "0", "99999999.99", "0.1"},
        {"3", "2147483648", "-1", "0", "1e-300"},
        {"7.75", "7", "7", "7.5", "7"},
        {"16777216", "4294967294", "-7", "-99999999.99", "1e300"},
        {"-3.4028234663852886e38", "2", "5", "0.1", "-0.5"},
        {"0.100000001490116119384765625", "3", "6", "-0.5", "0"},
    };
    std::string values;
    for (size_t row = 0; row < inserted.size(); ++row) {
        values += (row ? ", (" : "(") + std::to_string(row + 1);
        for (const std::string& value : inserted[row]) values += ", " + value;
        values += ")";
    }
    // The column u is a bigint because a signed integer column ends at 2147483647, below some of
    // its values.
    db.run(
        "create table numbers (id integer primary key, r real, u bigint, l integer, d numeric(10, 2),"
        " x double precision); insert into numbers values " +
        values);
    const auto definition = [](const std::string& tableOptions) {
        return table(column("id", "long", "key=yes") + column("r", "real") + column("u", "ulong") +
                         column("l", "long") + column("d", "decimal(2)") + column("x", "number"),
                     "",
                     "retrieve='select id, r, u, l, d, x from numbers order by id' update='numbers' " + tableOptions);
    };
    const auto expectInserted = [&](const Report& report) {
        // A failed assertion here leaves the lambda, not the test. It keeps the loops from reading
        // rows that do not exist, while the calling test continues.
        ASSERT_EQ(report.rowCount(), std::ssize(inserted));
        for (int row = 1; row <= std::ssize(inserted); ++row) {
            for (int column = 0; column < std::ssize(names); ++column) {
                const std::string& value = inserted[row - 1][column];
                const double read = report.number(row, names[column]);
                SCOPED_TRACE(std::string{names[column]} + " of row " + std::to_string(row) + ": " + value);
                // A null number reads as NaN, which is unequal even to itself, so it needs a test
                // of its own.
                if (value == "null")
                    EXPECT_TRUE(std::isnan(read)) << read;
                else if (column == 0)
                    EXPECT_EQ(read, static_cast<float>(std::stod(value)));
                else
                    EXPECT_EQ(read, std::stod(value));
            }
        }
    };

    // A block of every row, blocks of four that part the rows unevenly, and blocks of three that end with the last.
    for (const char* block : {"", "Block=4", "Block=3"}) {
        // The block size is a connection parameter, so each size needs a new connection. The nine
        // rows then come as one block, as 4, 4 and 1, or as 3, 3 and 3.
        DbiTransaction* connection = db.connect(block);
        for (const char* asNeeded : {"", "retrieve.asneeded=yes"}) {
            SCOPED_TRACE(std::string{block} + " " + asNeeded);
            WatchedReport report{definition(asNeeded), connection, {.height = 81, .style = ZT_STYLE_QUIET}};
            // Retrieved as needed, the first rows are those that the window shows, and the rest come with the scroll.
            EXPECT_EQ(report.retrieve(), *asNeeded ? 5 : 9) << report.error.text;
            report.send(WM_VSCROLL, SB_BOTTOM);
            expectInserted(report);

            // A row read again by its key holds what the database holds, changed and then changed back.
            db.run("update numbers set r = -0.75, u = 5, l = -5, d = 0.25, x = 0.25 where id = 4");
            EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 4), 1) << report.error.text;
            EXPECT_EQ(report.number(4, "r"), -0.75);
            EXPECT_EQ(report.number(4, "u"), 5);
            EXPECT_EQ(report.number(4, "d"), 0.25);
            // Exactly the values row 4 was inserted with. They let expectInserted check the whole
            // report again and leave the table as the next pass expects it.
            db.run("update numbers set r = 1024.75, u = 1, l = 0, d = 99999999.99, x = 0.1 where id = 4");
            report.send(ZTM_RESELECTROW, 0, 4);
            expectInserted(report);
        }
        // The reports that used this connection belong to the inner loop and are gone by now.
        DBI_Disconnect(connection);
    }
}

// A leaked or doubly freed value grows the report's heap: the blocks it lists must stay as many, cycle after cycle.
TEST_P(Retrieving, RetrievesIntoEditedRowsGiveBackEveryValueTheyReplace) {
    // Nulls are spread by id: every third row has no dates and no amount, every fifth no name and
    // no note. So row 3 has no born, row 10 no note, and row 2 has the amount 2 * 1.25 = 2.5.
    db.run(
        "create table kinds (id integer primary key, name varchar(40), note varchar(200), sal double precision,"
        " born date, stamp timestamp, amount numeric(10,2));"
        "insert into kinds (id, name, note, sal) with recursive c(n) as (select 1 union all select n + 1 from c"
        " where n < 300) select n, 'n' || n, 'a note that is longer than an item holds, for row ' || n, n / 4.0"
        " from c;"
        "update kinds set born = '2024-01-02', stamp = '2024-01-02 10:20:30', amount = id * 1.25 where id % 3 <> 0;"
        "update kinds set name = null, note = null where id % 5 = 0");
    const auto kinds = [](const std::string& options = "") {
        return table(
                   column("id", "long", "key=yes") + column("name", "char(40)") + column("note", "char(200)") +
                       column("sal", "number") + column("born", "date") + column("stamp", "datetime") +
                       column("amount", "decimal(2)"),
                   "",
                   "retrieve='select id, name, note, sal, born, stamp, amount from kinds order by id' update='kinds' " +
                       options) +
               cell(1, 10) + cell(3, 20);
    };
    // Leaves room in the char(200) column for the row number or word added to it.
    const std::string longer(120, 'x');
    const fixtures::TempFolder folder;
    const auto heapBlocks = [&](const Report& report) {
        // An expectation rather than an assertion, since an assertion cannot be used in a function
        // that returns a value.
        EXPECT_EQ(ztStorageDump(report, (folder / "heap").c_str()), ZT_OK);
        return fixtures::readFile(folder / "heap").size();
    };

    WatchedReport report{kinds(), db};
    WatchedReport shared{kinds(), db};
    WatchedReport asNeeded{kinds("retrieve.asneeded=yes"), db, {.height = 201, .style = ZT_STYLE_QUIET}};
    // From here both reports work on the same rows, so what one inserts, sets or retrieves is seen
    // through the other.
    ASSERT_EQ(ztShareData(report, shared), ZT_OK);
    std::vector<size_t> blocks;
    for (int cycle = 0; cycle < 4; ++cycle) {
        ASSERT_EQ(report.retrieve(), 300);
        for (int row = 1; row <= 300; ++row) {
            report.set(row, "note", (longer + std::to_string(row)).c_str());
            // Odd rows are set twice, so that an edited text replaces another edited text and not
            // just the retrieved one.
            if (row % 2) report.set(row, "note", (longer + "again").c_str());
            report.set(row, "name", row % 3 ? "short" : "");
        }
        // The last argument asks for the value as retrieved, which has to outlive the edit.
        EXPECT_EQ(report.text(2, "note", ZT_BUFFER_PRIMARY, true),
                  "a note that is longer than an item holds, for row 2");
        // Each reselect fetches into items that hold long texts, the edited ones and those it fetched itself.
        for (int row = 1; row <= 300; ++row) ASSERT_EQ(report.send(ZTM_RESELECTROW, 0, row), 1);
        ASSERT_EQ(report.send(ZTM_RESELECTROW, 0, 2), 1);
        EXPECT_EQ(report.text(2, "note"), "a note that is longer than an item holds, for row 2");
        EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
        // The row is inserted through one report and filled through the other. The retrieve that
        // follows must give back this row too, as it returns to 300.
        shared.set(report.insertRow(), "note", longer.c_str());
        // A retrieve into the rows as they stand, edited and shared, then one after a reset.
        ASSERT_EQ(shared.retrieve(), 300);
        EXPECT_EQ(report.text(7, "note"), "a note that is longer than an item holds, for row 7");
        EXPECT_EQ(report.text(10, "note"), null);
        EXPECT_EQ(report.number(8, "sal"), 2);
        EXPECT_EQ(report.number(2, "amount"), 2.5);
        EXPECT_EQ(report.text(3, "born"), null);
        EXPECT_EQ(report.send(ZTM_RESET), 1);
        ASSERT_EQ(report.retrieve(), 300);

        ASSERT_EQ(ztRetrieve(asNeeded, nullptr, TRUE), 11);
        // Edits a row while the result is still open, so that the scroll adds 289 rows beside an
        // item that holds a replaced text.
        asNeeded.set(1, "note", longer.c_str());
        asNeeded.send(WM_VSCROLL, SB_BOTTOM);
        EXPECT_EQ(asNeeded.rowCount(), 300);
        EXPECT_EQ(asNeeded.text(299, "note"), "a note that is longer than an item holds, for row 299");
        // Measured at the same point of every cycle, with both retrieves complete and the same
        // rows held, so that the sizes can be compared.
        blocks.push_back(heapBlocks(report) + heapBlocks(asNeeded));
    }
    // Compares the fourth cycle with the second. The first is left out because it starts from
    // empty reports, so what is set up once does not count as growth.
    EXPECT_EQ(blocks[3], blocks[1]) << testing::PrintToString(blocks);
}

}  // namespace

TEST(OnPostgreSQL, AProcedureDeliversItsResultSet) {
    const Database db{Dbms::PostgreSQL, people, literally};
    // The order by inside the function fixes the order of the rows, on which the ids and the first
    // row's salary below depend.
    db.run(
        "create function richer(low float8) returns table (id int, name varchar, sal float8) as "
        "'select id, name, sal from emp where sal > low order by id' language sql");
    // The definition names a procedure in place of a select. Its argument 150 becomes low, which
    // leaves rows 2 and 3.
    WatchedReport report{table(column("id", "long", "key=yes") + column("name", "char(20)") + column("sal", "number"),
                               "", "procedure='1 execute richer 150'"),
                         db};
    EXPECT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.column("id"), "2 3");
    EXPECT_EQ(report.number(1, "sal"), 200.5);
}

TEST(OnPostgreSQL, AnOpenRetrieveOnItsOwnConnectionSurvivesAnUpdate) {
    const Database db{Dbms::PostgreSQL, people, literally};
    db.run("insert into emp (id) select generate_series(4, 100)");
    WatchedReport report{staff("retrieve.asneeded=yes"), nullptr, {.height = 201, .style = ZT_STYLE_QUIET}};
    // The report has no connection passed in and opens its own from these parameters, separate
    // from the one db uses.
    giveLogIn(report, "ODBC", db.dbParm(literally));
    ASSERT_EQ(report.retrieve(), 11);
    report.set(1, "name", "Anna");
    EXPECT_EQ(report.update(), 0);
    // Asked through the other connection, which sees the new name only if the update was
    // committed. That commit must not close the result that still has 89 rows to deliver.
    EXPECT_EQ(db.query("select name from emp where id = 1"), QueryRows{"Anna"});

    report.send(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(report.rowCount(), 100);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
}
