/* What the layer offers to DBMS interfaces (statement cache, syntax layout, log-in dialogs), and the blocks that hosts
   hand to them. */
#pragma once

#include <zentable/base.h>
#include <zentable/dbi_transaction.h>

ZT_BEGIN_C

#define DBI_SYNTAX_LINE_LENGTH 120

#pragma pack(push, 1)

struct DbiSqlCache {
    ShList* entries; /* of DbiSqlCacheEntry, the most recent first; entries in use are not listed */
    uint32_t capacity;
    uint32_t hits;
    uint32_t misses;
    uint32_t spare;
};
ZT_ASSERT_SIZE32(DbiSqlCache, 20);

/* The interface releases `interfaceList` and `statement` on DbiOpSQLCacheDiscardEntry. */
typedef struct DbiSqlCacheEntry {
    char* text;
    ShList* describeCopies;
    ShList* interfaceList;
    void* statement;
    uint32_t hits;
    uint8_t reserved[10];
} DbiSqlCacheEntry;
ZT_ASSERT_SIZE32(DbiSqlCacheEntry, 30);
ZT_ASSERT_OFFSET32(DbiSqlCacheEntry, describeCopies, 4);
ZT_ASSERT_OFFSET32(DbiSqlCacheEntry, statement, 12);
ZT_ASSERT_OFFSET32(DbiSqlCacheEntry, hits, 16);

/* The text follows in the same block. The byte at `end` is there for the terminator. */
typedef struct DbiSyntaxLayout {
    char* start;
    char* position;
    char* end;
    char* lineEnd;
    char* lineStart;
    SIZE extent;
    HDC dc;
    int16_t semicolonWidth;
    int16_t widestLine;
    uint8_t reserved[2];
    HWND window;
} DbiSyntaxLayout;
ZT_ASSERT_SIZE32(DbiSyntaxLayout, 42);
ZT_ASSERT_OFFSET32(DbiSyntaxLayout, lineStart, 16);
ZT_ASSERT_OFFSET32(DbiSyntaxLayout, extent, 20);
ZT_ASSERT_OFFSET32(DbiSyntaxLayout, dc, 28);
ZT_ASSERT_OFFSET32(DbiSyntaxLayout, semicolonWidth, 32);
ZT_ASSERT_OFFSET32(DbiSyntaxLayout, widestLine, 34);
ZT_ASSERT_OFFSET32(DbiSyntaxLayout, window, 38);

typedef struct DbiSyntaxLine {
    char* text;
} DbiSyntaxLine;

enum DbiRemoteValueFlags { DbiRemoteByReference = 0x01, DbiRemoteDecimalText = 0x08 };

/* An argument or the return value of a remote procedure call. */
typedef struct DbiRemoteValue {
    void* value;
    int32_t indicator; /* the length, or -1 for a null */
    uint32_t bufferSize;
    uint16_t scale;
    uint8_t reserved1[2];
    uint32_t dataType; /* DbiDataType */
    uint8_t reserved2[20];
    uint8_t flags; /* DbiRemoteValueFlags */
    uint8_t reserved3[21];
} DbiRemoteValue;
ZT_ASSERT_SIZE32(DbiRemoteValue, 62);
ZT_ASSERT_OFFSET32(DbiRemoteValue, indicator, 4);
ZT_ASSERT_OFFSET32(DbiRemoteValue, bufferSize, 8);
ZT_ASSERT_OFFSET32(DbiRemoteValue, scale, 12);
ZT_ASSERT_OFFSET32(DbiRemoteValue, dataType, 16);
ZT_ASSERT_OFFSET32(DbiRemoteValue, flags, 40);

enum DbiCursorFlags { DbiCursorIsProcedure = 0x01 };

/* The start of the host's cursor record. */
struct DbiCursorRecord {
    uint8_t opaque[320];
    uint8_t flags; /* DbiCursorFlags */
};

/* The start of the host's block for DbiOpDialogLogIn. */
typedef struct DbiDialogLogIn {
    uint8_t opaque[32];
    const char* caption;
    uint16_t kind;
    HWND owner;
} DbiDialogLogIn;
ZT_ASSERT_OFFSET32(DbiDialogLogIn, kind, 36);
ZT_ASSERT_OFFSET32(DbiDialogLogIn, owner, 38);

/* The host's block for DbiOpConfigureDataSource. */
typedef struct DbiDataSourceRequest {
    HWND owner;
    uint32_t request;
    const char* driver;
    const char* attributes;
} DbiDataSourceRequest;
ZT_ASSERT_SIZE32(DbiDataSourceRequest, 16);

typedef struct DbiProcedureCapabilities {
    uint16_t flags;
    uint16_t maximum;
    uint8_t reserved[6];
} DbiProcedureCapabilities;
ZT_ASSERT_SIZE(DbiProcedureCapabilities, 10);

