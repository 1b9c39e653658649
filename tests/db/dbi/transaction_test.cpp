/*
 * Exercises log-in, connection, cursors, runs of operations and the statement cache on the fake
 * interface, then the handle-based DBX calls built on top of them. What counts is mostly the order
 * of operation codes in the fixture's log, which is emptied with takeSent between steps.
 * Transactions opened through a handle reach the same fixture, so their operations and handlers
 * share that log and map.
 */
#include "fake_dbms.h"

#include <zentable/dbx.h>

namespace {

using Transaction = FakeDbms;

TEST_F(Transaction, AnInterfaceThatCannotBeLoadedRefusesEverything) {
    // The copy loads, but has no routine for its name.
    ASSERT_TRUE(CopyFileA("vqfak050.dll", "vqnon050.dll", FALSE));
    // "Missing %s" shows that the name isn't taken as a format, "/.." that it can't act as a path,
    // and "None" leads to the copied library, just as "Fake" leads to vqfak050.dll.
    for (const std::string name : {"Missing %s", "/..", "None"}) {
        DbiTransaction* record = DBI_LogIn(heap, name.c_str(), "", "", "", nullptr);
        EXPECT_EQ(record->sqlCode, -1);
        // A failed log-in still returns a record, on which later operations are refused with code
        // 999; the caller has to end it with DBI_TerminateSQL.
        DBI_Commit(record);
        EXPECT_EQ(record->resultCode, 999);
        EXPECT_EQ(record->message, "DBMS " + name + " is not supported in your current installation.");
        DBI_TerminateSQL(record);
    }
    // The library must be unloaded again, as Windows can't delete a file that is still loaded.
    EXPECT_EQ(GetModuleHandleA("vqnon050.dll"), nullptr);
    EXPECT_THAT(sent, ElementsAre());
    DeleteFileA("vqnon050.dll");
}

TEST_F(Transaction, ConnectKeepsWhatIsNotGivenAndDisconnectUnloads) {
    // Null keeps the current value, so the user stays "me". The password is passed from the
    // record's own userId, so an argument may point into the record being changed.
    DBI_Connect(tx, "other", nullptr, tx->userId, nullptr);
    EXPECT_THAT((Texts{tx->database, tx->userId, tx->dbPass}), ElementsAre("other", "me", "me"));

    // Clearing tx keeps the destructor from cleaning up and disconnecting the same transaction
    // again.
    DBI_Disconnect(std::exchange(tx, nullptr));
    EXPECT_THAT(sent, ElementsAre(DbiOpConnect, DbiOpDisconnect, DbiOpTerminateSQL));
    EXPECT_EQ(GetModuleHandleA("vqfak050.dll"), nullptr);
}

TEST_F(Transaction, ACursorSharesTheConnectionOrLogsInAgain) {
    // With no handler set the answer is zero, which means that cursors are not supported, and the
    // result is null.
    EXPECT_EQ(DBI_ZTCursorConnect(tx), nullptr);

    tx->interfaceRecord = text("the parent's");
    answer(DbiOpZTCursorConnect, 1);
    answer(DbiOpZTCursorShare, 1);
    takeSent();
    DbiTransaction* cursor = DBI_ZTCursorConnect(tx);
    // A shared connection is attached without a second log-in.
    EXPECT_THAT(takeSent(), ElementsAre(DbiOpZTCursorConnect, DbiOpZTCursorShare, DbiOpCursorAttach, DbiOpConnect));
    EXPECT_EQ(cursor->parent, tx);
    DBI_Disconnect(cursor);
    // The parent still uses the library, so disconnecting the cursor must not unload it.
    EXPECT_NE(GetModuleHandleA("vqfak050.dll"), nullptr);

    // Sharing has no answer for this kind of cursor, so it logs in by itself. When that fails the
    // cursor is ended and null returned, while the parent's own result code stays 0.
    fail(DbiOpLogIn, -5);
    takeSent();
    EXPECT_EQ(DBI_CursorConnect(tx), nullptr);
    EXPECT_THAT(sent, ElementsAre(DbiOpCursorConnect, DbiOpCursorShare, DbiOpLogIn, DbiOpTerminateSQL));
    EXPECT_EQ(tx->resultCode, 0);
}

TEST_F(Transaction, RunsOfOperationsStopAtTheFirstFailure) {
    // A warning doesn't stop the run, but the code for no more result sets does when set below,
    // and then neither the statement nor a commit is sent.
    fail(DbiOpStepPrepare, DbiResultWarning);
    EXPECT_EQ(DBI_Command_Tran(tx, "x"), 0);
    EXPECT_THAT(takeSent(), ElementsAre(DbiOpStartTran, DbiOpStepPrepare, DbiOpStepExecute, DbiOpCommit));

    fail(DbiOpStartTran, DbiResultNoMoreResultSets);
    fail(DbiOpDynamicBind, -1);
    EXPECT_EQ(DBI_Command_Tran(tx, "x"), 1);
    EXPECT_EQ(DBI_Execute(tx, 1), 1);
    EXPECT_THAT(sent, ElementsAre(DbiOpStartTran, DbiOpDynamicBind));
}

TEST_F(Transaction, DescribeInputReplacesMarkersOutsideQuotes) {
    // The marker lives outside its handler because the result points into its characters after the
    // handler has returned.
    std::string marker, executed;
    answer(DbiOpDescribeInputSupport, 1);
    on[DbiOpParameterMarker] = [&](DbiTransaction& record) {
        record.resultValue.text = (marker = ":p" + std::to_string(record.argNumber.number)).c_str();
    };
    on[DbiOpStepExecute] = [&](DbiTransaction& record) { executed = record.argText.text; };
    tx->argText.text = "a=? and b='it''s?' and \"?\"=?";
    DBI_DescribeInput(tx);
    EXPECT_EQ(executed, "a=:p1 and b='it''s?' and \"?\"=:p2");
    EXPECT_EQ(sent.back(), DbiOpDescribeInput);
}

TEST_F(Transaction, TheStatementCacheKeepsTheMostRecentAndEvictsUnnoticed) {
    Texts discarded;
    on[DbiOpSQLCacheDiscardEntry] = [&](DbiTransaction& record) {
        discarded.push_back(record.argPointer.as<DbiSqlCacheEntry>()->text);
    };
    // Follows the order a statement goes through: look it up, register it on a miss, and make it
    // available again after use.
    const auto run = [&](const char* sql) {
        DbiSqlCacheEntry* entry = DBI_SQLCacheRequestSqlStatement(tx, tx->sqlCache, sql);
        if (!entry) entry = DBI_SQLCacheRegisterSQLStatement(tx, sql, nullptr);
        DBI_SQLCacheMakeSQLStatementAvailable(tx, entry, tx->sqlCache);
        return entry;
    };
    DBI_NewDBParm(tx, "sqlcache=2");
    EXPECT_STREQ(DBI_SQLCacheStatistics(tx, 0), "");
    run("A"), run("B");
    // Leading white space is ignored in the lookup, so this is the one hit, and it makes A more
    // recent than B.
    DbiSqlCacheEntry* entry = run(" \n A");
    EXPECT_STREQ(DBI_SQLCacheStatistics(tx, 1), "1 Cache Hits,2 Cache Misses,2 entries in Cache");

    DbiColumnDesc* described = column("id");
    described->precision = 9;
    DBI_SQLCacheRegisterDescribe(tx, entry, tx->describeList = listOf({described}));
    // The registered description is a copy: the list is freed here and the precision of 9 still
    // comes back from the cache.
    DBI_CleanUpColumnList(tx);
    tx->describeList = DBI_SQLCacheRequestDescribe(tx, entry);
    EXPECT_EQ(itemsOf<DbiColumnDesc>(tx->describeList).at(0)->precision, 9);

    // The fields are filled with marks because the eviction sends an operation through the same
    // transaction, and the caller must find them unchanged. "a" differs from "A" by case, so it is
    // a miss, and B is dropped as the least recently used of the two entries.
    tx->opCode = DbiOpPrepareWithParms;
    tx->argPointer.number = tx->argNumber.number = tx->resultCode = 7;
    run("a");
    EXPECT_THAT(discarded, ElementsAre("B"));
    EXPECT_THAT((std::vector<intptr_t>{tx->argPointer.number, tx->argNumber.number, tx->resultCode}), testing::Each(7));
    EXPECT_TRUE(tx->opCode == DbiOpPrepareWithParms);
}

struct Handle : FakeDbms {
    Handle() { DBX_AllocConnect(nullptr, &handle); }
    // Runs before the base destructor, so the handle is closed while the fixture can still
    // receive. A connected handle can't be freed, hence the disconnect first.
    ~Handle() override {
        DBX_Disconnect(handle);
        EXPECT_EQ(DBX_FreeConnect(handle), DbxSuccess);
    }

