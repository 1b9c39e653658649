/* The events that a report raises. The host installs a window procedure with ZTM_SETCALLBACK; it is called with
 * WM_COMMAND, the event code in the high word of wParam and the control's identifier in the low word (10 for a
 * WS_POPUP report). docs/hosts.md has when each is raised, its words and its replies in full, and, in "What a host
 * can rely on", what the host may call while an event runs. */
#pragma once

#include <zentable/results.h>
#include <zentable/storage.h>

ZT_BEGIN_C

/* Behind each code: when it is raised, its words in order (a word not named is 0), and what a reply other than 0
 * does; a reply not named is not read. Rows count from 1; texts last as long as the event. */
typedef enum ZtEventCode {
    ZT_EVENT_ITEM_CHANGED = 256,   /* a typed value is about to be stored: row, column name, the editor's text (an edit
                                      mask's plain form); reply 1 rejects it with the item error, 2 silently. While it
                                      runs the item getters read the old value and ztGetCurrentText the new text;
                                      after it the getters read the new value (with original 1, the old) */
    ZT_EVENT_ITEM_ERROR = 512,     /* a typed text is refused: row, column name, the text; reply 1 no message, 2 take
                                      it, 3 drop it */
    ZT_EVENT_RETRIEVE_START = 768, /* reply 1 does not retrieve, another (2) appends to the rows held */
    ZT_EVENT_RETRIEVE_END = 769,   /* the rows held, filtered ones included */
    ZT_EVENT_RETRIEVE_ROW = 770,   /* only with ZTM_RETRIEVE's wParam: the rows so far; a reply cancels */
    ZT_EVENT_UPDATE_START = 1024,  /* a reply: nothing is written, the update answers -1 */
    ZT_EVENT_UPDATE_END = 1025,    /* after the statements, whether or not they all succeeded */
    /* x, y, row (0 none), object name; a reply stops the default action (an OLE object's activation, a check box's
     * or radio button's change; on an edit cell the editor still selects the word) */
    ZT_EVENT_DOUBLE_CLICKED = 1280,
    ZT_EVENT_CLICKED = 1281,            /* the left button down: as DOUBLE_CLICKED */
    ZT_EVENT_RBUTTON_DBLCLK = 1282,     /* x, y, key flags; the reply is the message's answer */
    ZT_EVENT_DB_ERROR = 1536,           /* the driver's native code (999 for none or 0 to 3, -1 without a transaction),
                                           message, SQL, and for an update the buffer and row; a reply: no message box */
    ZT_EVENT_ITEM_FOCUS_CHANGED = 1792, /* the current cell moved: row, column name (0 none) */
    ZT_EVENT_ROW_FOCUS_CHANGED = 2048,  /* the current row changed: the new row */
    ZT_EVENT_CHILD_ROW_CHOSEN = 2049,   /* a row-select or drop-down report: a row was clicked or keyed to */
    ZT_EVENT_TAB_OUT = 2304,            /* Tab in the last row's last cell (in another row it goes on) */
    ZT_EVENT_BACKTAB_OUT = 2305,        /* Shift+Tab with no cell before it */
    ZT_EVENT_UP_OUT = 2306,             /* Up or Shift+Enter in the first row */
    ZT_EVENT_DOWN_OUT = 2307,           /* Down or Enter in the last row */
    ZT_EVENT_ENTER = 2308,        /* Enter, then down the column; a reply takes the key (tall text editor: thrice) */
    ZT_EVENT_LOSE_FOCUS = 2309,   /* the focus left the report and its editor */
    ZT_EVENT_GET_FOCUS = 2310,    /* the report or its editor got the focus */
    ZT_EVENT_MOUSE_MOVE = 2311,   /* x, y, key flags; the reply is the message's answer */
    ZT_EVENT_LBUTTON_UP = 2313,   /* as DOUBLE_CLICKED; a reply: a drag or resize is not ended */
    ZT_EVENT_RBUTTON_DOWN = 2314, /* x, y, key flags; the reply is the message's answer */
    ZT_EVENT_RBUTTON_UP = 2315,   /* x, y, key flags; the reply is the message's answer */
    ZT_EVENT_EDIT_CHANGED = 2316, /* the user changed the editor's text: row, column name, text */
    ZT_EVENT_HSCROLL = 2317,      /* position in report units, pane 1 or 2 */
    ZT_EVENT_VSCROLL = 2318,      /* position in report units */
    ZT_EVENT_SQL_PREVIEW = 2319,  /* source (1 retrieve, 2 reselect, 3 update), statement (1 SELECT, 2 INSERT, 3 DELETE,
                                     4 UPDATE), SQL, buffer, row; for an update reply 1 stops it, 2 skips */
    ZT_EVENT_RESIZE = 2320,       /* sizing type, client width, client height */
    ZT_EVENT_MOVED = 2321,
    ZT_EVENT_SYS_CHAR = 2322,      /* Alt with a key no accelerator takes, read with ZTM_GETSYSCHAR; a reply takes it */
    ZT_EVENT_PRINT_START = 2323,   /* pages */
    ZT_EVENT_PRINT_PAGE = 2324,    /* page, copy (copy 1's pages first); a reply skips the page */
    ZT_EVENT_PRINT_END = 2325,     /* sheets printed, every copy counted, no skipped page */
    ZT_EVENT_KEY = 2326,           /* virtual key, 1 Shift + 2 Ctrl; in the report a reply takes the key */
    ZT_EVENT_DROPDOWN = 2327,      /* a list is about to open; a reply keeps it closed */
    ZT_EVENT_GRAPH_CREATED = 2328, /* a graph object was built */
    ZT_EVENT_PRINT_MARGIN_CHANGED = 2329, /* the user dragged a margin in preview */
    ZT_EVENT_NC_HITTEST = 2336,           /* WM_NCHITTEST; a reply other than 0 is the message's answer */
    ZT_EVENT_NC_RBUTTON_DOWN = 2337,      /* as NC_HITTEST */
    ZT_EVENT_MESSAGE_TEXT = 2338,    /* a crosstab's progress, or a quiet report's retrieval arguments that do not fit:
                                        the text */
    ZT_EVENT_NC_LBUTTON_DOWN = 2339, /* as NC_HITTEST */
    ZT_EVENT_NC_LBUTTON_DBLCLK = 2340,  /* as NC_HITTEST */
    ZT_EVENT_NEED_TRANSACTION = 2341,   /* no transaction nor all log-in fields: ztSetTrans now, or a DB_ERROR -1 */
    ZT_EVENT_OLE_INPLACE_ACTIVE = 2342, /* an OLE object became active in place */
    ZT_EVENT_OLE_NOTIFY_19 = 2343,      /* the in-place object put its menus away */
    ZT_EVENT_OLE_QUERY = 2344,          /* the host sets menuItemCount of ztOleGetControlInfo */
    ZT_EVENT_OLE_VALUE = 2345,          /* the host fills that many menuItems of it */
    ZT_EVENT_OLE_ACTIVATE = 2352,       /* an OLE object is about to be activated */
    ZT_EVENT_WINDOW_DEACTIVATED = 2353, /* WM_ACTIVATE while an OLE object is active in place */
    ZT_EVENT_WINDOW_ACTIVATED = 2354,
} ZtEventCode;

