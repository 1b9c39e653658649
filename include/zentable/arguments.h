/* Retrieval arguments: the values that a host passes to a retrieve, and the dialog that asks for them otherwise. */
#pragma once

#include <zentable/base.h>
#include <zentable/dbi_sql.h>

ZT_BEGIN_C

/* A value is a zero-terminated text, a double, or for the last three a ShDateTime. */
enum { ZT_ARG_STRING = 1, ZT_ARG_NUMBER = 2, ZT_ARG_DATETIME = 3, ZT_ARG_DATE = 4, ZT_ARG_TIME = 5 };

enum { ZT_ARG_SINGLE = 0xFFFF };

#pragma pack(push, 1)

typedef struct ZtRetrieveArg {
    uint8_t type;
    uint16_t count; /* the elements of a list, or ZT_ARG_SINGLE */
    /* A single value: the text itself for a string (the char*), else a pointer to the double or ShDateTime. A list:
     * an array of `count` such pointers. A null pointer is a null value. */
    const void* value;
} ZtRetrieveArg;
ZT_ASSERT_SIZE32(ZtRetrieveArg, 7);
ZT_ASSERT_OFFSET(ZtRetrieveArg, value, 3);

/* In the order of the report's declarations, each of its declared type (a number argument takes ZT_ARG_NUMBER, a
 * list as many values as it likes); arguments past the declared ones are not read. The library only reads it.
 * Too few arguments, or one of another type, and the retrieve answers -1 before any event: a report that is not
 * quiet says why in a message box ("Expecting 2 retrieval arguments but got 1.", "Retrieve argument 2 does not match
 * expected type."), a quiet one in ZT_EVENT_MESSAGE_TEXT, whose text ztGetMessageText reads. Without arguments (null)
 * a report that declares some asks the user with the dialog below, after ZT_EVENT_RETRIEVE_START; a quiet one asks
 * nobody, answers -1 and sends "Expecting 2 retrieval arguments but got 0." in the same way. */
struct ZtRetrieveArgs {
    uint16_t count;
    ZtRetrieveArg items[ANYSIZE_ARRAY];
};
ZT_ASSERT_OFFSET(struct ZtRetrieveArgs, items, 2);

#pragma pack(pop)

/* The text with a neutral literal in place of each ":name", so that it can be described; null when a name is not in the
   list. `firstUnused` gets the index of the first argument that the text does not refer to, or -1. */
char* ZTAPI ztDefaultArgs(QxstgHeap* heap, const char* sql, DbiTransaction* transaction, const DbiSelectArgs* arguments,
                          int16_t* firstUnused);
void ZTAPI ztDefaultArgsFree(QxstgHeap* heap, char* sql);

/* The procedures of the "Specify Retrieval Arguments" dialog and of its value fields. */
INT_PTR CALLBACK ztSelectArgDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ZT_SubClassArgEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

ZT_END_C
