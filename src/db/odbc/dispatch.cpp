// The interface routine: which operation may run when, and what answers it.
#include "db/odbc/attributes.h"
#include "db/odbc/blobs.h"
#include "db/odbc/capabilities.h"
#include "db/odbc/catalog.h"
#include "db/odbc/environment.h"
#include "db/odbc/errors.h"
#include "db/odbc/execution.h"
#include "db/odbc/literals.h"
#include "db/odbc/login.h"
#include "db/odbc/names.h"
#include "db/odbc/options.h"
#include "db/odbc/outer_joins.h"
#include "db/odbc/parameters.h"
#include "db/odbc/procedures.h"
#include "db/odbc/results.h"
#include "db/odbc/settings.h"
#include "db/odbc/statement.h"
#include "db/odbc/templates.h"

#include <zentable/odbc.h>

namespace db {
namespace {

using Handler = void (*)(DbiTransaction&);
using Connection = OdbcConnection;

// Calls a function, or reads a member, and makes what it gives the answer.
template <auto action, class Subject>
void answerWith(DbiTransaction& transaction, Subject& subject) {
    using Answer = std::invoke_result_t<decltype(action), Subject&>;
    // A void action leaves resultValue alone, so whatever it stored there itself, such as a list,
    // is the answer; if it stored nothing, the 0 set by dispatch stays. A bool becomes 1 or 0.
    // Pointers need their own branch because static_cast cannot turn one into a number.
    if constexpr (std::is_void_v<Answer>)
        std::invoke(action, subject);
    else if constexpr (std::is_pointer_v<Answer>)
        transaction.resultValue.number = reinterpret_cast<intptr_t>(std::invoke(action, subject));
    else
        transaction.resultValue.number = static_cast<intptr_t>(std::invoke(action, subject));
}

// The three ways in which an operation depends on a connection.
template <auto action>
void always(DbiTransaction& transaction) {
    // The action receives the record itself and so also runs before any log-in; it must look for a
    // connection on its own if it wants one.
    answerWith<action>(transaction, transaction);
}

template <auto action>
void connected(DbiTransaction& transaction) {
    // The action takes a reference and needs no null test of its own, since requireConnection
    // comes first.
    answerWith<action>(transaction, requireConnection(transaction));
}

template <auto action>
void ifConnected(DbiTransaction& transaction) {
    // Without a connection the action is skipped and no error is set, so the caller reads the 0
    // and the success that dispatch put in the record beforehand.
    if (Connection* connection = connectionOf(transaction)) answerWith<action>(transaction, *connection);
}

// Answers a constant without looking for a connection.
template <intptr_t answer>
void fixed(DbiTransaction& transaction) {
    transaction.resultValue.number = answer;
}

// Carries a string literal as a template argument, which a plain const char* to a literal cannot
// do. The array has to stay public for the type to be allowed there. The size counts the closing
// zero, so "AddColumn" gives Key<10>.
template <size_t size>
struct Key {
    // The closing zero is copied too, which lets text be passed on as a C string.
    constexpr Key(const char (&name)[size]) { std::ranges::copy(name, text); }
    char text[size];
};

// Answers 1 when the named template has text and that text contains the part. With the part
// "&Clustered", a template reading "create &Clustered index" answers 1 and one reading "create
// index" answers 0.
template <Key name, Key part = "">
bool templateExists(Connection& connection) {
    const std::string text = odbcGetSyntax(connection, name.text).text;
    return !text.empty() && text.find(part.text) != std::string::npos;
}

// The reverse question, for the operations in which 1 means that the DBMS cannot do something.
template <Key name>
bool templateMissing(Connection& connection) {
    return !hasTemplate(connection, name.text);
}

// Looks the setting up at each call; switchedOnOnce is the variant that works with a member of the
// connection.
template <Key key>
bool switchedOn(Connection& connection) {
    return settingIsOn(connection, key.text);
}

// The member pointer names the field of the connection that goes with the key, so one function
// serves several settings. The lambda delays the lookup until once asks for it.
template <Key key, auto answer>
bool switchedOnOnce(Connection& connection) {
    return once(connection.*answer, [&] { return switchedOn<key>(connection); });
}

template <Key key, SQLSMALLINT sqlType>
bool unsearchable(Connection& connection) {
    return isUnsearchable(connection, key.text, sqlType);
}

// Turns a yes-or-no test into the bind mode that callers expect: question marks if the test holds,
// otherwise values written into the statement as literals.
template <auto binds>
DbiBindMode bindMode(Connection& connection) {
    return binds(connection) ? DbiBindQuestionMarks : DbiBindLiterals;
}

// The kind is a template argument because a handler receives nothing but the record; commit and
// rollback thus become two handlers from one body.
template <SQLUSMALLINT kind>
void transact(Connection& connection) {
    odbcTransact(connection, kind);
}

// The SQL comes from the record's argText, so the caller must have filled that in before any of
// the preparing operations.
template <Preparation preparation>
void prepare(Connection& connection) {
    odbcPrepare(connection, connection.transaction.argText.text, preparation);
}

// A number other than 0 in argNumber allows the statement to run during preparation.
// executePending later has to tell whether that happened, or the statement would run twice.
void prepareQuery(Connection& connection) {
    if (connection.transaction.argNumber.number) return prepare<Preparation::CachedOrRunAtOnce>(connection);
    prepare<Preparation::Cached>(connection);
}

// Replaces the connection's input parameters by the caller's list. The old ones go first, then the
// statement is prepared, and only then is the new list bound, since it belongs to the new
// statement.
void prepareWithParameters(Connection& connection) {
    ShList* parameters = connection.transaction.argPointer.list;
    // The caller may pass the very list that the connection still holds. It is detached here so
    // that releaseInputParms does not find it, because the bind below still needs it.
    if (connection.inputParms == parameters) connection.inputParms = nullptr;
    releaseInputParms(connection);
    prepare<Preparation::Cached>(connection);
    odbcBindInputParms(connection, parameters, true);
}

// Binds a list without preparing anything, for callers that prepare, bind and execute in separate
// operations.
void bindInput(Connection& connection) {
    odbcBindInputParms(connection, connection.transaction.argPointer.list, false);
}

void executeStep(Connection& connection) { odbcExecute(connection, false); }

void executeBound(Connection& connection) { odbcExecute(connection, true); }

// Any other statement ran when it was prepared.
void executePending(Connection& connection) {
    // A cache entry or waiting parameters mean that the statement has been prepared but not run.
    // In the other case nothing happens and the result stays a success.
    if (connection.statement.cacheEntry || connection.statement.parametersPending) odbcExecute(connection, true);
}

// A statement taken from the cache, or one with parameters waiting, is already prepared and is
// executed as it stands. Sending argText in that case would run the text without its bound values,
// so this test comes before the direct execution.
void executeImmediate(Connection& connection) {
    if (connection.statement.fromCache || connection.statement.parametersPending) return odbcExecute(connection, true);
    odbcExecDirect(connection, connection.transaction.argText.text);
}

// Cancels the statement and settles which operations admit lets through next.
void cancel(DbiTransaction& transaction) {
    // Read before the cancel, because the new state depends on what was going on when the request
    // came.
    const bool running = transaction.asyncState == DbiAsyncRunning;
    // A failure is caught here and not in dispatch, so that the state below is set in either case.
    // The record keeps the failure's result.
    const bool cancelled = attempt([&] { odbcCancel(requireConnection(transaction)); });
    // Only a running statement that was really cancelled becomes DbiAsyncCancelled, a state in
    // which admit turns away nearly everything. A cancel during a retrieve, or one that failed,
    // goes back to idle.
    transaction.asyncState = running && cancelled ? DbiAsyncCancelled : DbiAsyncIdle;
}

// Reports on the operation before this one: dispatch has cleared the result by now but not
// sqlCode, which is written after the handler. "No data" passes as well as success. After a pass
// dispatch sets sqlCode to success, so an earlier "no data" is gone.
void checkSqlCode(DbiTransaction& transaction) {
    if (transaction.sqlCode == DbiSqlCodeError) refuseWith(transaction, "");
    transaction.resultValue.number = 1;
}

// The handle goes back through argPointer, not resultValue. A request for the environment gives
// null when there is no connection; any other number gives the connection value of the record.
void giveHandle(DbiTransaction& transaction) {
    const Connection* connection = connectionOf(transaction);
    const SQLHENV environment = connection ? connection->environment : nullptr;
    transaction.argPointer.pointer =
        transaction.argNumber.number == DbiHandleEnvironment ? environment : transaction.connectionValue.pointer;
}

// The array is static because the caller receives its address as a number and reads it after the
// return.
const char* const* fromErrorWords(DbiTransaction&) {
    static constexpr const char* words[] = {"{", ""};
    return words;
}

// Runs with or without a connection. The interface record is tested first, and when it is null the
// answer is 1 before the connection is touched.
bool omitsProcedureOwner(DbiTransaction& transaction) {
    return !transaction.interfaceRecord || !usesProcedureOwner(*connectionOf(transaction));
}

// A block of 1 means row by row, so a setting of 1 answers 0 while 100 answers 1. Any number but 1
// counts as blocks, 0 included.
bool insertsInBlocks(Connection& connection) {
    return once(connection.insertBlock, [&] { return odbcGetSettingInt(connection, "InsertBlock"); }) != 1;
}

// Hands the caller's own list back as the answer, with nothing added or removed.
ShList* sameTableList(DbiTransaction& transaction) { return transaction.argPointer.list; }
// Still needs a connection, through connected, but does no work; being void, it leaves the answer
// at 0.
void nothingMore(Connection&) {}
bool sharesWithCursors(Connection& connection) { return !cursorsNeedOwnConnection(connection); }
bool commitsManually(Connection& connection) { return !connection.autoCommits; }
// The ODBC levels rise from minimum (0) over core (1) to extended (2), so the last two answer 1.
bool knowsCoreSql(Connection& connection) { return connection.sqlConformance > SQL_OSC_MINIMUM; }
bool hasNumericFormat(Connection& connection) { return !connection.numericFormat.empty(); }
bool hasOuterJoins(Connection& connection) { return odbcOuterJoinStyle(connection) != noOuterJoins; }
// Answers two operations in the table below. It is narrower than hasOuterJoins, which accepts any
// style other than noOuterJoins.
bool joinsByEscape(Connection& connection) { return odbcOuterJoinStyle(connection) == outerJoinEscape; }
// The connection's type list must exist by now, as the pointer is followed without a test.
size_t typeCount(Connection& connection) { return connection.types->size(); }

// One row of the table below: an operation code and the function that answers it. The handler is a
// plain function pointer, hence the templates above that bake their settings into the function.
struct Operation {
    uint32_t code;
    Handler handler;
};

// Every other code does nothing and answers 0. Bare numbers are questions that only hosts ask.
constexpr Operation operations[] = {
    {DbiOpLogIn, odbcLogin},
    {DbiOpDialogLogIn, odbcDialogLogIn},
    {DbiOpDisconnect, connected<odbcDisconnect>},
    {DbiOpTerminateSQL, ifConnected<odbcTerminate>},
    {DbiOpCursorShare, fixed<1>},
    {DbiOpCursorAttach, odbcCursorAttach},
    {DbiOpZTCursorConnect, fixed<1>},
    {DbiOpZTCursorShare, connected<sharesWithCursors>},
    {DbiOpNewDBParm, connected<odbcNewDBParm>},
    {DbiOpDBHandle, giveHandle},
    {DbiOpUserName, odbcUserName},
    {DbiOpDataSources, odbcDataSources},
    {DbiOpConfigureDataSource, odbcConfigDataSource},
    {DbiOpDriverConnectSupport, fixed<1>},

    {DbiOpStartTran, connected<odbcStartTran>},
    {DbiOpCommit, connected<transact<SQL_COMMIT>>},
    {DbiOpRollBack, connected<transact<SQL_ROLLBACK>>},
    {DbiOpManualCommit, connected<commitsManually>},

    {DbiOpStepPrepare, connected<prepare<Preparation::Uncached>>},
    {DbiOpStepExecute, connected<executeStep>},
    {DbiOpPrepare, connected<prepareQuery>},
    {DbiOpPrepareWithParms, connected<prepareWithParameters>},
    {DbiOpParse, connected<odbcParse>},
    {DbiOpDescribe, connected<odbcDescribe>},
    {DbiOpDynamicBind, connected<odbcBindColumns>},
    {DbiOpExecute, ifConnected<executePending>},
    {DbiOpExecuteImmediate, connected<executeImmediate>},
    {DbiOpRuntimeExecute, connected<executeImmediate>},
    {DbiOpFetchNext, connected<odbcFetchNext>},
    {DbiOpRuntimeFetchNext, connected<nothingMore>},
    {DbiOpRows, connected<odbcRowCount>},
    {DbiOpCancel, cancel},
    {DbiOpGetNextResultSet, connected<odbcMoreResults>},
    {DbiOpCheckSqlCode, checkSqlCode},
    {DbiOpGetSelectItems, connected<odbcNumResultCols>},
    {DbiOpGetSelectInfo, connected<odbcSelectInfo>},
    {DbiOpDescribeOption, ifConnected<&Connection::bindsStatically>},
    {DbiOpReadBlob, connected<odbcReadBlob>},
    {DbiOpWriteBlob, connected<odbcWriteBlob>},
    {DbiOpGetIdentityValue, ifConnected<odbcIdentityValue>},
    {DbiOpSQLCacheDiscardEntry, odbcDiscardCacheEntry},

    {DbiOpBindSelectSupport, ifConnected<bindMode<bindsSelect>>},
    {DbiOpBindUpdateSupport, ifConnected<bindMode<bindsUpdate>>},
    {DbiOpBindProcedureSupport, ifConnected<bindMode<bindsArguments>>},
    {DbiOpPrepareBound, connected<prepare<Preparation::Cached>>},
    {DbiOpBindInput, connected<bindInput>},
    {DbiOpExecuteBound, connected<executeBound>},
    {DbiOpReleaseInput, ifConnected<releaseBindings>},
    {DbiOpInsertBlockSupport, ifConnected<insertsInBlocks>},

    {DbiOpProcDescribe, connected<odbcProcDescribe>},
    {DbiOpProcPrepare, connected<odbcProcPrepare>},
    {DbiOpProcedureSupport, always<odbcProcedureSupport>},
    {DbiOpRPCDoCall, connected<odbcRemoteCall>},
    {DbiOpProcedureCapabilities, ifConnected<odbcProcedureCapabilities>},
    {DbiOpOmitProcedureOwner, always<omitsProcedureOwner>},

    {DbiOpDatabaseLoad, connected<odbcDatabaseLoad>},
    {DbiOpTableLoad, connected<odbcTableList>},
    {DbiOpTableColumns, connected<odbcTableColumns>},
    {DbiOpTableIndexes, connected<odbcTableIndexes>},
    {DbiOpTableKeyCheck, connected<odbcTableKeyCheck>},
    {DbiOpPrimaryKey, connected<odbcPrimaryKey>},
    {DbiOpUniqueKey, connected<odbcUniqueKey>},
    {DbiOpIsSystemTable, always<odbcIsSystemTable>},
    {DbiOpIsCatalogColumn, always<odbcIsCatalogColumn>},
    {DbiOpColumnExtraTables, connected<odbcColumnExists>},
    {DbiOpSystemDatabaseLoad, always<sameTableList>},
    {DbiOpCatalogNameCase, connected<odbcCatalogNameCase>},

    {DbiOpFormatHash, connected<odbcFormatHash>},
    {DbiOpValidHash, connected<odbcValidHash>},
    {DbiOpEditStyleHash, connected<odbcEditStyleHash>},
    {DbiOpTableId, connected<odbcTableId>},
    {DbiOpTableExtra, connected<odbcTableExtra>},
    {DbiOpColumnExtra, connected<odbcColumnExtra>},
    {DbiOpColumnExtraAll, fixed<1>},
    {DbiOpColumnExtraList, connected<odbcColumnExtraList>},
    {DbiOpCatalogOwner, connected<odbcCatalogOwner>},
    {DbiOpCatalogTableSyntax, always<odbcCatalogTableSyntax>},
    {DbiOpEditUpdate, always<odbcEditUpdate>},
    {DbiOpEditStyleDelete, connected<odbcEditStyleDelete>},
    {DbiOpMaxTableNameLength, connected<&Connection::maxTableNameLength>},
    {DbiOpMaxOwnerLength, connected<&Connection::maxOwnerLength>},

    {DbiOpTypeListSelect, connected<odbcTypeListSelect>},
    {DbiOpTypeListGet, connected<odbcTypeListGet>},
    {DbiOpTypeListFill, connected<odbcTypeListFill>},
    {DbiOpTypeTakesLength, connected<odbcTypeTakesLength>},
    {DbiOpTypeCount, connected<typeCount>},
    {DbiOpTypeForDataType, connected<odbcTypeForDataType>},
    {DbiOpDateTimeSearchable, ifConnected<unsearchable<"QXDateTimeInvalidInSearch", SQL_TIMESTAMP>>},
    {DbiOpTimeSearchable, ifConnected<unsearchable<"QXTimeInvalidInSearch", SQL_TIME>>},
    {DbiOpDateString, connected<odbcDateLiteral>},
    {DbiOpNumericFormatSupport, ifConnected<hasNumericFormat>},
    {DbiOpNumericFormatString, ifConnected<odbcNumericFormatText>},
    {DbiOpTimestampQuote, connected<switchedOnOnce<"SQLSrvrTSQuote", &Connection::quotesTimestamp>>},
    {DbiOpTimestampDelimit, connected<switchedOnOnce<"SQLSrvrTSDelimit", &Connection::delimitsTimestamp>>},

    {DbiOpCheckIdentifier, odbcIdentifierCheck},
    {DbiOpDelimitReservedWord, connected<odbcDelimitWord>},
    {DbiOpFromErrorWords, always<fromErrorWords>},
    {DbiOpParseFrom, odbcScanFromTables},
    {DbiOpParseOuterJoins, odbcScanFromJoins},
    {DbiOpOuterJoinSyntax, connected<odbcOuterJoinText>},
    {DbiOpOuterJoinSupport, connected<hasOuterJoins>},
    {DbiOpOuterJoinInFrom, connected<joinsByEscape>},
    {DbiOpAnsiOuterJoin, connected<joinsByEscape>},
    {DbiOpSyntaxQualifiers, ifConnected<&Connection::syntaxQualifiers>},
    {DbiOpCoreSqlSupport, connected<knowsCoreSql>},
    {DbiOpShowPlanSupport, connected<templateExists<"ShowPlanSyntax">>},

    {DbiOpClusteredIndexSupport, connected<templateExists<"CreateIndex", "&Clustered">>},
    {DbiOpDescendingIndexSupport, connected<templateExists<"ColumnIndex", "&Descending">>},
    {DbiOpModifyColumnSupport, connected<templateExists<"ModifyColumn">>},
    {DbiOpAlterColumnSupport, connected<templateExists<"ModifyColumn">>},
    {DbiOpRenameTableSupport, connected<templateExists<"RenameTable">>},
    {DbiOpRenameColumnSupport, connected<templateExists<"RenameColumn">>},
    {DbiOpDeleteColumnSupport, connected<templateExists<"DeleteColumn">>},
    {DbiOpNoAddColumn, connected<templateMissing<"AddColumn">>},
    {DbiOpCreatePrimaryKeySupport, connected<templateExists<"CreatePrimaryKey">>},
    {DbiOpCreateForeignKeySupport, connected<templateExists<"CreateForeignKey">>},
    {DbiOpAlterPrimaryKeySupport, connected<templateExists<"AlterPrimaryKey">>},
    {DbiOpAlterForeignKeySupport, connected<templateExists<"AlterForeignKey">>},
    {DbiOpPrimaryKeyNameSupport, connected<switchedOn<"QXPrimaryKeyName">>},
    {DbiOpNoDropPrimaryKey, connected<templateMissing<"DropPrimaryKey">>},
    {DbiOpNoDropForeignKey, connected<templateMissing<"DropForeignKey">>},
    {DbiOpDefaultCreateSupport, connected<switchedOn<"QXDefaultCreate">>},
    {DbiOpDefaultAlterSupport, connected<switchedOn<"QXDefaultAlter">>},
    {DbiOpDefaultExpressionSupport, connected<switchedOn<"QXDefaultExpressions">>},
    {DbiOpDefaultValues, ifConnected<odbcDefaultValues>},

    {77, fixed<1>},
    {78, fixed<1>},
    {103, fixed<1>},
    {105, fixed<1>},
    {115, fixed<1>},
    {119, fixed<40>},
    {126, fixed<254>},
    {135, fixed<1>},
    {192, fixed<1>},
    {193, fixed<1>},
};

// Spreads the rows over an array indexed by code, at compile time, so that finding a handler is a
// single lookup. The array ends at the highest code listed: with 200 as the highest it has 201
// places. Codes without a row stay null, which dispatch tests. If two rows had the same code, the
// later one would win without a word from the compiler.
constexpr auto handlers = [] {
    std::array<Handler, std::ranges::max(operations, {}, &Operation::code).code + 1> table{};
    for (const Operation& operation : operations) table[operation.code] = operation.handler;
    return table;
}();

// Host code runs during a retrieve and during an asynchronous statement, and must not disturb either.
bool admit(DbiTransaction& transaction, uint32_t code) {
    // Three cases remain after the idle one: cancelled, running, and a retrieve in progress. The
    // tests below depend on this order.
    const uint32_t state = transaction.asyncState;
    if (state == DbiAsyncIdle || code == DbiOpSQLCacheDiscardEntry) return true;
    // Turned away without a message: the record keeps the cleared result, so the caller sees no
    // error. This stands before the test for DbiOpCancel, so a second cancel does nothing either.
    if (state == DbiAsyncCancelled) return false;
    if (code == DbiOpCancel) return true;
    const bool running = state == DbiAsyncRunning;
    // During a retrieve the statement's own next steps, fetching and ending it, must pass, or the
    // retrieve could never go on or finish.
    if (!running && (code == DbiOpFetchNext || code == DbiOpRuntimeFetchNext || code == DbiOpTerminateSQL)) return true;
    setResult(transaction, DbiResultRefused, support::loadString(running ? IDS_ODBC_RUNNING : IDS_ODBC_FETCHING));
    return false;
}

// Folds the many result codes into three. Everything that is neither success nor one of the two
// ends of data counts as an error, including any number a driver gives for its own messages.
DbiSqlCode sqlCodeOf(int32_t resultCode) {
    if (resultCode == DbiResultSuccess) return DbiSqlCodeSuccess;
    const bool noData = resultCode == DbiResultNoMoreRows || resultCode == DbiResultNoMoreResultSets;
    return noData ? DbiSqlCodeNoData : DbiSqlCodeError;
}

// Takes one request through its stages: clear the old result, ask admit, run the handler, then
// derive sqlCode from the result. Handlers report by writing into the record, and may leave at any
// depth by throwing OdbcFailure.
void dispatch(DbiTransaction& transaction) {
    const uint32_t code = transaction.opCode;
    // These two clean up after a statement, whose result the caller has yet to read.
    if (code != DbiOpReleaseInput && code != DbiOpSQLCacheDiscardEntry) {
        // Handlers rely on this: one that sets nothing thereby reports success and the answer 0.
        clearResult(transaction);
        transaction.resultValue = {};
    }
    // A refused request returns before sqlCode is written, so the statement it would have
    // disturbed keeps its own code.
    if (!admit(transaction, code)) return;
    try {
        // The bound is tested before the lookup, since a host may send any number; codes past the
        // end are treated like those without a handler.
        if (code < handlers.size() && handlers[code]) handlers[code](transaction);
    } catch (const OdbcFailure&) {
        // The record says what went wrong.
    } catch (const std::exception& error) {
        // Failures from the standard library, such as running out of memory, become an ordinary
        // refusal with the exception's text, so that they do not reach the host as exceptions.
        setResult(transaction, DbiResultRefused, error.what());
    }
    // Viewing the text leaves sqlCode alone, so a DbiOpCheckSqlCode after it still judges the
    // operation before.
    if (code != DbiOpViewText) transaction.sqlCode = sqlCodeOf(transaction.resultCode);
}

}  // namespace
}  // namespace db

// The return value is 0 whatever happens; the outcome is in the record. A null record is ignored.
int32_t ZTAPI QX_ODBC_Rout(DbiTransaction* transaction) {
    if (transaction) db::dispatch(*transaction);
    return 0;
}
