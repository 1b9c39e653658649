// Retrieve and update on an interface that answers what the ODBC one does not.
#include "fake_dbms.h"
#include "fixtures/dialogs.h"
#include "host.h"
#include "support/locale/date_time.h"

using namespace rows_test;

namespace {

// Plays a database that accepts everything and has no rows, and notes what it is asked to prepare
// and to bind. A test changes single answers to reach the case it needs.
class Interface : public FakeDbms {
protected:
    Interface() {
        answer(DbiOpDescribeOption, 1);
        // Each statement seems to have changed one row, which is what an update expects of a row
        // it has found.
        answer(DbiOpRows, 1);
        // The first fetch already finds the end, so a successful retrieve returns 0 here.
        fail(DbiOpFetchNext, DbiResultNoMoreRows);
        on[DbiOpDateString] = [this](DbiTransaction& record) {
            // Writes the year and the hour, each just when the value has that part: a date in 1996
            // becomes <1996/>, and one with the time 10:00 becomes <1996/10>. The result points
            // into the member literal, so the text outlives the handler.
            const ShDateTime value = *record.argPointer.as<ShDateTime>();
            literal = "<" + (support::hasDate(value) ? std::to_string(support::fullYear(value)) : "") + "/" +
                      (support::hasTime(value) ? std::to_string(value.hour) : "") + ">";
            record.resultValue.text = literal.c_str();
        };
        on[DbiOpPrepare] =
            on[DbiOpPrepareBound] = [this](DbiTransaction& record) { prepared.push_back(record.argText.text); };
        on[DbiOpBindInput] = [this](DbiTransaction& record) { noteParameters(record); };
    }

    // Appends name=value and a space for each parameter. A negative indicator means null, a
    // varchar shows its text, and any other type shows its number, as in :1=#22.
    void noteParameters(const DbiTransaction& record) {
        for (const ZtBindParam* parameter : itemsOf<ZtBindParam>(record.argPointer.list)) {
            const bool isText = parameter->dataType == DBI_TYPEVCHAR;
            bound += std::string{parameter->name} + "=" +
                     (parameter->indicator < 0 ? "null"
                      : isText                 ? static_cast<const char*>(parameter->value)
                                               : "#" + std::to_string(parameter->dataType)) +
                     " ";
        }
    }

    std::string literal;
    std::string bound;
    Texts prepared;
};

const std::string timestamped =
    table(column("id", "long", "key=yes") + column("pay", "decimal(2)") + column("ts", "timestamp"), "",
          "retrieve='select' update='emp' updatewhere=1");

// The database gives out the id, so an insert sends the name and the report then reads the id
// back.
const std::string numberedByTheDatabase = table(
    column("id", "long", "key=yes identity=yes") + column("name", "char(9)"), "", "retrieve='select' update='emp'");

std::string idsFrom(const std::string& source) { return table(column("id", "long"), "", source); }

std::string withArguments(const std::string& declarations, const std::string& select) {
    return idsFrom("retrieve=\"" + select + "\" arguments=(" + declarations + ")");
}

// A null name leaves the column unset, which differs from setting an empty one.
void addEmployee(const Report& report, int id, const char* name) {
    const int row = static_cast<int>(report.insertRow());
    report.set(row, "id", id);
    if (name) report.set(row, "name", name);
}

}  // namespace

// The interface offers question marks for a select, yet the prepared text holds literals. Four
// arguments are declared and five are passed, and the extra one is ignored.
TEST_F(Interface, ArgumentsBecomeLiteralsThatCannotChangeTheStatement) {
    answer(DbiOpBindSelectSupport, DbiBindQuestionMarks);
    WatchedReport report{withArguments("('ids', numberlist), ('n', string), ('k', number), ('d', date)",
                                       "select id from t where id in (:ids) and n <> :n and a-:k > :k and d = :d"),
                         tx};
    const double one = 1, large = 3e9, negative = -2.5;
    // A null pointer in a list becomes NULL among the other values.
    const void* ids[] = {&one, nullptr, &large};
    const ShDateTime day = support::makeDateTime(1996, 6, 4, 10, 0, 0);
    EXPECT_EQ(retrieve(report, {{ZT_ARG_NUMBER, 3, ids},
                                {ZT_ARG_STRING, ZT_ARG_SINGLE, "O'x"},
                                {ZT_ARG_NUMBER, ZT_ARG_SINGLE, &negative},
                                {ZT_ARG_DATE, ZT_ARG_SINGLE, &day},
                                {ZT_ARG_STRING, ZT_ARG_SINGLE, "one too many"}}),
              0);
    // The space before -2.5 matters: a minus sign directly followed by a negative number would
    // make two dashes, which begin a comment in SQL. The argument declared as a date loses its
    // time in the literal.
    EXPECT_THAT(prepared, ElementsAre("select id from t where id in (1,NULL,3.0e+9) and n <> 'O''x' and a- -2.5 > -2.5 "
                                      "and d = <1996/>"));
    // The time was dropped from a copy, so the host's own value keeps its hour.
    EXPECT_EQ(day.hour, 10);
}

