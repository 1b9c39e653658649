/* What the calls on a report window answer. */
#pragma once

#include <zentable/base.h>

enum {
    ZT_OK = 0,
    ZT_BAD_ROW = -1,
    ZT_INTERRUPTED = -1, /* the host destroyed the report during the call */
    ZT_BAD_COLUMN = -2,
    ZT_NOT_AVAILABLE = -3, /* in the report's present state */
    ZT_BAD_TYPE = -4,
    ZT_BAD_ARGUMENT = -5, /* also a window that holds no report */
    ZT_NULL_ITEM = -6,
    ZT_FAILED = -7 /* an expression does not compile, or the database has reported an error */
};
