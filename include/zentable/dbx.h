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

/* Each returns a DbxReturnCode. Environments, the window, the completion and the state are not used. */
int16_t ZTAPI DBX_AllocConnect(void* environment, DbxConnection** connection);
int16_t ZTAPI DBX_XAllocConnect(void* environment, DbxConnection** connection);
int16_t ZTAPI DBX_FreeConnect(DbxConnection* connection);

/* The text holds KEYWORD=value items between ';': DBMS, SERVER, UID, PWD, DBPARM, DATABASE, USERID, USERPWD. */
int16_t ZTAPI DBX_DriverConnect(DbxConnection* connection, HWND window, const char* text, uint16_t completion);
int16_t ZTAPI DBX_Disconnect(DbxConnection* connection);

/* Isolation is set before connecting; autocommit, which starts off, only while connected. */
int16_t ZTAPI DBX_GetConnectOption(DbxConnection* connection, uint16_t option, uint32_t* value);
int16_t ZTAPI DBX_SetConnectOption(DbxConnection* connection, uint16_t option, uint32_t value);
int16_t ZTAPI DBX_Transact(void* environment, DbxConnection* connection, uint16_t type);
int16_t ZTAPI DBX_GetInfo(DbxConnection* connection, uint16_t type, void* value, int16_t size, int16_t* length);
int16_t ZTAPI DBX_Error(void* environment, DbxConnection* connection, DbxStatement* statement, char* state,
                        int32_t* nativeCode, char* message, int16_t size, int16_t* length);

ZT_END_C