// The number of arguments is checked first and then their types. Two strings pass the first check
// and fail at the second argument, which is declared as a number.
TEST_F(Interface, ArgumentsThatDoNotFitAreRefusedBeforeAnyEvent) {
    WatchedReport report{withArguments("('a', string), ('b', number)", "select :a, :b"), tx, {.style = 0}};
    const fixtures::MessageBoxes boxes;
    const ZtRetrieveArg text{ZT_ARG_STRING, ZT_ARG_SINGLE, "x"};
    EXPECT_EQ(retrieve(report, {text}), -1);
    EXPECT_EQ(retrieve(report, {text, text}), -1);
    EXPECT_THAT(boxes.texts, ElementsAre("Expecting 2 retrieval arguments but got 1.",
                                         "Retrieve argument 2 does not match expected type."));
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_START), 0);
}

TEST_F(Interface, AQuietReportTellsTheHostWhichArgumentsAreMissing) {
    WatchedReport report{withArguments("('a', string), ('b', number)", "select :a, :b"), tx};
    Texts told;
    // The message is read while its event is being handled, and the text is copied into the list.
    report.on(ZT_EVENT_MESSAGE_TEXT, [&](const ZtNotifyArgs&) { return told.push_back(ztGetMessageText(report)), 0; });
    const fixtures::MessageBoxes boxes;
    EXPECT_EQ(report.retrieve(), -1);
    const double number = 1;
    EXPECT_EQ(retrieve(report, {{ZT_ARG_NUMBER, ZT_ARG_SINGLE, &number}, {ZT_ARG_NUMBER, ZT_ARG_SINGLE, &number}}), -1);
    EXPECT_THAT(told, ElementsAre("Expecting 2 retrieval arguments but got 0.",
                                  "Retrieve argument 1 does not match expected type."));
    // A quiet report tells its host and opens no message box.
    EXPECT_THAT(boxes.texts, ElementsAre());
}

TEST_F(Interface, NamedMarkersGetOneParameterForEachReference) {
    // With named markers the statement goes out unchanged. The parameters follow the references
    // and not the declarations, so b, a, b gives three parameters, with b passed twice.
    answer(DbiOpBindSelectSupport, DbiBindNamedMarkers);
    answer(DbiOpNumericBindOption, 1);
    on[DbiOpPrepareWithParms] = [&](DbiTransaction& record) {
        noteParameters(record);
        ShList* list = record.argPointer.list;
        // The handler is given the list of parameters with the call and releases it after noting
        // them.
        DBI_ReleaseInputParms(&record, &list);
    };
    WatchedReport report{withArguments("('a', string), ('b', number)", "select :b, :a, :b"), tx};
    const double number = 2.5;
    EXPECT_EQ(retrieve(report, {{ZT_ARG_STRING, ZT_ARG_SINGLE, nullptr}, {ZT_ARG_NUMBER, ZT_ARG_SINGLE, &number}}), 0);
    EXPECT_THAT(report.statements, ElementsAre("select :b, :a, :b"));
    EXPECT_EQ(bound, ":b=2.5 :a=null :b=2.5 ");
}