    std::string error(int16_t size = 255) {
        // The preset text survives when there is no error left to fetch, so "(none)" means that
        // the call wrote nothing.
        char message[255] = "(none)";
        DBX_Error(nullptr, handle, nullptr, nullptr, nullptr, message, size, nullptr);
        return message;
    }

    DbxConnection* handle = nullptr;
};

TEST_F(Handle, KeywordsCountOnlyAtTheStartOfAnItem) {
    // USERPWD is not PWD, and the UID inside the quoted DBPARM is not an item, so logId stays
    // empty. White space around the PWD item is dropped.
    ASSERT_EQ(DBX_DriverConnect(handle, nullptr,
                                "USERPWD=a; DBPARM=ConnectString='DSN=x;UID=b',Block=1;DBMS=fake;\tPWD= c", 0),
              DbxSuccess);
    const DbiTransaction& record = *handle->transaction;
    EXPECT_THAT((Texts{record.dbPass, record.logPass, record.logId, record.dbParm}),
                ElementsAre("a", "c", "", "ConnectString='DSN=x;UID=b',Block=1"));
    EXPECT_EQ(DBX_Transact(nullptr, handle, DbxRollBack), DbxSuccess);
    EXPECT_THAT(sent, ElementsAre(DbiOpLogIn, DbiOpConnect, DbiOpDriverConnectSupport, DbiOpStartTran, DbiOpRollBack,
                                  DbiOpStartTran));
}

TEST_F(Handle, AFailedLogInKeepsItsMessageWhichAShortBufferReplaces) {
    fail(DbiOpLogIn, -17, "Wrong password");
    EXPECT_EQ(DBX_DriverConnect(handle, nullptr, "DBMS=fake", 0), DbxError);
    EXPECT_THAT(sent, ElementsAre(DbiOpLogIn, DbiOpTerminateSQL));
    // Ten bytes hold nine characters and the terminator. The cut message is replaced by a
    // truncation error, which the next call returns; after that nothing is left.
    EXPECT_EQ(error(10), "Wrong pas");
    EXPECT_EQ(error(), "Data truncation error.");
    EXPECT_EQ(error(), "(none)");
}

TEST_F(Handle, OptionsAndCapabilities) {
    EXPECT_EQ(DBX_SetConnectOption(handle, DbxOptionIsolation, 3), DbxError);
    EXPECT_EQ(error(), "Option value not supported.");
    EXPECT_EQ(DBX_SetConnectOption(handle, DbxOptionIsolation, DbxSerializable), DbxSuccess);
    // Connecting changes the isolation that was set beforehand, so the call succeeds but leaves a
    // message, and the option then reads back as 2.
    on[DbiOpConnect] = [](DbiTransaction& record) { std::strcpy(record.lock, "rc"); };
    EXPECT_EQ(DBX_DriverConnect(handle, nullptr, "DBMS=fake", 0), DbxSuccess);
    EXPECT_EQ(error(), "Option value changed.");
    uint32_t value = 0;
    DBX_GetConnectOption(handle, DbxOptionIsolation, &value);
    EXPECT_EQ(value, 2u);

    EXPECT_EQ(DBX_SetConnectOption(handle, DbxOptionAutoCommit, 1), DbxError);
    EXPECT_EQ(error(), "Driver not capaable.");
    EXPECT_EQ(DBX_FreeConnect(handle), DbxError);
    EXPECT_EQ(error(), "Function sequence error.");

    answer(DbiOpFetchLastSupport, 1);
    EXPECT_EQ(DBX_GetInfo(handle, DbxInfoFetchDirections, &value, 4, nullptr), DbxSuccess);
    EXPECT_EQ(value, 9u);
    char procedures = 0;
    // One byte holds the 'N' but not its terminator, so the answer arrives with a success that
    // carries information.
    EXPECT_EQ(DBX_GetInfo(handle, DbxInfoProcedures, &procedures, 1, nullptr), DbxSuccessWithInfo);
    EXPECT_EQ(procedures, 'N');
}

}  // namespace
