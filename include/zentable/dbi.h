/* The database interface layer: the life of a transaction and one wrapper for each common operation.
   An operation reports through the record: test it with DBI_ErrorSQL and read the answer from resultValue. Where a
   wrapper returns an int32_t without further word, that is the interface routine's own value. */
#pragma once

#include <zentable/base.h>
#include <zentable/dbi_catalog.h>
#include <zentable/dbi_driver.h>
#include <zentable/dbi_sql.h>
#include <zentable/dbi_transaction.h>

ZT_BEGIN_C

struct ShDateTime;

/* Each returns a record even after a failure; release that one with DBI_TerminateSQL. */
DbiTransaction* ZTAPI DBI_LogIn(QxstgHeap* heap, const char* dbmsName, const char* serverName, const char* logId,
                                const char* logPass, const char* dbParm);
DbiTransaction* ZTAPI DBI_SetLogIn(QxstgHeap* heap, const char* dbmsName, const char* dbParm, void* environment,
                                   void* connection);
/* A record for questions that need no connection. Only this library's own interface is found. */
DbiTransaction* ZTAPI DBI_DummyConnect(QxstgHeap* heap, uint32_t callerOptions, const char* dbmsName);
int32_t ZTAPI DBI_DialogConnect(intptr_t first, intptr_t second);
/* The buffer needs 13 bytes. */
void ZTAPI DBI_LibraryName(void* unused, char* buffer, const char* dbmsName);

/* A null argument keeps what the record has. */
void ZTAPI DBI_Connect(DbiTransaction* transaction, const char* database, const char* userId, const char* dbPass,
                       const char* lock);
void ZTAPI DBI_SetConnect(DbiTransaction* transaction, const char* database, const char* userId, const char* dbPass,
                          const char* lock);
/* A second transaction beside this one, or null. Test its resultCode, and release it before its parent. */
DbiTransaction* ZTAPI DBI_ZTCursorConnect(DbiTransaction* transaction);
DbiTransaction* ZTAPI DBI_CursorConnect(DbiTransaction* transaction);
/* Both free the record; but while a statement runs asynchronously, DBI_Disconnect only cancels it. */
void ZTAPI DBI_Disconnect(DbiTransaction* transaction);
void ZTAPI DBI_TerminateSQL(DbiTransaction* transaction);

/* 1 unless resultCode is success, no more rows or a warning. */
int32_t ZTAPI DBI_ErrorSQL(const DbiTransaction* transaction);
/* Both send the operation whose code and arguments the caller has stored. */
int32_t ZTAPI DBI_DatabaseInfo(DbiTransaction* transaction);
int32_t ZTAPI DBI_AttrInfo(DbiTransaction* transaction);

enum DbiHandleKind { DbiHandleConnection = 0, DbiHandleEnvironment = 2, DbiHandleTransaction = 100 };
/* The DBMS's own handle: through ODBC the SQLHDBC of the connection or the SQLHENV of its environment (null when not
 * connected), and for DbiHandleTransaction the record itself. */
void* ZTAPI DBI_DBHandle(DbiTransaction* transaction, int16_t kind);
/* Frees the block in argPointer. */
void ZTAPI DBI_FreeMem(DbiTransaction* transaction);

/* Operations without arguments, or whose arguments the caller stores. A host that only reads a table's rows (a
 * lookup table for a code table, say) reads them with a report of its own, hidden, rather than with these fetches:
 * docs/editing.md, "Changing a code table at run time". */
int32_t ZTAPI DBI_StartTran(DbiTransaction* transaction);
int32_t ZTAPI DBI_Commit(DbiTransaction* transaction);
int32_t ZTAPI DBI_RollBack(DbiTransaction* transaction);
int32_t ZTAPI DBI_FetchNext(DbiTransaction* transaction);
int32_t ZTAPI DBI_FetchFirst(DbiTransaction* transaction);
int32_t ZTAPI DBI_FetchPrev(DbiTransaction* transaction);
int32_t ZTAPI DBI_FetchRandom(DbiTransaction* transaction);
int32_t ZTAPI DBI_FetchRelative(DbiTransaction* transaction);
int32_t ZTAPI DBI_FetchLast(DbiTransaction* transaction);
int32_t ZTAPI DBI_RuntimeFetchNext(DbiTransaction* transaction);
int32_t ZTAPI DBI_NimbexFetchNext(DbiTransaction* transaction);
int32_t ZTAPI DBI_Rows(DbiTransaction* transaction);
int32_t ZTAPI DBI_Cancel(DbiTransaction* transaction);
int32_t ZTAPI DBI_DynamicBind(DbiTransaction* transaction);
int32_t ZTAPI DBI_GetNextResultSet(DbiTransaction* transaction);
/* A blob column's bytes. Both take argPointer2 the column's name and argText the rest of a SELECT after its select
 * list, "from TABLE where KEY = VALUE" (the write takes only the text from its "where" on). ReadBlob also takes
 * argNumber2 a QxstgHeap* and argNumber3 a pool, and answers in resultValue a block of that heap: a uint32_t length,
 * then the bytes; null for a null or empty value, and resultCode DbiResultNoMoreRows without a row. WriteBlob also
 * takes argPointer a block of that form (null writes an empty value) and argPointer3 the table's name, and updates
 * the column in the rows that the where clause selects; resultCode DbiResultNoMoreRows when there is none. A report
 * neither reads nor writes blob items through the item calls: a host does it with these, on its own transaction. */
