/* A database connection driven the way an ODBC connection handle is. */
#pragma once

#include <zentable/base.h>
#include <zentable/dbi_transaction.h>

ZT_BEGIN_C

enum DbxReturnCode { DbxSuccess = 0, DbxSuccessWithInfo = 1, DbxNoData = 100, DbxError = -1, DbxInvalidHandle = -2 };

enum DbxOption { DbxOptionAutoCommit = 102, DbxOptionIsolation = 108 };

enum DbxIsolation {
    DbxReadUncommitted = 1,
    DbxReadCommitted = 2,
    DbxRepeatableRead = 4,
    DbxSerializable = 8,
    DbxVersioning = 16
};

enum DbxTransactType { DbxCommit = 0, DbxRollBack = 1 };
enum DbxInfoType { DbxInfoFetchDirections = 8, DbxInfoProcedures = 21 };
enum DbxFetchDirections { DbxFetchNext = 1, DbxFetchFirst = 2, DbxFetchPrevious = 4, DbxFetchLast = 8 };

#pragma pack(push, 1)

typedef struct DbxConnection {
    DbiTransaction* transaction; /* null when not connected */
    uint8_t reserved1[4];
    QxstgHeap* heap;
    uint8_t reserved2[4];
    char* dbParm;
    uint8_t reserved3[4];
    uint32_t isolation; /* DbxIsolation, or 0 */
    int32_t errorCode;
    uint32_t autoCommit;
    uint8_t reserved4[4];
    uint32_t canAutoCommit;
    char message[DBI_MESSAGE_SIZE];
} DbxConnection;
ZT_ASSERT_SIZE32(DbxConnection, 299);
ZT_ASSERT_OFFSET32(DbxConnection, heap, 8);
ZT_ASSERT_OFFSET32(DbxConnection, dbParm, 16);
ZT_ASSERT_OFFSET32(DbxConnection, isolation, 24);
ZT_ASSERT_OFFSET32(DbxConnection, errorCode, 28);
ZT_ASSERT_OFFSET32(DbxConnection, autoCommit, 32);
ZT_ASSERT_OFFSET32(DbxConnection, canAutoCommit, 40);
ZT_ASSERT_OFFSET32(DbxConnection, message, 44);

/* The start of the host's statement record. */
typedef struct DbxStatement {
    uint8_t opaque1[28];
    int32_t errorCode;
    uint8_t opaque2[4];
    char message[DBI_MESSAGE_SIZE];
} DbxStatement;
ZT_ASSERT_OFFSET(DbxStatement, errorCode, 28);
ZT_ASSERT_OFFSET(DbxStatement, message, 36);

#pragma pack(pop)

/* Each returns a DbxReturnCode: DbxInvalidHandle for a null connection, DbxError when refused, with the reason in
 * errorCode and message (DBX_Error reads them). Environments, the window, the completion and the state are not used.
 * Allocating answers DbxError when no handle could be made (or connection is null); the handle starts disconnected,
 * with autocommit off and no isolation. Freeing a connected handle answers DbxError, "Function sequence error.". */
int16_t ZTAPI DBX_AllocConnect(void* environment, DbxConnection** connection);
int16_t ZTAPI DBX_XAllocConnect(void* environment, DbxConnection** connection);
int16_t ZTAPI DBX_FreeConnect(DbxConnection* connection);

/* The text holds KEYWORD=value items between ';': DBMS, SERVER, UID, PWD, DBPARM, DATABASE, USERID, USERPWD
 * (DBPARM's value may hold ';' inside single quotes). A connected handle answers DbxError, "Connection in use.";
 * a failed log-in or connect answers DbxError with the DBMS's message. On success a transaction is begun unless
 * autocommit is on; when the DBMS grants another isolation than the one asked for, the call still answers DbxSuccess,
 * isolation holds the one granted and DBX_Error tells "Option value changed.". */
int16_t ZTAPI DBX_DriverConnect(DbxConnection* connection, HWND window, const char* text, uint16_t completion);
/* Ends the connection, if any, and clears the record but its heap; answers DbxSuccess. */
int16_t ZTAPI DBX_Disconnect(DbxConnection* connection);

/* Only DbxOptionIsolation and DbxOptionAutoCommit; another answers DbxError, "Option not supported.".
 * Isolation is set before connecting ("Option must be set before connecting to database." after), to a DbxIsolation
 * value. Autocommit, which starts off, is set to 0 or 1 only while connected; setting it while not connected does
 * nothing and answers what the last call left. Turning it on commits the open transaction, and answers DbxError,
 * "Driver not capaable.", where the driver cannot; turning it off begins a transaction. Any other value answers
 * "Option value not supported.". */
int16_t ZTAPI DBX_GetConnectOption(DbxConnection* connection, uint16_t option, uint32_t* value);
int16_t ZTAPI DBX_SetConnectOption(DbxConnection* connection, uint16_t option, uint32_t value);
/* Commits or rolls back, then begins the next transaction unless autocommit is on. Not connected: DbxError,
 * "Connection not in use.". */
int16_t ZTAPI DBX_Transact(void* environment, DbxConnection* connection, uint16_t type);
/* DbxInfoFetchDirections writes a uint32_t of DbxFetchDirections (next always) and sets length to 4;
 * DbxInfoProcedures writes "Y" or "N" and its terminator and sets length to 1: with size under 2 it writes what fits
 * and answers DbxSuccessWithInfo, "Data truncation error.". Another type answers "Option value not supported.". */
int16_t ZTAPI DBX_GetInfo(DbxConnection* connection, uint16_t type, void* value, int16_t size, int16_t* length);
/* The last error of the statement, when one is given, or else of the connection: DbxNoData when there is none.
 * Writes its code to nativeCode (999 for a refusal of this layer, or the DBMS interface's result code) and as much of
 * its message as fits in size bytes with a terminator; length is the bytes copied. Then the connection's error is
 * cleared (a statement's is not), so the next call answers DbxNoData; a message that did not fit answers
 * DbxSuccessWithInfo and leaves "Data truncation error." as the connection's error. The state is not written. */
int16_t ZTAPI DBX_Error(void* environment, DbxConnection* connection, DbxStatement* statement, char* state,
                        int32_t* nativeCode, char* message, int16_t size, int16_t* length);

ZT_END_C
