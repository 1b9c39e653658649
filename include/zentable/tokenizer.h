/* The tokenizer behind every text language of the library: definitions, expressions, properties and SQL. */
#pragma once

#include <zentable/base.h>
#include <zentable/storage.h>

ZT_BEGIN_C

typedef uint16_t ShTokenKind;
enum {
    SH_TOKEN_IDENTIFIER = 0, /* a dotted name such as emp.id is one identifier */
    SH_TOKEN_OTHER = 1,      /* a run of operator and punctuation characters, or a single "=" */
    SH_TOKEN_BACK_QUOTE = 2,
    SH_TOKEN_INTEGER = 3,
    SH_TOKEN_REAL = 4,
    SH_TOKEN_STRING = 5, /* in either kind of quote; the text has no quotes and its escapes are replaced */
    SH_TOKEN_DOT = 6,
    SH_TOKEN_COLON = 7,
    SH_TOKEN_LEFT_PAREN = 8,
    SH_TOKEN_RIGHT_PAREN = 9,
    SH_TOKEN_END = 11,
    SH_TOKEN_LEFT_BRACE = 12,
    SH_TOKEN_RIGHT_BRACE = 13,
    SH_TOKEN_COLUMN_NUMBER = 14, /* "#12"; the text is the digits */
    SH_TOKEN_DATE = 15,
    SH_TOKEN_TIME = 16,
    SH_TOKEN_DATE_TIME = 17,
    SH_TOKEN_INVALID = 18,
    SH_TOKEN_REST = 19,   /* only asked for: the last scanned token's text and all the input behind it */
    SH_TOKEN_ANY = 0xFFFF /* only asked for, of shtokenCheck */
};

/* A shared text in a heap. A holder lets go by decrementing the count, and frees the block when that reaches 0. */
typedef struct ShTokenValue {
    int32_t references;
    char text[1]; /* zero-terminated, as long as it needs to be */
} ShTokenValue;
ZT_ASSERT_OFFSET(ShTokenValue, text, 4);

typedef struct ShTokenizer ShTokenizer;

/* The text is not copied: it must live until shtokenEnd. */
ShTokenizer* ZTAPI shtokenInit(QxstgHeap* heap, uint32_t pool, const char* text);
/* Tokens that are still pushed back stay allocated in the pool. */
void ZTAPI shtokenEnd(ShTokenizer* tokenizer);

/* Takes the next token if it is of the wanted kind; the caller then owns one reference. Otherwise null, and the
 * token stays. SH_TOKEN_REST always answers a value, which may be an empty text. */
ShTokenValue* ZTAPI shtoken(ShTokenizer* tokenizer, ShTokenKind wanted);
/* Drops the next token if it is of the wanted kind (any kind for SH_TOKEN_ANY), and answers 1 if it did, else 0. */
int32_t ZTAPI shtokenCheck(ShTokenizer* tokenizer, ShTokenKind wanted);
/* Pushes a token back, last in, first out. With five tokens waiting, nothing happens. */
void ZTAPI shtokenReject(ShTokenizer* tokenizer, ShTokenValue* value, ShTokenKind kind);

/* Where the reader stands. Lines count from 1; the column includes the character after the last scanned token. */
int32_t ZTAPI shtokenLine(const ShTokenizer* tokenizer);
int32_t ZTAPI shtokenColumn(const ShTokenizer* tokenizer);
/* The include file being read. The tokenizer opens no include file, so this always answers null. */
const char* ZTAPI shtokenFile(const ShTokenizer* tokenizer);

ZT_END_C