int32_t ZTAPI DBI_ReadBlob(DbiTransaction* transaction);
int32_t ZTAPI DBI_WriteBlob(DbiTransaction* transaction);
int32_t ZTAPI DBI_ProcDescribe(DbiTransaction* transaction);
int32_t ZTAPI DBI_ProcInfo(DbiTransaction* transaction);
int32_t ZTAPI DBI_ProcText(DbiTransaction* transaction);
int32_t ZTAPI DBI_ViewText(DbiTransaction* transaction);
int32_t ZTAPI DBI_ExecPlan(DbiTransaction* transaction);
int32_t ZTAPI DBI_GetTimestamp(DbiTransaction* transaction);
int32_t ZTAPI DBI_SecurityPopup(DbiTransaction* transaction);
int32_t ZTAPI DBI_GetSelectItems(DbiTransaction* transaction);
int32_t ZTAPI DBI_UniqueKey(DbiTransaction* transaction);

/* Runs one statement, as it stands, on the connection, and commits nothing: after DBI_StartTran it is one of that
 * transaction's statements, which DBI_Commit writes and DBI_RollBack takes back with the updates of the reports given
 * this transaction; without DBI_StartTran the connection commits it as it runs. It answers nothing: DBI_ErrorSQL tells
 * of a failure, the record's message gives the reason, and the transaction stays open (docs/database.md, "Writing
 * more rows in the same transaction"). */
void ZTAPI DBI_Step(DbiTransaction* transaction, const char* sql);
/* Starts a transaction, runs one statement and commits it; inside a transaction that the caller started, that commit
 * also ends the caller's, with what it held. 0 done; 1 at the first step that fails, where it stops without a commit,
 * so the caller ends the transaction with DBI_RollBack. */
int32_t ZTAPI DBI_Command_Tran(DbiTransaction* transaction, const char* sql);
int32_t ZTAPI DBI_RuntimeExecute(DbiTransaction* transaction, intptr_t value);

/* `execute` must be 1 for a statement that is to run. */
int32_t ZTAPI DBI_Prepare(DbiTransaction* transaction, const char* sql, int32_t execute);
int32_t ZTAPI DBI_PrepareWithParms(DbiTransaction* transaction, const char* sql, ShList* parameters);
int32_t ZTAPI DBI_ProcPrepare(DbiTransaction* transaction, const char* call, int32_t resultSet);
int32_t ZTAPI DBI_Parse(DbiTransaction* transaction, const char* sql);
/* Returns describeList. `keep` must be 1 before a fetch. */
ShList* ZTAPI DBI_Describe(DbiTransaction* transaction, int32_t keep);
/* Returns 1 without executing when the bind fails. */
int32_t ZTAPI DBI_Execute(DbiTransaction* transaction, int32_t bind);
/* Both describe the statement in argText, whose '?' are replaced by the DBMS's markers. */
void ZTAPI DBI_DescribeInput(DbiTransaction* transaction);
void ZTAPI DBI_DescribeOutput(DbiTransaction* transaction);
int32_t ZTAPI DBI_GetSelectInfo(DbiTransaction* transaction, void* items, intptr_t count);
int32_t ZTAPI DBI_BindSelectBuffer(DbiTransaction* transaction, void* items, intptr_t count);
int32_t ZTAPI DBI_GetIdentityValue(DbiTransaction* transaction, void* buffer, intptr_t length, intptr_t dataType,
                                   const char* table, const char* column, int16_t scale);
/* `arguments` lists DbiRemoteValue. A return value is asked for when buffer and size are both given. Returns 1. */
int32_t ZTAPI DBI_RPC_DoCall(DbiTransaction* transaction, const char* procedure, ShList* arguments, uint32_t resultType,
                             void* resultBuffer, uint32_t resultSize);

/* Values and names in the DBMS's syntax. */
int32_t ZTAPI DBI_DateString(DbiTransaction* transaction, const struct ShDateTime* value);
int32_t ZTAPI DBI_DecimalString(DbiTransaction* transaction, char* text);
int32_t ZTAPI DBI_DoubleString(DbiTransaction* transaction, void* value);
void ZTAPI DBI_NumericFormatString(DbiTransaction* transaction, char* text, uint16_t size, char separator,
                                   int32_t askInterface, int32_t option);
/* The buffer stays empty when the word needs no quotes. It needs 5 bytes more than twice the word's length. */
void ZTAPI DBI_DelimitReservedWord(DbiTransaction* transaction, const char* word, char* buffer);
/* `joins` is one DbiOuterJoin or, in the ANSI style, a list of them. */
int32_t ZTAPI DBI_OuterJoinSyntax(DbiTransaction* transaction, void* joins);

/* The key and the options are records of the DBMS interface; the ODBC interface makes no key syntax and fills no
 * options (they stay zero), and shows no dialog box. */
int32_t ZTAPI DBI_CreatePrimaryKeySyntax(DbiTransaction* transaction, void* key);
void ZTAPI DBI_CreateNoLogPKeySyntax(DbiTransaction* transaction, void* key);
int32_t ZTAPI DBI_CreateForeignKeySyntax(DbiTransaction* transaction, void* key);
int32_t ZTAPI DBI_AlterPrimaryKeySyntax(DbiTransaction* transaction, void* key, intptr_t value);
int32_t ZTAPI DBI_AlterForeignKeySyntax(DbiTransaction* transaction, void* key, intptr_t value);
#define DBI_FOREIGN_KEY_OPTIONS_SIZE 12
int32_t ZTAPI DBI_GetForeignKYOptions(DbiTransaction* transaction, void* options);
void ZTAPI DBI_DialogBox(DbiTransaction* transaction, intptr_t first, intptr_t second);

ZT_END_C
