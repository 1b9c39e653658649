/* From definition text to a report, and from a report to its window. */
#pragma once

#include <zentable/base.h>
#include <zentable/dbi_transaction.h>
#include <zentable/environment.h>

/* A report. Opaque, but for its first four bytes: "qzt" and a zero. */
#ifdef __cplusplus
namespace zentable {
struct ZtInstance;
}
using zentable::ZtInstance;
#else
typedef struct ZtInstance ZtInstance;
#endif

ZT_BEGIN_C

#define ZT_REPORT_CLASS "qxztx050"
#define ZT_LIST_CLASS "qxztlbx050"
#define ZT_STATIC_CLASS "qxztstx050"

enum { ZT_ERROR_TEXT_SIZE = 256 };

/* Bits of a report window's style. */
enum {
    /* Adds WS_HSCROLL. The window can be split into two panes side by side, each with a scroll bar of its own
     * (child ScrollBar controls, ids 1 and 2), by the user or by Modify of zentable.horizontalscrollsplit; keys and
     * the scrolling messages move the pane of the current cell, which a click chooses (docs/window.md). */
    ZT_STYLE_SPLIT_SCROLL = 0x0001,
    ZT_STYLE_QUIET = 0x0400,
    ZT_STYLE_NO_WINDOW = 0x0800
};

/* A new report, or null. The message of a failure goes to errorText (ZT_ERROR_TEXT_SIZE bytes); without that buffer it
 * is shown in a message box, unless the environment is quiet. The environment may be null; the report keeps it. */
ZtInstance* ZTAPI ztCompile(const char* source, char* errorText, ZtEnvironment* environment, void* reserved);

/* The window for a report, which from then on ends with that window: a compiled instance serves one window, and
 * after DestroyWindow the pointer is gone (a later ztCompile may answer the same address). A host that shows one
 * definition in several windows, or one after another, compiles it for each. Null for an instance that is not a live
 * report, for one that already has its window, for the style ZT_STYLE_NO_WINDOW, or when Windows makes no window
 * (the instance is then still the host's to free). The other arguments are those of CreateWindowEx: x and y in the
 * parent's client area (on the screen without a parent), CW_USEDEFAULT for both to let Windows choose the position;
 * width and height the outer size in pixels. The window name is its text, the caption of a window that has one. The
 * identifier is the child window's identifier, which the events carry, and for a window that is not WS_CHILD a menu
 * handle, so 0 there: a WS_POPUP window with identifier 1 is not made. A popup's events carry the id 10. The class name
 * and the module are not read. */
HWND ZTAPI ztCreateWindow(const char* className, const char* windowName, DWORD style, int x, int y, int width,
                          int height, HWND parent, UINT_PTR identifier, HINSTANCE module, ZtInstance* instance);

/* Ends a report that never had a window; one that has a window, or has ended, is left alone. 0 for null, else 1. */
int32_t ZTAPI ztFree(ZtInstance* instance);

/* An object name for a described column: at most 40 characters, in lower case, as a block of the heap and pool.
 * It is qualified with the column's table when tableCount is above 1 and unqualified is 0. asLabel adds "_t"; a
 * count other than 1 adds "_" and index + 1. */
char* ZTAPI ztGenTableName(QxstgHeap* heap, uint32_t pool, int32_t asLabel, int32_t index, int32_t count,
                           const DbiColumnDesc* column, int32_t tableCount, int32_t unqualified, int32_t columnNumber);

/* Frees a list of texts that lie in the report's heap, and the list. Null is ignored. */
void ZTAPI ztDeleteCrosstabSourceList(ZtInstance* instance, ShList* list);

/* The error dialog: the DLL's dialog resource of this number, run with ztMessageBoxDlgProc and a ZtErrorDialogParam
 * as its creation parameter. A text of more than 100 characters scrolls. The caption is the report's message title,
 * or "Zentable Error" without a report or a title. */
enum { ZT_ERROR_DIALOG = 11 };

typedef struct ZtErrorDialogParam {
    ZtInstance* instance; /* may be null */
    const char* text;
} ZtErrorDialogParam;
ZT_ASSERT_SIZE32(ZtErrorDialogParam, 8);
ZT_ASSERT_OFFSET32(ZtErrorDialogParam, text, 4);

INT_PTR CALLBACK ztMessageBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

/* What a dialog editor asks of a custom control. There is nothing to tell, and no style dialog. */
HGLOBAL ZTAPI ztControlInfo(void);
BOOL ZTAPI ztControlStyle(HWND window, HGLOBAL style, FARPROC textToId, FARPROC idToText);
WORD ZTAPI ztControlFlags(DWORD style, char* text, UINT size);
INT_PTR CALLBACK ztControlStyleDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void ZTAPI WEP(int reason);

ZT_END_C