/* An element of the host's array for DbiOpGetSelectInfo. */
typedef struct DbiSelectItem {
    uint8_t opaque1[8];
    uint32_t length;
    uint32_t dataType; /* DbiDataType */
    int32_t typeCode;
    uint8_t opaque2[48];
} DbiSelectItem;
ZT_ASSERT_SIZE(DbiSelectItem, 68);

/* The block that DbiOpDialogBox finds in argPointer. */
typedef struct DbiDialogBoxArgs {
    intptr_t first;
    intptr_t second;
    uint8_t reserved[8];
} DbiDialogBoxArgs;
ZT_ASSERT_SIZE32(DbiDialogBoxArgs, 16);

#pragma pack(pop)

DbiSqlCache* ZTAPI DBI_SQLCacheBegin(DbiTransaction* transaction, uint32_t capacity);
void ZTAPI DBI_SQLCacheEnd(DbiTransaction* transaction, DbiSqlCache* cache);
void ZTAPI DBI_SQLCacheSetSelectCacheSize(DbiTransaction* transaction);
/* A new entry, in use: it enters the cache when it is made available. */
DbiSqlCacheEntry* ZTAPI DBI_SQLCacheRegisterSQLStatement(DbiTransaction* transaction, const char* text,
                                                         void* statement);
void ZTAPI DBI_SQLCacheRegisterDescribe(DbiTransaction* transaction, DbiSqlCacheEntry* entry, ShList* describeList);
/* Takes the entry with this text out of the cache; null on a miss. */
DbiSqlCacheEntry* ZTAPI DBI_SQLCacheRequestSqlStatement(DbiTransaction* transaction, DbiSqlCache* cache,
                                                        const char* text);
/* A new describe list, or null when none was registered. */
ShList* ZTAPI DBI_SQLCacheRequestDescribe(DbiTransaction* transaction, DbiSqlCacheEntry* entry);
void ZTAPI DBI_SQLCacheMakeSQLStatementAvailable(DbiTransaction* transaction, DbiSqlCacheEntry* entry,
                                                 DbiSqlCache* cache);
/* May be called in the middle of another operation, whose code, arguments and result it leaves as they were. */
void ZTAPI DBI_SQLCacheDiscardEntry(DbiTransaction* transaction, DbiSqlCacheEntry* entry, int32_t freeEntry);
void ZTAPI DBI_SQLCacheFlushEntries(DbiTransaction* transaction, DbiSqlCache* cache);
/* The text lasts until the next call. */
const char* ZTAPI DBI_SQLCacheStatistics(DbiTransaction* transaction, int32_t setInfo);
/* Frees a list of ZtBindParam and clears the pointer to it. */
void ZTAPI DBI_ReleaseInputParms(DbiTransaction* transaction, ShList** parameters);

/* argNumber: the window in which lines are measured; argNumber2: the widest line so far. */
DbiSyntaxLayout* ZTAPI DBI_StartSyntax(DbiTransaction* transaction, int32_t lines);
void ZTAPI DBI_FinishLine(DbiTransaction* transaction, int32_t last, DbiSyntaxLayout* layout);
void ZTAPI DBI_AddSyntaxLine(DbiTransaction* transaction, DbiSyntaxLayout* layout);
/* resultValue: the widest line in pixels. */
void ZTAPI DBI_EndSyntax(DbiTransaction* transaction, DbiSyntaxLayout* layout);
void ZTAPI DBI_DeleteSyntaxList(DbiTransaction* transaction);

/* String-table texts, each lasting until the next call of the same function. */
const char* ZTAPI DBI_LoadString(uint32_t number);
/* argNumber: the string's number; resultValue: the text. Returns its length. */
int32_t ZTAPI DBI_GetQXTypeString(DbiTransaction* transaction);

/* These go through the control library QXCTL050 when the process has loaded it. */
INT_PTR ZTAPI DBI_QXC_DialogBox(HINSTANCE instance, uint32_t dialog, HWND parent, DLGPROC procedure);
INT_PTR ZTAPI DBI_QXC_DialogBoxParam(HINSTANCE instance, uint32_t dialog, HWND parent, DLGPROC procedure,
                                     LPARAM parameter);
BOOL ZTAPI DBI_QXC_ShowWindow(HWND window, int32_t command);
void ZTAPI DBI_DialogBoxCenter(HWND window);

/* The combo boxes of log-in dialogs, whose entries are runs of string-table texts. */
void ZTAPI DBI_ComboList(int32_t controlId, HWND dialog);
int32_t ZTAPI DBI_FindComboString(int32_t controlId, int32_t stringNumber, HWND dialog);
int32_t ZTAPI DBI_MatchCombo(int32_t controlId, HWND dialog);

ZT_END_C
