/* The events that a report raises. The host installs a window procedure with ZTM_SETCALLBACK; it is called with
 * WM_COMMAND, the event code in the high word of wParam and the control's identifier in the low word. */
#pragma once

#include <zentable/results.h>
#include <zentable/storage.h>

ZT_BEGIN_C

/* Behind each code: its arguments in order, and what a reply other than 0 does. */
typedef enum ZtEventCode {
    ZT_EVENT_ITEM_CHANGED = 256,   /* row, column name, new text; reply 1 rejects, 2 rejects silently */
    ZT_EVENT_ITEM_ERROR = 512,     /* row, column name, text; reply 1 no message, 2 take it, 3 drop it */
    ZT_EVENT_RETRIEVE_START = 768, /* reply 1 cancels, 2 appends to the rows held */
    ZT_EVENT_RETRIEVE_END = 769,   /* rows held */
    ZT_EVENT_RETRIEVE_ROW = 770,   /* rows so far; a reply cancels */
    ZT_EVENT_UPDATE_START = 1024,  /* a reply cancels */
    ZT_EVENT_UPDATE_END = 1025,
    ZT_EVENT_DOUBLE_CLICKED = 1280,     /* x, y, row, object name; a reply stops the default action */
    ZT_EVENT_CLICKED = 1281,            /* as DOUBLE_CLICKED */
    ZT_EVENT_RBUTTON_DBLCLK = 1282,     /* x, y, key flags */
    ZT_EVENT_DB_ERROR = 1536,           /* code, message, SQL, buffer, row; a reply suppresses the message box */
    ZT_EVENT_ITEM_FOCUS_CHANGED = 1792, /* row, column name */
    ZT_EVENT_ROW_FOCUS_CHANGED = 2048,  /* row */
    ZT_EVENT_CHILD_ROW_CHOSEN = 2049,
    ZT_EVENT_TAB_OUT = 2304,
    ZT_EVENT_BACKTAB_OUT = 2305,
    ZT_EVENT_UP_OUT = 2306,
    ZT_EVENT_DOWN_OUT = 2307,
    ZT_EVENT_ENTER = 2308, /* a reply consumes the key */
    ZT_EVENT_LOSE_FOCUS = 2309,
    ZT_EVENT_GET_FOCUS = 2310,
    ZT_EVENT_MOUSE_MOVE = 2311,   /* x, y, key flags */
    ZT_EVENT_LBUTTON_UP = 2313,   /* as DOUBLE_CLICKED */
    ZT_EVENT_RBUTTON_DOWN = 2314, /* x, y, key flags */
    ZT_EVENT_RBUTTON_UP = 2315,   /* x, y, key flags */
    ZT_EVENT_EDIT_CHANGED = 2316, /* row, column name, text */
    ZT_EVENT_HSCROLL = 2317,      /* position, pane */
    ZT_EVENT_VSCROLL = 2318,      /* position */
    ZT_EVENT_SQL_PREVIEW = 2319,  /* source, statement, SQL, buffer, row; reply 1 stops an update, 2 skips */
    ZT_EVENT_RESIZE = 2320,       /* sizing type, width, height */
    ZT_EVENT_MOVED = 2321,
    ZT_EVENT_SYS_CHAR = 2322,    /* see ZTM_GETSYSCHAR; a reply consumes it */
    ZT_EVENT_PRINT_START = 2323, /* pages */
    ZT_EVENT_PRINT_PAGE = 2324,  /* page, copy; a reply skips the page */
    ZT_EVENT_PRINT_END = 2325,   /* pages printed */
    ZT_EVENT_KEY = 2326,         /* virtual key, 1 Shift + 2 Ctrl; a reply consumes the key */
    ZT_EVENT_DROPDOWN = 2327,    /* a reply keeps the list closed */
    ZT_EVENT_GRAPH_CREATED = 2328,
    ZT_EVENT_PRINT_MARGIN_CHANGED = 2329,
    ZT_EVENT_NC_HITTEST = 2336,
    ZT_EVENT_NC_RBUTTON_DOWN = 2337,
    ZT_EVENT_MESSAGE_TEXT = 2338, /* text */
    ZT_EVENT_NC_LBUTTON_DOWN = 2339,
    ZT_EVENT_NC_LBUTTON_DBLCLK = 2340,
    ZT_EVENT_NEED_TRANSACTION = 2341, /* the host should call ztSetTrans */
    ZT_EVENT_OLE_INPLACE_ACTIVE = 2342,
    ZT_EVENT_OLE_NOTIFY_19 = 2343,
    ZT_EVENT_OLE_QUERY = 2344,
    ZT_EVENT_OLE_VALUE = 2345,
    ZT_EVENT_OLE_ACTIVATE = 2352,
    ZT_EVENT_WINDOW_DEACTIVATED = 2353,
    ZT_EVENT_WINDOW_ACTIVATED = 2354,
} ZtEventCode;

/* The arguments of the running event: numbers, and texts that last as long as the event. */
typedef struct ZtNotifyArgs {
    intptr_t words[6];
    void* reserved;
} ZtNotifyArgs;
ZT_ASSERT_SIZE32(ZtNotifyArgs, 28);

ZtNotifyArgs* ZTAPI ztGetNotifyArgs(HWND window);

/* Sets the reply to the running event. */
int16_t ZTAPI ztSetRC(HWND window, int32_t reply);

/* Enables and disables events; all are enabled at first. docs/events.md has the bits. */
int16_t ZTAPI ztSetEventFlags(HWND window, uint32_t first, uint32_t second);

/* The statement of ZT_EVENT_SQL_PREVIEW, or null; what replaces it is what the database gets. */
const char* ZTAPI ztSQLGetSyntax(HWND window);
int16_t ZTAPI ztSQLSetSyntax(HWND window, const char* sql);

/* During the events of an update: the row being written, and its buffer. */
int32_t ZTAPI ztUpdateSQLGetRow(HWND window);
int16_t ZTAPI ztUpdateSQLGetQ(HWND window);

/* The text of ZT_EVENT_MESSAGE_TEXT while it runs; otherwise an empty one. It belongs to the report. */
const char* ZTAPI ztGetMessageText(HWND window);
/* A new text that says so when the bands do not fit on the page; otherwise null. */
char* ZTAPI ztGetExceedPageMessage(HWND window, QxstgHeap* heap, uint32_t pool);

ZT_END_C
