/* The masked edit control: a global window class, created with an EmCreateParams as its creation parameter.
 * The DLL registers the class when it loads, as a kind of the system's "edit" control, so the edit messages reach it.
 * Without an EmCreateParams the creation fails and CreateWindowEx answers null. A kind that is none of EM_KIND_ makes
 * a string control. */
#pragma once

#include <zentable/base.h>
#include <zentable/storage.h>

ZT_BEGIN_C

#define EM_CLASS_NAME "QXEDIT050"

enum {
    EM_KIND_STRING = 1,
    EM_KIND_NUMBER = 2,
    EM_KIND_DATE = 3,
    EM_KIND_TIME = 4,
    EM_KIND_DATE_TIME = 5,
    EM_KIND_DECIMAL = 6
};

enum { EM_ALIGN_CENTER = 0x100, EM_ALIGN_RIGHT = 0x200 };

/* EM_OPTION_SPIN adds two buttons, a child window of class "spin" at the control's right. They are worked by the mouse
   only: a click on the upper half adds spinIncrement to the value, on the lower half takes it away, and at an end of
   spinRange the value stays. Up and Down are not theirs: in a report's editor they move to another row. */
enum { EM_OPTION_AUTO_SKIP = 0x01, EM_OPTION_SPIN = 0x02, EM_OPTION_READ_ONLY = 0x04, EM_OPTION_CODE_TABLE = 0x08 };

/* The WM_COMMAND code that tells the parent that the caret has left the last field (only with EM_OPTION_AUTO_SKIP).
 * The low word of wParam is the control's identifier, lParam its window. */
enum { EM_NOTIFY_AUTO_SKIP = 0x903 };

/* The control copies the texts, each of which may be null. */
typedef struct EmCreateParams {
    QxstgHeap* heap;
    uint32_t pool;
    uint32_t alignment; /* for the creator's own use: the window style aligns the text */
    const char* mask;
    uint32_t kind;
    const char* value;     /* a number as the user writes it; "1998-07-04", "12:30:00:000000" or both */
    const char* spinRange; /* "min~max", "1~99"; a report definition writes the ~ as ~~ */
    int32_t spinIncrement; /* 0 means 1 */
    const char* codeTable; /* "display<TAB>data/display<TAB>data" */
    uint8_t options;
} EmCreateParams;
ZT_ASSERT_SIZE32(EmCreateParams, 40);
ZT_ASSERT_OFFSET32(EmCreateParams, mask, 12);
ZT_ASSERT_OFFSET32(EmCreateParams, value, 20);
ZT_ASSERT_OFFSET32(EmCreateParams, spinIncrement, 28);
ZT_ASSERT_OFFSET32(EmCreateParams, options, 36);

ZT_END_C
