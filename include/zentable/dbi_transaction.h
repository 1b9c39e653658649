/* The transaction record, which carries every request to a DBMS interface and its answer, and the records of result
   columns and bound parameters that travel in it. */
#pragma once

#include <zentable/base.h>
#include <zentable/containers.h>
#include <zentable/dbi_codes.h>
#include <zentable/storage.h>

#define DBI_MESSAGE_SIZE 255
#define DBI_NAME_SIZE 129

#pragma pack(push, 1)

/* An argument or answer whose type depends on the operation. Every member fills the whole slot. */
typedef union DbiSlot {
    intptr_t number;
    void* pointer;
    const char* text;
    char* buffer;
    ShList* list;
    ShHash* hash;
#ifdef __cplusplus
    template <class Record>
    Record* as() const {
        return static_cast<Record*>(pointer);
    }
#endif
} DbiSlot;

ZT_BEGIN_C

typedef struct DbiTransaction DbiTransaction;
typedef struct DbiSqlCache DbiSqlCache;
typedef struct DbiCatalogTable DbiCatalogTable;
typedef struct DbiCursorRecord DbiCursorRecord;

/* A DBMS interface routine. It clears message, resultCode and resultValue, carries out opCode and stores the outcome.
 */
typedef int32_t(ZTAPI* DbiEntryRoutine)(DbiTransaction* transaction);

enum DbiAsyncState { DbiAsyncIdle = 0, DbiAsyncRunning = 1, DbiAsyncCancelled = 2, DbiAsyncFetching = 3 };

enum DbiConnectFlags {
    DbiConnectPrompt = 0x04,   /* the log-in asked for a dialog */
    DbiConnectNoQuotes = 0x08, /* the DBMS has no identifier quote character */
    DbiConnectExternal = 0x20  /* the caller supplied an open connection */
};

enum DbiCatalogFlags { DbiCatalogReadOnly = 0x01, DbiCatalogNoExtendedAttributes = 0x02 };

enum DbiDescribeFlags {
    DbiDescribeCatalogNames = 0x01, /* describe labels and type names, and keep the catalog's column names */
    DbiDescribeNoLineLayout = 0x04,
    DbiDescribeUserTablesCached = 0x08,
    DbiDescribeSystemTablesCached = 0x10
};

