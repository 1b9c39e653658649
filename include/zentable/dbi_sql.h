/* SQL as text: the SELECT scanners, the structured SELECT, DBPARM texts, quoting and comparing. */
#pragma once

#include <zentable/base.h>
#include <zentable/dbi_transaction.h>

ZT_BEGIN_C

#pragma pack(push, 1)

/* In table mode `column` is not used. */
typedef struct DbiIdentParse {
    char column[DBI_NAME_SIZE];
    char table[DBI_NAME_SIZE];
    char owner[DBI_NAME_SIZE]; /* the user id when none is written */
    const char* position;      /* in: the identifier; out: behind it and the blanks that follow */
    uint32_t tableMode;
    uint32_t error; /* out: a part is no identifier, or too long */
} DbiIdentParse;
ZT_ASSERT_SIZE32(DbiIdentParse, 399);
ZT_ASSERT_OFFSET32(DbiIdentParse, table, 129);
ZT_ASSERT_OFFSET32(DbiIdentParse, owner, 258);
ZT_ASSERT_OFFSET32(DbiIdentParse, position, 387);
ZT_ASSERT_OFFSET32(DbiIdentParse, tableMode, 391);
ZT_ASSERT_OFFSET32(DbiIdentParse, error, 395);

typedef struct DbiFromTable {
    char name[DBI_NAME_SIZE]; /* first, so that the record can stand for its name */
    char alias[DBI_NAME_SIZE];
    char owner[DBI_NAME_SIZE];
    DbiCatalogTable* table; /* null until extended attributes are attached */
    uint32_t holdLock;
    uint8_t reserved[31];
} DbiFromTable;
ZT_ASSERT_SIZE32(DbiFromTable, 426);
ZT_ASSERT_OFFSET32(DbiFromTable, alias, 129);
ZT_ASSERT_OFFSET32(DbiFromTable, owner, 258);
ZT_ASSERT_OFFSET32(DbiFromTable, table, 387);
ZT_ASSERT_OFFSET32(DbiFromTable, holdLock, 391);

typedef struct DbiSelectColumn {
    char* text; /* a column's name, or the whole item */
    char table[DBI_NAME_SIZE];
    char owner[DBI_NAME_SIZE];
    uint32_t ascending; /* GROUP BY and ORDER BY lists */
    char alias[DBI_NAME_SIZE];
    uint32_t isExpression; /* select lists */
    uint8_t reserved[55];
} DbiSelectColumn;
ZT_ASSERT_SIZE32(DbiSelectColumn, 454);
ZT_ASSERT_OFFSET32(DbiSelectColumn, table, 4);
ZT_ASSERT_OFFSET32(DbiSelectColumn, owner, 133);
ZT_ASSERT_OFFSET32(DbiSelectColumn, ascending, 262);
ZT_ASSERT_OFFSET32(DbiSelectColumn, alias, 266);
ZT_ASSERT_OFFSET32(DbiSelectColumn, isExpression, 395);

#define DBI_CONNECTOR_SIZE 5
#define DBI_OPERATOR_SIZE 12

typedef struct DbiWhereCondition {
    char* left;
    char* right;
    char* connector;  /* "and", "or" or empty, in DBI_CONNECTOR_SIZE bytes */
    char* comparison; /* in DBI_OPERATOR_SIZE bytes */
    uint8_t reserved[2];
} DbiWhereCondition;
ZT_ASSERT_SIZE32(DbiWhereCondition, 18);
ZT_ASSERT_OFFSET32(DbiWhereCondition, right, 4);
ZT_ASSERT_OFFSET32(DbiWhereCondition, connector, 8);
ZT_ASSERT_OFFSET32(DbiWhereCondition, comparison, 12);

typedef enum DbiClause {
    DbiClauseGroupBy = 1,
    DbiClauseOrderBy = 2,
    DbiClauseWhere = 3,
    DbiClauseHaving = 4
} DbiClause;

typedef enum DbiArgType {
    DbiArgNumber = 1,
    DbiArgNumberList = 2,
    DbiArgString = 3,
    DbiArgStringList = 4,
    DbiArgDateTime = 5,
    DbiArgDateTimeList = 6,
    DbiArgDate = 7,
    DbiArgDateList = 8,
    DbiArgTime = 9,
    DbiArgTimeList = 10
} DbiArgType;

typedef struct DbiSelectArg {
    char name[41];
    uint8_t type; /* DbiArgType */
} DbiSelectArg;
ZT_ASSERT_SIZE(DbiSelectArg, 42);
ZT_ASSERT_OFFSET(DbiSelectArg, type, 41);

typedef struct DbiSelectArgs {
    uint16_t capacity;
    uint16_t count;
    DbiSelectArg items[ANYSIZE_ARRAY];
} DbiSelectArgs;
ZT_ASSERT_OFFSET(DbiSelectArgs, count, 2);
ZT_ASSERT_OFFSET(DbiSelectArgs, items, 4);

