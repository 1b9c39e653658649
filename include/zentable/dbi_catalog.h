/* The database's catalog (tables, indexes, keys, procedures) and the extended attributes kept beside it. */
#pragma once

#include <zentable/base.h>
#include <zentable/dbi_transaction.h>

ZT_BEGIN_C

#define DBI_MAX_KEY_COLUMNS 20
#define DBI_BUFFER_TOO_SMALL (-9999)

#pragma pack(push, 1)

typedef struct DbiCatalogFont {
    int16_t height;
    uint16_t weight;
    uint16_t italic;
    uint16_t underline;
    uint8_t charSet;
    uint8_t pitchAndFamily;
    char faceName[100];
} DbiCatalogFont;
ZT_ASSERT_SIZE(DbiCatalogFont, 110);

typedef struct DbiIndex {
    char name[DBI_NAME_SIZE];
    uint32_t columnCount;
    uint32_t columns[DBI_MAX_KEY_COLUMNS]; /* column numbers, in key order */
    uint32_t ascending;
    uint32_t unique;
    uint32_t clustered;
    DbiCatalogTable* table;
    uint8_t reserved1[4];
    char owner[DBI_NAME_SIZE];
    char isPrimaryKey; /* 'Y' makes it the table's primary key */
    uint8_t reserved2[64];
} DbiIndex;
ZT_ASSERT_SIZE32(DbiIndex, 427);
ZT_ASSERT_OFFSET32(DbiIndex, columnCount, 129);
ZT_ASSERT_OFFSET32(DbiIndex, columns, 133);
ZT_ASSERT_OFFSET32(DbiIndex, ascending, 213);
ZT_ASSERT_OFFSET32(DbiIndex, unique, 217);
ZT_ASSERT_OFFSET32(DbiIndex, clustered, 221);
ZT_ASSERT_OFFSET32(DbiIndex, table, 225);
ZT_ASSERT_OFFSET32(DbiIndex, owner, 233);
ZT_ASSERT_OFFSET32(DbiIndex, isPrimaryKey, 362);

typedef struct DbiPrimaryKey {
    char name[DBI_NAME_SIZE];
    uint32_t columnCount;
    uint32_t columns[DBI_MAX_KEY_COLUMNS];
    DbiCatalogTable* table;
    char owner[DBI_NAME_SIZE];
    uint8_t clustered;
    uint8_t reserved[31];
} DbiPrimaryKey;
ZT_ASSERT_SIZE32(DbiPrimaryKey, 378);
ZT_ASSERT_OFFSET32(DbiPrimaryKey, columnCount, 129);
ZT_ASSERT_OFFSET32(DbiPrimaryKey, columns, 133);
ZT_ASSERT_OFFSET32(DbiPrimaryKey, table, 213);
ZT_ASSERT_OFFSET32(DbiPrimaryKey, owner, 217);
ZT_ASSERT_OFFSET32(DbiPrimaryKey, clustered, 346);

enum DbiTableFlags {
    DbiTableView = 0x01,
    DbiTableSystem = 0x02,
    DbiTableHasPrimaryKey = 0x04,
    DbiTableCallerFlag = 0x10
};

struct DbiCatalogTable {
    char name[DBI_NAME_SIZE]; /* first, so that the record can stand for its name */
    uint32_t callerValue1;
    char* owner; /* never null */
    uint32_t callerValue2;
    char* comment;
    uint32_t columnCount;
    uint32_t indexCount;
    DbiCatalogFont dataFont;
    DbiCatalogFont headingFont;
    DbiCatalogFont labelFont;
    ShList* columns;  /* of DbiColumnDesc */
    ShList* indexes;  /* of DbiIndex */
    char* callerText; /* freed with the record */
    uint8_t reserved1[4];
    DbiPrimaryKey* primaryKey;
    ShList* foreignKeys;
    uint8_t reserved2[130];
    uint32_t flags; /* DbiTableFlags */
    uint8_t reserved3[4];
    char* cachedText; /* the caller's to free; kept in the table-list cache */
    uint8_t reserved4[44];
};
ZT_ASSERT_SIZE32(DbiCatalogTable, 693);
ZT_ASSERT_OFFSET32(DbiCatalogTable, callerValue1, 129);
ZT_ASSERT_OFFSET32(DbiCatalogTable, owner, 133);
ZT_ASSERT_OFFSET32(DbiCatalogTable, comment, 141);
ZT_ASSERT_OFFSET32(DbiCatalogTable, columnCount, 145);
ZT_ASSERT_OFFSET32(DbiCatalogTable, indexCount, 149);
ZT_ASSERT_OFFSET32(DbiCatalogTable, dataFont, 153);
ZT_ASSERT_OFFSET32(DbiCatalogTable, headingFont, 263);
ZT_ASSERT_OFFSET32(DbiCatalogTable, labelFont, 373);
ZT_ASSERT_OFFSET32(DbiCatalogTable, columns, 483);
ZT_ASSERT_OFFSET32(DbiCatalogTable, indexes, 487);
ZT_ASSERT_OFFSET32(DbiCatalogTable, callerText, 491);
ZT_ASSERT_OFFSET32(DbiCatalogTable, primaryKey, 499);
ZT_ASSERT_OFFSET32(DbiCatalogTable, foreignKeys, 503);
ZT_ASSERT_OFFSET32(DbiCatalogTable, flags, 637);
ZT_ASSERT_OFFSET32(DbiCatalogTable, cachedText, 645);

