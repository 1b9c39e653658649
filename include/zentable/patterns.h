/* Small regular expressions: literals, ".", "^", "$", classes, and "*", "+" or "?" after a single item. */
#pragma once

#include <zentable/base.h>

ZT_BEGIN_C

enum {
    SH_PATTERN_OK = 0,
    SH_PATTERN_BUFFER_TOO_SMALL = 1,
    SH_PATTERN_UNFINISHED = 2, /* an open class, or a backslash with nothing after it */
    SH_PATTERN_CLASS_TOO_LARGE = 3,
    SH_PATTERN_BAD_REPEAT = 5
};

/* Compiles the pattern into a program of at most size bytes. Answers an SH_PATTERN_ code. */
int32_t ZTAPI shregExprCmpl(char* program, const char* pattern, int32_t size);
/* Counts the matches that do not overlap, up to and including the first empty one. An empty text has none. */
int32_t ZTAPI shregExprMatch(const char* program, const char* text);

ZT_END_C