TEST_F(Interface, LineBreaksStayOnlyInLiteralsAndBehindComments) {
    WatchedReport report{idsFrom("retrieve='select 1'"), tx};
    EXPECT_EQ(report.send(ZTM_SETSQLSELECT, 0, "select\r\n'a\nb' -- it's\r\nfrom /* don't\n*/ t\nwhere 1"), 1);
    report.retrieve();
    // Each character of a line break becomes a space, so the two after select leave two spaces.
    // The break in the literal is data and stays. The one behind the dashes stays because it ends
    // the comment, without which the from would belong to it. The apostrophes in the comments open
    // no literal.
    EXPECT_THAT(prepared, ElementsAre("select  'a\nb' -- it's\r\nfrom /* don't */ t where 1"));
}

TEST_F(Interface, AProcedureNamesItsResultSet) {
    on[DbiOpProcPrepare] = [&](DbiTransaction& record) {
        prepared.push_back(std::to_string(record.argNumber.number) + "|" + record.argText.text);
    };
    // A leading number chooses the result set and is cut from the call together with its spaces.
    // Without one, the first result set is used.
    for (const std::string call : {"3  execute p", "execute p"}) {
        EXPECT_EQ(WatchedReport(idsFrom("procedure='" + call + "'"), tx).retrieve(), 0);
        EXPECT_EQ(sent.back(), DbiOpCancel);
    }
    EXPECT_THAT(prepared, ElementsAre("3|execute p", "1|execute p"));
}

TEST_F(Interface, DefaultArgumentsAreNeutralLiterals) {
    struct {
        DbiSelectArgs list{3, 3, {{"unused", DbiArgNumber}}};
        // These two must directly follow the list, whose own array has one element while its count
        // says three.
        DbiSelectArg more[2] = {{"Name", DbiArgStringList}, {"at", DbiArgDateTime}};
    } arguments;
    int16_t unused = 0;
    // Names match without regard to case, so :NAME finds Name. The marker inside the quotes and :1
    // are left alone.
    EXPECT_EQ(take(ztDefaultArgs(heap, ":NAME, ':x''', :1, :at", tx, &arguments.list, &unused)),
              "'0', ':x''', :1, <1990/0>");
    // The position of the argument to which the text does not refer, here the first. Without such
    // an argument the result is -1, as in the next call.
    EXPECT_EQ(unused, 0);
    EXPECT_EQ(take(ztDefaultArgs(heap, "plain", tx, nullptr, &unused)), "plain");
    EXPECT_EQ(unused, -1);
    // A name that is not declared gives no text at all.
    EXPECT_EQ(ztDefaultArgs(heap, ":other", tx, &arguments.list, &unused), nullptr);
}

TEST_F(Interface, ABoundStatementIsPreparedAgainOnlyWhenTheConnectionHoldsAnother) {
    answer(DbiOpBindUpdateSupport, DbiBindNamedMarkers);
    WatchedReport report{employees("updatewhere=2"), tx};
    // With updatewhere=2 the where clause adds the columns that were changed. The delete of this
    // row therefore compares the salary too, and needs another statement than the delete of row 2.
    report.set(1, "sal", 5);
    // Row 2 goes first, since deleting row 1 would move it up to another number.
    for (const int row : {2, 1}) report.deleteRow(row);
    for (const char* name : {"skipped", "A much longer name", static_cast<const char*>(nullptr), "Di"}) {
        addEmployee(report, 9, name);
    }
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs&) {
        // Deleted rows have numbers of their own in another buffer, so rows outside the primary
        // buffer count as 0 and match neither case below.
        const int32_t row = ztUpdateSQLGetQ(report) == ZT_BUFFER_PRIMARY ? ztUpdateSQLGetRow(report) : 0;
        // Row 5 is the last insert. The host prepares a statement of its own on the same
        // connection just before it, so the insert has to be prepared once more. Rows 3 and 4
        // share one preparation.
        if (row == 5) DBI_Prepare(tx, "the host's own", TRUE);
        // Returning 2 leaves out the statement of this row, which is why the name skipped is not
        // among the bound values.
        return row == 2 ? 2 : 0;
    });

    EXPECT_EQ(report.update(), 0);
    const char* insert = "INSERT INTO emp ( id, name, sal ) VALUES ( :1, :2, :3 )";
    EXPECT_THAT(prepared, ElementsAre("DELETE FROM emp WHERE id = :1 ", "DELETE FROM emp WHERE id = :1 AND sal = :2 ",
                                      insert, "the host's own", insert));
    EXPECT_EQ(bound,
              ":1=#22 :1=#22 :2=#3 :1=#22 :2=A much longer name :3=null :1=#22 :2=null :3=null :1=#22 :2=Di :3=null ");
}

