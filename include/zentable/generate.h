/* Generating the text of a definition from a SELECT or from a description of its columns. */
#pragma once

#include <zentable/dbi_sql.h>
#include <zentable/definition.h>
#include <zentable/object_info.h>

ZT_BEGIN_C

typedef DbiSelectArgs ZtGenArgList;

#pragma pack(push, 1)

/* The report that a description comes from, and the look of its texts and columns. Any pointer may be null. */
typedef struct ZtGenSource {
    ZtInstance* report;
    const void* crosstab; /* that report's crosstab definition */
    const ZtGenFontText* textFont;
    const ZtGenBackground* textBackground;
    const char* textColor;
    const char* textBorder;
    int32_t textHeight; /* 0: measured */
    const ZtGenFontText* columnFont;
    const ZtGenBackground* columnBackground;
    const char* columnColor;
    int32_t columnHeight; /* 0: that of a row */
    const char* columnBorder;
} ZtGenSource;
ZT_ASSERT_SIZE32(ZtGenSource, 48);

/* The object whose look a column of a crosstab takes. */
typedef struct ZtGenCrosstabInfo {
    const void* attributes; /* a ZtComputeInfo for an entry with an expression, else a ZtColumnInfo */
    uint32_t bold;
} ZtGenCrosstabInfo;

typedef struct ZtGenDescColumn {
    char name[41];
    int8_t type;
    uint32_t length;
    const char* heading; /* null: made from the name */
    int16_t scale;
    uint32_t width;         /* report units; 0: from the length, and then written back */
    const char* expression; /* already escaped; makes the entry a computed field */
    const ZtGenCrosstabInfo* crosstab;
} ZtGenDescColumn;
ZT_ASSERT_SIZE32(ZtGenDescColumn, 64);
ZT_ASSERT_OFFSET32(ZtGenDescColumn, expression, 56);

typedef struct ZtGenDesc {
    const ZtGenSource* source;
    uint16_t count;
    ZtGenDescColumn columns[ANYSIZE_ARRAY];
} ZtGenDesc;
ZT_ASSERT_OFFSET32(ZtGenDesc, columns, 6);

#pragma pack(pop)

/* Both answer a text in the heap and pool, to free with ztSyntaxFree, or null. A message goes to errorText
 * (ZT_ERROR_TEXT_SIZE bytes), which is emptied first; a style string that does not read is the one message that comes
 * with a text. ztSyntaxFromSQL names each column for its item of the SELECT (name or alias, in lower case, blanks as
 * underscores; compute_NNNN, its place from 1, for an item with neither) and heads it with that name capitalised at
 * each word, in a text object named NAME_t. A SELECT that the database refuses answers null with the driver's message,
 * a blank line and the SQL; a null transaction null with no message. A statement that is prepared but gives no columns
 * (an UPDATE, a DELETE) answers a definition whose table has none, with an empty message, and is not run: check
 * zentable.column.count before a retrieve, which would run it (docs/properties.md, "Generating a definition"). */
char* ZTAPI ztSyntaxFromSQL(QxstgHeap* heap, uint32_t pool, DbiTransaction* transaction, const char* sql,
                            const ZtGenArgList* arguments, const char* style, char* errorText);
char* ZTAPI ztSyntaxFromDesc(QxstgHeap* heap, uint32_t pool, ZtGenDesc* description, const char* sql,
                             const ZtGenArgList* arguments, const char* style, char* errorText);

ZT_END_C