/* Texts and lists live in `heap` and belong to the record unless said otherwise. */
struct DbiTransaction {
    char message[DBI_MESSAGE_SIZE]; /* first, so that the record can stand for its message */
    uint32_t opCode;                /* DbiOpCode */
    int32_t resultCode;             /* DbiResultCode */
    DbiSlot connectionValue;
    DbiSlot resultValue;
    DbiEntryRoutine entryRoutine;
    HMODULE module;
    char dbmsName[128];
    char* logId;
    char* serverName;
    char* logPass;
    DbiSlot argText;
    char* database;
    char* dbPass;
    char* userId;
    char* lock;
    char* dbParm;
    DbiSlot argNumber;
    DbiSlot argPointer;
    DbiSlot argPointer2;
    DbiSlot argPointer3;
    DbiSlot argNumber2;
    DbiSlot argNumber3;
    ShList* describeList; /* of DbiColumnDesc */
    DbiSlot selectArg1;
    DbiSlot selectArg2;
    DbiSlot runtimeArg;
    const char* tableOwner; /* an argument: not owned */
    ShHash* formatHash;     /* of DbiDictionaryEntry, like the next two */
    ShHash* validationHash;
    ShHash* editStyleHash;
    int32_t sqlCode; /* DbiSqlCode */
    QxstgHeap* heap;
    void* interfaceRecord; /* freed as a plain block with the record */
    ShList* syntaxList;    /* of DbiSyntaxLine */
    uint8_t reserved1[4];
    /* The library's own, for a host to leave alone: a retrieve sets asyncRetrieve from its yield flag and clears it
     * when it ends, so a host's value changes nothing, and the interface keeps asyncState (DbiAsyncIdle while no
     * statement runs). A host stops a retrieve with ztDBCancel (docs/retrieve.md, "A Cancel button"). */
    uint32_t asyncRetrieve;
    uint32_t asyncState; /* DbiAsyncState */
    uint8_t reserved2[4];
    uint8_t connectFlags; /* DbiConnectFlags */
    const char* infoText; /* not owned */
    char* dataSourceName;
    uint8_t catalogFlags; /* DbiCatalogFlags */
    uint32_t callerOptions;
    uint32_t pool; /* where the interface keeps what it allocates for this transaction */
    DbiSqlCache* sqlCache;
    DbiTransaction* parent; /* of a cursor transaction, which must be released first */
    uint8_t reserved3[4];
    uint8_t describeFlags;   /* DbiDescribeFlags */
    char aliasQuote;         /* 0 means '"' */
    uint32_t tableCacheLife; /* seconds; 0 switches the table-list cache off */
    uint32_t tableCacheTime; /* seconds of system up-time */
    char* tableCacheFile;    /* allocated in `heap` by the host */
    DbiCursorRecord* cursorRecord;
    uint8_t reserved4[14];
    /* The connection option DecimalSeparator=',' makes it ','; else 0. With ',' a decimal that the driver hands over as
     * text reads its comma as the point ("12,5" is 12.5; with 0 the comma is dropped: 125). It changes nothing in the
     * SQL written, where a number always has a point whatever the user's settings. */
    char decimalSeparator;
    char* quotedText;
    uint8_t reserved5[2];
};
ZT_ASSERT_SIZE32(DbiTransaction, 600);
ZT_ASSERT_OFFSET32(DbiTransaction, opCode, 255);
ZT_ASSERT_OFFSET32(DbiTransaction, connectionValue, 263);
ZT_ASSERT_OFFSET32(DbiTransaction, resultValue, 267);
ZT_ASSERT_OFFSET32(DbiTransaction, entryRoutine, 271);
ZT_ASSERT_OFFSET32(DbiTransaction, module, 275);
ZT_ASSERT_OFFSET32(DbiTransaction, dbmsName, 279);
ZT_ASSERT_OFFSET32(DbiTransaction, logId, 407);
ZT_ASSERT_OFFSET32(DbiTransaction, argText, 419);
ZT_ASSERT_OFFSET32(DbiTransaction, dbParm, 439);
ZT_ASSERT_OFFSET32(DbiTransaction, argNumber, 443);
ZT_ASSERT_OFFSET32(DbiTransaction, argPointer, 447);
ZT_ASSERT_OFFSET32(DbiTransaction, argPointer2, 451);
ZT_ASSERT_OFFSET32(DbiTransaction, argPointer3, 455);
ZT_ASSERT_OFFSET32(DbiTransaction, argNumber2, 459);
ZT_ASSERT_OFFSET32(DbiTransaction, argNumber3, 463);
ZT_ASSERT_OFFSET32(DbiTransaction, describeList, 467);
ZT_ASSERT_OFFSET32(DbiTransaction, selectArg1, 471);
ZT_ASSERT_OFFSET32(DbiTransaction, selectArg2, 475);
ZT_ASSERT_OFFSET32(DbiTransaction, runtimeArg, 479);
ZT_ASSERT_OFFSET32(DbiTransaction, tableOwner, 483);
ZT_ASSERT_OFFSET32(DbiTransaction, formatHash, 487);
ZT_ASSERT_OFFSET32(DbiTransaction, editStyleHash, 495);
ZT_ASSERT_OFFSET32(DbiTransaction, sqlCode, 499);
ZT_ASSERT_OFFSET32(DbiTransaction, heap, 503);
ZT_ASSERT_OFFSET32(DbiTransaction, interfaceRecord, 507);
ZT_ASSERT_OFFSET32(DbiTransaction, syntaxList, 511);
ZT_ASSERT_OFFSET32(DbiTransaction, asyncRetrieve, 519);
ZT_ASSERT_OFFSET32(DbiTransaction, asyncState, 523);
ZT_ASSERT_OFFSET32(DbiTransaction, connectFlags, 531);
ZT_ASSERT_OFFSET32(DbiTransaction, infoText, 532);
ZT_ASSERT_OFFSET32(DbiTransaction, dataSourceName, 536);
ZT_ASSERT_OFFSET32(DbiTransaction, catalogFlags, 540);
ZT_ASSERT_OFFSET32(DbiTransaction, callerOptions, 541);
ZT_ASSERT_OFFSET32(DbiTransaction, pool, 545);
ZT_ASSERT_OFFSET32(DbiTransaction, sqlCache, 549);
ZT_ASSERT_OFFSET32(DbiTransaction, parent, 553);
ZT_ASSERT_OFFSET32(DbiTransaction, describeFlags, 561);
ZT_ASSERT_OFFSET32(DbiTransaction, aliasQuote, 562);
ZT_ASSERT_OFFSET32(DbiTransaction, tableCacheLife, 563);
ZT_ASSERT_OFFSET32(DbiTransaction, tableCacheFile, 571);
ZT_ASSERT_OFFSET32(DbiTransaction, cursorRecord, 575);
ZT_ASSERT_OFFSET32(DbiTransaction, decimalSeparator, 593);
ZT_ASSERT_OFFSET32(DbiTransaction, quotedText, 594);

enum DbiNullMode { DbiNullsAllowed = 20, DbiNullsNotAllowed = 21 };
enum DbiParameterFlags { DbiParameterByReference = 0x04 };