TEST_F(Interface, TimestampsGuardTheRowAndAreReadBack) {
    answer(DbiOpTimestampQuote, 1);
    answer(DbiOpDecimalStringSupport, 1);
    // The answer is a number, so the text is passed as its address.
    answer(DbiOpGetTimestamp, reinterpret_cast<intptr_t>("0x02"));
    on[DbiOpDecimalString] = [](DbiTransaction& record) { std::strcat(record.argPointer.buffer, "m"); };
    // Answers the select that reads the timestamp after the insert, by writing into the first
    // column described.
    on[DbiOpFetchNext] = [](DbiTransaction& record) {
        std::strcpy(static_cast<char*>(itemsOf<DbiColumnDesc>(record.describeList)[0]->value), "0x03");
    };
    WatchedReport report{timestamped, tx};
    report.set(report.insertRow(), "id", 7);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(report.text(1, "ts"), "0x03");
    SHDEC pay{};
    ztSetItemDecimal(report, 1, 2, ConvAsciiToDecimal(&pay, "1.50"));
    EXPECT_EQ(report.update(), 0);
    // After an update the new timestamp comes from DbiOpGetTimestamp and not from a select. The
    // where clause of that update still had to carry the old value, 0x03.
    EXPECT_EQ(report.text(1, "ts"), "0x02");
    EXPECT_THAT(prepared, ElementsAre("INSERT INTO emp ( id ) VALUES ( 7 )", "select timestamp from emp where id = 7 ",
                                      "UPDATE emp SET pay = 1.50m WHERE id = 7  AND tsequal(timestamp, '0x03') "));

    // With -1 as the number of changed rows, the update is reported as a key that is not unique.
    answer(DbiOpRows, -1);
    report.set(1, "pay", 2);
    EXPECT_EQ(report.update(), -1);
    EXPECT_THAT(report.error.text, StartsWith("Key is not unique.\r\n\r\nNo changes made to database.\r\n\r\nUPDATE"));
}

TEST_F(Interface, AnIdentityOfAFailedUpdateIsNeverKept) {
    int32_t identity = 0;
    // Counts up for each insert, so a number shows which attempt a row got its id from.
    on[DbiOpGetIdentityValue] = [&](DbiTransaction& record) {
        *record.argPointer.as<int32_t>() = ++identity;
        record.resultValue.number = 1;
    };
    // The same failure is played on the report's own connection and on the host's transaction.
    for (const bool own : {true, false}) {
        WatchedReport report{numberedByTheDatabase, own ? nullptr : tx};
        giveLogIn(report, "Fake", "");
        for (const char* name : {"good", "bad"}) report.set(report.insertRow(), "name", name);
        on[DbiOpPrepare] = [](DbiTransaction& record) {
            // Fails the insert that contains the name bad, after the one before it has succeeded
            // and been given id 1.
            record.resultCode = std::strstr(record.argText.text, "bad") ? 7 : 0;
        };
        identity = 0;
        takeSent();

        EXPECT_EQ(report.update(), -1);
        EXPECT_EQ(std::ranges::count(sent, DbiOpRollBack), own ? 1 : 0);
        // On its own connection the report has rolled back, so the id of the first row is taken
        // away again and reads as not a number. On the host's transaction nothing was rolled back,
        // and the id is still there.
        EXPECT_EQ(std::isnan(report.number(1, "id")), own);
        report.set(2, "name", "mended");
        EXPECT_EQ(report.update(), 0);
        // The second update inserts both rows again, so they get the next numbers, 2 and 3, in
        // either case.
        EXPECT_EQ(report.number(1, "id"), 2);
        EXPECT_EQ(report.number(2, "id"), 3);
        // The report connects anew for each of its two updates, and it leaves the host's
        // connection open.
        EXPECT_EQ(std::ranges::count(sent, DbiOpDisconnect), own ? 2 : 0);
    }
}