/* One outer join, for DbiOpOuterJoinSyntax to write in the DBMS's way. */
typedef struct DbiOuterJoin {
    char* left;
    char* right;
    char* comparison;
    char* outer;     /* the reference on the outer side */
    char* output;    /* single-join style: has at least DBI_OUTER_JOIN_OUTPUT_SIZE bytes */
    char* leftTable; /* the tables and aliases are set in the ANSI style only */
    char* rightTable;
    char* leftAlias; /* may be null, like the next */
    char* rightAlias;
    int32_t version;
    uint8_t reserved[54];
} DbiOuterJoin;
ZT_ASSERT_SIZE32(DbiOuterJoin, 94);
ZT_ASSERT_OFFSET32(DbiOuterJoin, outer, 12);
ZT_ASSERT_OFFSET32(DbiOuterJoin, output, 16);
ZT_ASSERT_OFFSET32(DbiOuterJoin, leftTable, 20);
ZT_ASSERT_OFFSET32(DbiOuterJoin, rightAlias, 32);
ZT_ASSERT_OFFSET32(DbiOuterJoin, version, 36);

/* From the summed lengths of left, right and comparison. */
#define DBI_OUTER_JOIN_OUTPUT_SIZE(lengths) ((lengths)*3 + 100)

typedef struct DbiParmEntry {
    char* name;
    char* text; /* null unless the value is quoted and not empty */
    int32_t number;
    uint8_t reserved[32];
} DbiParmEntry;
ZT_ASSERT_SIZE32(DbiParmEntry, 44);
ZT_ASSERT_OFFSET32(DbiParmEntry, text, 4);
ZT_ASSERT_OFFSET32(DbiParmEntry, number, 8);

#pragma pack(pop)

/* The scanners read the text in argText and answer in resultValue. A word that is found, or that stops a scanner, is
   reported by its offset in argPointer and its length in argNumber. */

int32_t ZTAPI DBI_LookForKeyWord(DbiTransaction* transaction, const char* keyword);
/* The place in the text where SELECT ... FROM ends, or null when nothing follows. */
void ZTAPI DBI_ParseBasicSelect(DbiTransaction* transaction);
/* 1 when the SELECT groups, unites, aggregates or is DISTINCT. */
int32_t ZTAPI DBI_ParseKeyWords(DbiTransaction* transaction);
const char* ZTAPI DBI_ParseIdentifier(DbiTransaction* transaction, DbiIdentParse* parse);
/* A list of DbiFromTable. Returns 1 when a table has a correlation name. */
int32_t ZTAPI DBI_ParseFrom(DbiTransaction* transaction);
/* A list of DbiSelectColumn. argPointer: the FROM list; argNumber: 1 to resolve correlation names. */
void ZTAPI DBI_ParseColList(DbiTransaction* transaction);
/* The same for the clause named in argNumber2. */
void ZTAPI DBI_ParseColSubset(DbiTransaction* transaction);
/* A list of DbiWhereCondition for the clause named in argNumber2. */
void ZTAPI DBI_ParseWhere(DbiTransaction* transaction);
/* A new text: the select-list item whose number (from 1) is in argNumber. */
void ZTAPI DBI_GetColumnExpression(DbiTransaction* transaction);
/* A new text with single blanks; a null or empty text is returned itself. */
char* ZTAPI DBI_SquishSyntax(QxstgHeap* heap, uint32_t pool, const char* text);

/* Each frees the list in argPointer: of plain blocks (such as FROM tables), of columns, of conditions. */
void ZTAPI DBI_FreePrepList(DbiTransaction* transaction);
void ZTAPI DBI_FreeColBlkList(DbiTransaction* transaction);
void ZTAPI DBI_FreeWhereList(DbiTransaction* transaction);

/* A new SQL text. On failure it is a copy of the input, and resultCode is DbiResultConversionFailed. */
char* ZTAPI DBI_QXToSQL(const char* text, QxstgHeap* heap, uint32_t pool, DbiTransaction* transaction);
/* The declared retrieval arguments as one new block, or null. SQL text is cut at the 0x01 before its arguments. */
DbiSelectArgs* ZTAPI DBI_QXToArgs(char* text, QxstgHeap* heap, uint32_t pool);

/* resultValue: the record's dbParm as a list of DbiParmEntry, or null when it is blank. */
void ZTAPI DBI_ParseParms(DbiTransaction* transaction);
/* resultValue: the first entry of the list in argPointer that has the name in argPointer2. */
void ZTAPI DBI_GetParm(DbiTransaction* transaction);
/* Frees the list in argPointer. */
void ZTAPI DBI_FreeParmList(DbiTransaction* transaction);
int32_t ZTAPI DBI_YesTrue1(const DbiParmEntry* entry);
/* A text value must bring its own quotes. */
void ZTAPI DBI_ReplaceDbParm(DbiTransaction* transaction, const char* name, const char* value);
void ZTAPI DBI_NewDBParm(DbiTransaction* transaction, const char* text);

/* resultValue: the text in argPointer with every ' doubled; it lasts until the next call. */
void ZTAPI DBI_DoubleTheQuotes(DbiTransaction* transaction);
/* Whether the word stands here between separators. A character must precede `text`. */
int32_t ZTAPI DBI_DoCompare(const char* text, const char* word);
int32_t ZTAPI DBI_DoCompareFirst(const char* text, const char* word);
int32_t ZTAPI DBI_DoCompareFirstWithSkip(const char* text, const char* word);
void ZTAPI DBI_FillBlanks(char* buffer, int32_t count);

/* Each answers a new text in the record's heap, or null for a null text. */
char* ZTAPI DBI_SearchReplace(DbiTransaction* transaction, const char* text, const char* search, const char* replace,
                              const char* skip);
char* ZTAPI DBI_Text2CtrlChars(DbiTransaction* transaction, const char* text);
char* ZTAPI DBI_CtrlChars2Text(DbiTransaction* transaction, const char* text);

ZT_END_C