/* A result column, a column of a catalog table or a procedure's parameter. It owns its texts. */
typedef struct DbiColumnDesc {
    char* name;
    uint8_t reserved1[4];
    char* comment;
    char* typeName;
    int32_t length;   /* of the value buffer */
    int32_t typeCode; /* the DBMS's own */
    int32_t dataType; /* DbiDataType */
    uint32_t interfaceValue1;
    int32_t scale;
    int32_t number;   /* within its table or parameter list, from 1 */
    int32_t nullMode; /* DbiNullMode */
    char* label;
    int32_t labelPosition;
    char* heading;
    int32_t headingPosition;
    int32_t justification;
    char* format; /* the display format's name; after DBI_DescribeExtra its text */
    int32_t textCase;
    int32_t height;
    int32_t width;
    char* validation; /* the rule's name */
    char* initialValue;
    uint32_t mustDelimit; /* the name is no plain identifier, as with a computed column */
    uint32_t takesLength;
    uint32_t isBitmap;
    DbiCatalogTable* table; /* shared by the columns of one table */
    void* value;            /* the caller's buffer */
    int32_t* indicator;     /* the caller's; negative for a null */
    uint32_t indicatorSize; /* bytes in front of the value when both share a block */
    uint32_t interfaceValue2;
    uint8_t reserved2[2];
    int32_t precision; /* 0 when 32768 or more */
    char tableName[DBI_NAME_SIZE];
    uint32_t isCatalogColumn;
    char* catalogText;
    uint8_t reserved3[8];
    char* editStyle; /* the style's name */
    uint8_t reserved4[8];
    uint8_t parameterFlags; /* DbiParameterFlags */
    uint8_t reserved5[3];
    uint32_t isIdentity;
    uint8_t reserved6[4];
    char* defaultValue;
    uint8_t reserved7[54];
} DbiColumnDesc;
ZT_ASSERT_SIZE32(DbiColumnDesc, 353);
ZT_ASSERT_OFFSET32(DbiColumnDesc, length, 16);
ZT_ASSERT_OFFSET32(DbiColumnDesc, label, 44);
ZT_ASSERT_OFFSET32(DbiColumnDesc, format, 64);
ZT_ASSERT_OFFSET32(DbiColumnDesc, mustDelimit, 88);
ZT_ASSERT_OFFSET32(DbiColumnDesc, initialValue, 84);
ZT_ASSERT_OFFSET32(DbiColumnDesc, table, 100);
ZT_ASSERT_OFFSET32(DbiColumnDesc, value, 104);
ZT_ASSERT_OFFSET32(DbiColumnDesc, indicator, 108);
ZT_ASSERT_OFFSET32(DbiColumnDesc, indicatorSize, 112);
ZT_ASSERT_OFFSET32(DbiColumnDesc, precision, 122);
ZT_ASSERT_OFFSET32(DbiColumnDesc, tableName, 126);
ZT_ASSERT_OFFSET32(DbiColumnDesc, catalogText, 259);
ZT_ASSERT_OFFSET32(DbiColumnDesc, isCatalogColumn, 255);
ZT_ASSERT_OFFSET32(DbiColumnDesc, editStyle, 271);
ZT_ASSERT_OFFSET32(DbiColumnDesc, parameterFlags, 283);
ZT_ASSERT_OFFSET32(DbiColumnDesc, isIdentity, 287);
ZT_ASSERT_OFFSET32(DbiColumnDesc, defaultValue, 295);

/* One bound parameter. DBI_ReleaseInputParms frees `value`, `text` and the record. */
typedef struct ZtBindParam {
    void* value;
    int32_t indicator; /* the text's length, 0, or -1 for a null */
    int32_t length;
    uint8_t reserved1[4];
    int32_t dataType; /* DbiDataType */
    int32_t sqlType;  /* 0 makes the interface ask the driver */
    char name[42];
    int32_t bindingType;
    uint32_t precision;
    int32_t scale;
    uint32_t capacity;      /* of `value` */
    uint32_t storageLength; /* of the column; 0 when it has no limit */
    char* text;
    uint8_t reserved2[4];
} ZtBindParam;
ZT_ASSERT_SIZE32(ZtBindParam, 94);
ZT_ASSERT_OFFSET32(ZtBindParam, dataType, 16);
ZT_ASSERT_OFFSET32(ZtBindParam, name, 24);
ZT_ASSERT_OFFSET32(ZtBindParam, bindingType, 66);
ZT_ASSERT_OFFSET32(ZtBindParam, scale, 74);
ZT_ASSERT_OFFSET32(ZtBindParam, capacity, 78);
ZT_ASSERT_OFFSET32(ZtBindParam, storageLength, 82);
ZT_ASSERT_OFFSET32(ZtBindParam, text, 86);

ZT_END_C

#pragma pack(pop)