TEST_F(Interface, AMissingTransactionIsAskedForAndStaysTheHosts) {
    WatchedReport report{employees(), nullptr};
    report.set(1, "sal", 1);
    EXPECT_EQ(report.update(), -1);
    EXPECT_EQ(report.error.code, -1);
    EXPECT_THAT(report.error.text, StartsWith("Database transaction information not available."));

    // The event comes when a transaction is missing, and the handler supplies one in time for the
    // same update to go on.
    report.on(ZT_EVENT_NEED_TRANSACTION, [&](const ZtNotifyArgs&) { return ztSetTrans(report, tx); });
    EXPECT_EQ(report.update(), 0);
    // Starting, committing and disconnecting are left to the host, even though the report asked
    // for the transaction.
    EXPECT_THAT(sent, testing::Each(testing::Not(testing::AnyOf(DbiOpStartTran, DbiOpCommit, DbiOpDisconnect))));
}

TEST_F(Interface, TheDialogAsksForMissingArguments) {
    WatchedReport report{withArguments("('s', stringlist), ('n', number), ('d', date), ('t', time), ('e', numberlist)",
                                       "select :s; :n; :d; :t; :e"),
                         tx,
                         {.style = WS_VISIBLE}};
    const fixtures::MessageBoxes boxes;
    const fixtures::NextDialog user{[&](HWND dialog) {
        const auto type = [&](const char* text, int key) {
            // The focus is asked for anew at each character and key, because the key at the end
            // moves it to another field.
            for (; *text; ++text) SendMessageA(GetFocus(), WM_CHAR, *text, 0);
            SendMessageA(GetFocus(), WM_KEYDOWN, key, 0);
        };
        EXPECT_EQ(fixtures::windowText(GetDlgItem(dialog, 113)), "String Array");
        // Nothing has been entered yet, so the dialog complains about the first argument and stays
        // open.
        fixtures::press(dialog, IDOK);
        SetFocus(GetDlgItem(dialog, 114));
        type("a, 'b c',d", VK_TAB);
        type("1,200.5", VK_DOWN);
        type("1996-13-40", VK_TAB);
        // A character typed and erased counts as an answer: the time becomes NULL and the number
        // list stays empty, without a complaint.
        type("x\b", VK_TAB);
        // The dialog shows four arguments at a time, so moving to the fifth scrolls by one and the
        // first line now shows argument 2.
        EXPECT_EQ(fixtures::windowText(GetDlgItem(dialog, 111)), "2");
        type("x\b", VK_TAB);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
        fixtures::press(dialog, IDOK);
        // This is the field of the second line, which shows argument 3, the date, after the
        // scrolling.
        SetDlgItemTextA(dialog, 119, "1996-06-04");
        fixtures::press(dialog, IDOK);
    }};
    EXPECT_EQ(report.retrieve(), 0);
    EXPECT_THAT(boxes.texts, ElementsAre("Please supply argument 's' with a value.",
                                         "The value of argument 'd' is not a valid date or time."));
    EXPECT_THAT(prepared, ElementsAre("select 'a','b c','d'; 1200.5; <1996/>; NULL; "));
}

// No arguments are passed and a quiet report opens no dialog. The retrieve fails, but the row
// inserted before stays and the end event is raised.
TEST_F(Interface, AQuietReportDoesNotAskAndKeepsItsRows) {
    WatchedReport report{withArguments("('a', string)", "select :a"), tx};
    report.insertRow();
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_EQ(report.rowCount(), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
}

TEST_F(Interface, AnOpenRetrieveHasACursorWhichGoesWithTheReport) {
    answer(DbiOpZTCursorConnect, 1);
    answer(DbiOpZTCursorShare, 1);
    int32_t next = 0;
    on[DbiOpFetchNext] = [&](DbiTransaction& record) {
        // Fetching has to go through the cursor's own transaction, which leaves the host's free
        // for other statements.
        EXPECT_NE(&record, tx);
        *static_cast<int32_t*>(itemsOf<DbiColumnDesc>(record.describeList)[0]->value) = ++next;
    };
    on[DbiOpDisconnect] = [](DbiTransaction& record) { DBI_CleanUpColumnList(&record); };
    WatchedReport report{idsFrom("retrieve='select' retrieve.asneeded=yes"), tx, {.height = 201}};
    EXPECT_EQ(report.retrieve(), 11);
    EXPECT_EQ(report.number(11, "id"), 11);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 0);

    // Destroys the report in the middle of its second retrieve. The cursor of the first and that
    // of the second are each disconnected, which makes two.
    report.on(ZT_EVENT_RETRIEVE_ROW, [&](const ZtNotifyArgs&) { return report.destroy(), 0; });
    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), -1);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
    EXPECT_EQ(std::ranges::count(sent, DbiOpDisconnect), 2);
}