/* The arguments of the running event: numbers, and texts that last as long as the event. */
typedef struct ZtNotifyArgs {
    intptr_t words[6];
    void* reserved;
} ZtNotifyArgs;
ZT_ASSERT_SIZE32(ZtNotifyArgs, 28);

/* Null for a window without a report. */
ZtNotifyArgs* ZTAPI ztGetNotifyArgs(HWND window);

/* Sets the reply to the running event; 0, or -5 for a window without a report. The reply is read when the callback
   returns, and each event raised by a call into the report meanwhile sets it back to 0: call ztSetRC last. */
int16_t ZTAPI ztSetRC(HWND window, int32_t reply);

/* Enables and disables events; all are enabled at first. docs/events.md has the bits; events without one are always
 * raised. 0, or -5 for a window without a report. */
int16_t ZTAPI ztSetEventFlags(HWND window, uint32_t first, uint32_t second);

/* The statement of ZT_EVENT_SQL_PREVIEW, or null outside it; what replaces it is what the database gets, with the
 * same values bound. The setter answers 0, or -5 outside the event. */
const char* ZTAPI ztSQLGetSyntax(HWND window);
int16_t ZTAPI ztSQLSetSyntax(HWND window, const char* sql);

/* During the events of an update: the row being written, and its buffer (ZT_BUFFER_); -5 outside them. */
int32_t ZTAPI ztUpdateSQLGetRow(HWND window);
int16_t ZTAPI ztUpdateSQLGetQ(HWND window);

/* The text of ZT_EVENT_MESSAGE_TEXT while it runs; otherwise an empty one. It belongs to the report. */
const char* ZTAPI ztGetMessageText(HWND window);
/* "Height of bands exceeds page, increase paper size", as a new text of `heap` in its `pool` (0 is the heap's default
 * pool), while a print that met a band taller than the printer's page ends: in ZT_EVENT_PRINT_END. Null otherwise: for
 * a print whose rows only take more pages, once ZTM_PRINT has answered, and for a null heap. */
char* ZTAPI ztGetExceedPageMessage(HWND window, QxstgHeap* heap, uint32_t pool);

ZT_END_C
