/* Text routines that keep the double-byte characters of the ANSI code page whole.
 * A character is passed as one byte, or as lead * 256 + trail. A text ends at its terminator, or at a lead byte
 * just before it. The finders answer a pointer into the text, or null when nothing is found or the text is null. */
#pragma once

#include <zentable/base.h>

ZT_BEGIN_C

enum { SH_BYTE_SINGLE = 0, SH_BYTE_LEAD = 1, SH_BYTE_TRAIL = 2 };

/* The first and the last occurrence; character 0 finds the terminator. An empty text holds nothing, not even that. */
char* ZTAPI fjstrchr(const char* text, int32_t character);
char* ZTAPI fjstrrchr(const char* text, int32_t character);
/* The first character of the text that occurs in the set. */
char* ZTAPI fjstrmatch(const char* text, const char* set);
/* The first occurrence of the pattern that starts at a character boundary; an empty pattern finds the text itself. */
char* ZTAPI fjstrstr(const char* text, const char* pattern);

/* Change the case of the single-byte ASCII letters in place, and answer the text. */
char* ZTAPI fjstrupr(char* text);
char* ZTAPI fjstrlwr(char* text);

/* The SH_BYTE_ class of the last of the first n bytes; the bytes read stop at the terminator, and with none read
 * the answer is SH_BYTE_SINGLE. */
int32_t ZTAPI fmbsbtype(const char* text, int32_t bytes);
/* The number of characters. */
int32_t ZTAPI fmbslen(const char* text);
/* The number of bytes in the first n characters. */
int32_t ZTAPI fmbsnbcnt(const char* text, int32_t characters);
/* The number of whole characters in the first n bytes. */
int32_t ZTAPI fmbsnccnt(const char* text, int32_t bytes);

/* 1 for the single-byte digits "0" to "9", 0 for anything else. */
int32_t ZTAPI issbdigit(int32_t character);

ZT_END_C