TEST_F(Interface, TheDialogScrollsThroughManyArgumentsByKey) {
    WatchedReport report{withArguments("('a', string), ('b', string), ('c', string), ('d', string), ('e', string), "
                                       "('f', timelist)",
                                       "select :a, :b, :c, :d, :e, :f"),
                         tx,
                         {.style = WS_VISIBLE}};
    // A key message does not say whether Shift or Control is down, so the state of the keyboard is
    // set first. The high bit, 0x80, means pressed. It is cleared again so that later keys arrive
    // without the modifier.
    const auto pressWith = [](int modifier, int key) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[modifier] = 0x80;
        SetKeyboardState(keys);
        SendMessageA(GetFocus(), WM_KEYDOWN, key, 0);
        keys[modifier] = 0;
        SetKeyboardState(keys);
    };
    const fixtures::NextDialog user{[&](HWND dialog) {
        const HWND bar = GetDlgItem(dialog, 130);
        int low = -1, high = -1;
        GetScrollRange(bar, SB_CTL, &low, &high);
        EXPECT_TRUE(IsWindowVisible(bar));
        // Six arguments in four lines leave two steps to scroll.
        EXPECT_EQ(high - low, 2);
        pressWith(VK_SHIFT, VK_TAB);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));

        SetFocus(GetDlgItem(dialog, 114));
        pressWith(VK_CONTROL, VK_END);
        // Scrolled to the end, the four lines show arguments 3 to 6, so the last line holds the
        // list of times.
        EXPECT_EQ(fixtures::windowText(GetDlgItem(dialog, 111)), "3");
        EXPECT_EQ(fixtures::windowText(GetDlgItem(dialog, 128)), "Time Array");
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 129));
        SendMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));

        SetFocus(GetDlgItem(dialog, 114));
        // Going up from the first line scrolls back by one, from 3 to 2.
        SendMessageA(GetFocus(), WM_KEYDOWN, VK_UP, 0);
        EXPECT_EQ(fixtures::windowText(GetDlgItem(dialog, 111)), "2");
        pressWith(VK_CONTROL, VK_HOME);
        EXPECT_EQ(fixtures::windowText(GetDlgItem(dialog, 111)), "1");
        SendMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    }};
    // Escape cancels the dialog: the retrieve fails with its end event, and no statement reaches
    // the database.
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
    EXPECT_TRUE(prepared.empty());
}

TEST_F(Interface, TheHostMayDestroyTheReportInAnyEventOfARetrieve) {
    // Kept so that the handler can be put back after the pass that makes preparing fail.
    const auto preparing = on[DbiOpPrepare];
    for (const ZtEventCode event : {ZT_EVENT_RETRIEVE_START, ZT_EVENT_SQL_PREVIEW, ZT_EVENT_DB_ERROR}) {
        // The error event needs an error, so for this pass preparing the statement fails.
        if (event == ZT_EVENT_DB_ERROR) fail(DbiOpPrepare, -1);
        Report report{idsFrom("retrieve='select 1'"), hidden};
        ztSetTrans(report, tx);
        report.on(event, [&](const ZtNotifyArgs&) { return report.destroy(), 0; });
        EXPECT_EQ(ztRetrieve(report, nullptr, FALSE), -1) << event;
        EXPECT_FALSE(IsWindow(report));
    }
    on[DbiOpPrepare] = preparing;
    // A new report on the same transaction shows that the destroyed ones left nothing behind that
    // blocks it.
    WatchedReport after{idsFrom("retrieve='select 1'"), tx};
    EXPECT_EQ(after.retrieve(), 0);
    EXPECT_THAT(after.statements, ElementsAre("select 1"));
}