enum DbiProcedureFlags { DbiProcedureReturnsValue = 0x01 };

typedef struct DbiProcedure {
    char name[DBI_NAME_SIZE];
    uint8_t reserved1[4];
    char* owner;
    uint8_t reserved2[12];
    int32_t resultType; /* DbiDataType */
    uint8_t flags;      /* DbiProcedureFlags */
    uint8_t reserved3[3];
    char* text;
} DbiProcedure;
ZT_ASSERT_SIZE32(DbiProcedure, 161);
ZT_ASSERT_OFFSET32(DbiProcedure, owner, 133);
ZT_ASSERT_OFFSET32(DbiProcedure, resultType, 149);
ZT_ASSERT_OFFSET32(DbiProcedure, flags, 153);
ZT_ASSERT_OFFSET32(DbiProcedure, text, 157);

typedef enum DbiEditStyleType {
    DbiEditCheckBox = 85,
    DbiEditRadioButtons = 86,
    DbiEditDropDownList = 87,
    DbiEditDropDownReport = 88,
    DbiEditText = 89,
    DbiEditMask = 90
} DbiEditStyleType;

/* A display format, a validation rule or one row of an edit style. */
typedef struct DbiDictionaryEntry {
    char* name; /* the hash key */
    char* text;
    int32_t type;
    int32_t counter;
    int32_t flags;     /* edit styles */
    uint16_t sequence; /* edit styles */
    char* secondText;  /* a rule's message; a style row's work value */
    uint8_t reserved[32];
} DbiDictionaryEntry;
ZT_ASSERT_SIZE32(DbiDictionaryEntry, 58);
ZT_ASSERT_OFFSET32(DbiDictionaryEntry, type, 8);
ZT_ASSERT_OFFSET32(DbiDictionaryEntry, flags, 16);
ZT_ASSERT_OFFSET32(DbiDictionaryEntry, sequence, 20);
ZT_ASSERT_OFFSET32(DbiDictionaryEntry, secondText, 22);

/* Tells the interface which descriptor takes the attributes of which column. */
typedef struct DbiColumnKey {
    char name[DBI_NAME_SIZE]; /* the hash key */
    char table[DBI_NAME_SIZE];
    char owner[DBI_NAME_SIZE];
    DbiColumnDesc* column;
    uint8_t reserved[63];
} DbiColumnKey;
ZT_ASSERT_SIZE32(DbiColumnKey, 454);
ZT_ASSERT_OFFSET32(DbiColumnKey, table, 129);
ZT_ASSERT_OFFSET32(DbiColumnKey, owner, 258);
ZT_ASSERT_OFFSET32(DbiColumnKey, column, 387);

/* A decoded edit style. The record and each text are blocks of the request's heap and pool. */
typedef struct DbiEditStyle {
    uint8_t reserved[4];
    uint32_t flags;
    char* codeTable; /* also the states of a check box */
    char* childReport;
    union {
        char* dataColumn;
        char* spinRange;
    };
    char* displayColumn;
    char* format; /* or the edit mask */
    char name[31];
    uint32_t focusRectangle;
    uint16_t percentWidth;
    uint16_t limit; /* also the columns of radio buttons and the spin increment */
    char accelerator;
    uint8_t maskKind;
    uint16_t lines;
} DbiEditStyle;
ZT_ASSERT_SIZE32(DbiEditStyle, 71);
ZT_ASSERT_OFFSET32(DbiEditStyle, flags, 4);
ZT_ASSERT_OFFSET32(DbiEditStyle, codeTable, 8);
ZT_ASSERT_OFFSET32(DbiEditStyle, dataColumn, 16);
ZT_ASSERT_OFFSET32(DbiEditStyle, format, 24);
ZT_ASSERT_OFFSET32(DbiEditStyle, name, 28);
ZT_ASSERT_OFFSET32(DbiEditStyle, focusRectangle, 59);
ZT_ASSERT_OFFSET32(DbiEditStyle, percentWidth, 63);
ZT_ASSERT_OFFSET32(DbiEditStyle, limit, 65);
ZT_ASSERT_OFFSET32(DbiEditStyle, accelerator, 67);
ZT_ASSERT_OFFSET32(DbiEditStyle, maskKind, 68);
ZT_ASSERT_OFFSET32(DbiEditStyle, lines, 69);

typedef struct DbiEditStyleRequest {
    uint8_t reserved1[4];
    QxstgHeap* heap;
    uint32_t pool;
    uint8_t reserved2[24];
    DbiEditStyle* result; /* null for an unknown or incomplete style */
} DbiEditStyleRequest;
ZT_ASSERT_SIZE32(DbiEditStyleRequest, 40);
ZT_ASSERT_OFFSET32(DbiEditStyleRequest, heap, 4);
ZT_ASSERT_OFFSET32(DbiEditStyleRequest, pool, 8);
ZT_ASSERT_OFFSET32(DbiEditStyleRequest, result, 36);

typedef struct OdbcDataSource {
    char* name;
    char* description;
} OdbcDataSource;
ZT_ASSERT_SIZE32(OdbcDataSource, 8);

#pragma pack(pop)

/* Lists of DbiCatalogTable, or null after a failure. Free them with DBI_DeleteDir. */
ShList* ZTAPI DBI_DatabaseLoad(DbiTransaction* transaction);
ShList* ZTAPI DBI_SystemDatabaseLoad(DbiTransaction* transaction, ShList* tables);
ShList* ZTAPI DBI_TableLoad(DbiTransaction* transaction);
void ZTAPI DBI_DeleteDir(QxstgHeap* heap, ShList* tables);

/* Loads columns, indexes and, when asked, keys. Answers 1 for a view and for a table with indexes. */
int32_t ZTAPI DBI_TableExplode(DbiTransaction* transaction, DbiCatalogTable* table, int32_t withKeys);
ShList* ZTAPI DBI_PrimaryKeyReferences(DbiTransaction* transaction, const char* table, const char* owner, ShList* list);

/* Attaches the extended attributes to the describe list of the same SELECT. Answers the list, or null on failure. */
ShList* ZTAPI DBI_DescribeExtra(DbiTransaction* transaction, const char* select);
void ZTAPI DBI_CleanUpColumnList(DbiTransaction* transaction);

/* Each leaves a new hash of DbiDictionaryEntry in resultValue; DBI_FreeValidHash frees the one in argPointer. */
int32_t ZTAPI DBI_ValidHash(DbiTransaction* transaction);
int32_t ZTAPI DBI_FormatHash(DbiTransaction* transaction);
int32_t ZTAPI DBI_EditStyleHash(DbiTransaction* transaction);
void ZTAPI DBI_FreeValidHash(DbiTransaction* transaction);

void ZTAPI DBI_EditStyleInfo(DbiTransaction* transaction, DbiEditStyleRequest* request, const char* styleName);

/* Stores the style rows listed in argPointer in one transaction and brings editStyleHash up to date. */
void ZTAPI DBI_EditUpdate(DbiTransaction* transaction);

/* Each answers 0, the interface's result code or DBI_BUFFER_TOO_SMALL; the declaration answers 999 for a procedure
   that the database does not list. */
int32_t ZTAPI DBI_PubProcList(DbiTransaction* transaction, char* buffer, uint32_t size);
int32_t ZTAPI DBI_PubProcRPCSyntax(DbiTransaction* transaction, const char* procedure, char* buffer, uint32_t size);
char* ZTAPI DBI_BuildRPCAlias(DbiTransaction* transaction, const char* owner, const char* name);
void ZTAPI DBI_DeleteProcDir(QxstgHeap* heap, ShList* procedures);

ZT_END_C
