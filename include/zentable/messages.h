/* The command messages of a report window. Rows and columns count from 1. */
#pragma once

#include <zentable/results.h>

ZT_BEGIN_C

typedef enum ZtMessage {
    ZTM_PREPARE = WM_USER + 1, /* the definition has changed */
    ZTM_RESETEDIT = WM_USER + 278,
    ZTM_PRINT = WM_USER + 279,     /* wParam no cancel dialog, or a print job with its DC in lParam */
    ZTM_UPDATE = WM_USER + 280,    /* wParam skip the pending edit, lParam keep the states; 0 or -1 */
    ZTM_SAVEAS = WM_USER + 281,    /* wParam file type, lParam file name */
    ZTM_RETRIEVE = WM_USER + 282,  /* wParam yield, lParam ZtRetrieveArgs*; the row count or -1 */
    ZTM_DELETEROW = WM_USER + 283, /* lParam row, 0 the current one; 1 or -1 */
    ZTM_SORT = WM_USER + 284,      /* 1, 0 nothing to sort, or -1 */
    ZTM_SETSORT = WM_USER + 285,   /* lParam text, null to ask the user; 1 or -1 */
    ZTM_FILTER = WM_USER + 286,    /* the rows filtered out, or -1 */
    ZTM_SETFILTER = WM_USER + 287, /* lParam text, null to ask the user; 0 or -1 */
    ZTM_INSERTROW = WM_USER + 288, /* lParam the row before which, 0 at the end; the new row */
    ZTM_GETROW = WM_USER + 289,
    ZTM_GETCOLUMN = WM_USER + 290,   /* the number, or with wParam the name */
    ZTM_SCROLLTOROW = WM_USER + 291, /* lParam row; all scrolling answers the first visible row */
    ZTM_SCROLLNEXTROW = WM_USER + 292,
    ZTM_SCROLLPRIORROW = WM_USER + 293,
    ZTM_SCROLLNEXTPAGE = WM_USER + 294,
    ZTM_SCROLLPRIORPAGE = WM_USER + 295,
    ZTM_ROWCOUNT = WM_USER + 296,
    ZTM_DELETEDCOUNT = WM_USER + 297,
    ZTM_FILTEREDCOUNT = WM_USER + 298,
    ZTM_MODIFIEDCOUNT = WM_USER + 299,
    ZTM_SCROLLFIRSTROW = WM_USER + 300,
    ZTM_SCROLLFIRSTCOLUMN = WM_USER + 301,
    ZTM_SCROLLLASTROW = WM_USER + 302,
    ZTM_SCROLLLASTCOLUMN = WM_USER + 303,
    ZTM_IMPORT = WM_USER + 304, /* lParam ZtImportRequest* */
    ZTM_RESET = WM_USER + 305,
    ZTM_SETTABORDER = WM_USER + 306,    /* wParam column, lParam value; the old value */
    ZTM_SELECTROW = WM_USER + 309,      /* wParam select, lParam row or 0 for all */
    ZTM_GETSELECTEDROW = WM_USER + 310, /* lParam the row after which */
    ZTM_GETCLICKEDCOLUMN = WM_USER + 311,
    ZTM_GETCLICKEDROW = WM_USER + 312,
    ZTM_ROWSELECTED = WM_USER + 313,  /* lParam row */
    ZTM_ACCEPTTEXT = WM_USER + 314,   /* 1 or -1 */
    ZTM_GETSQLSELECT = WM_USER + 315, /* lParam char**; free the text with ztStgFree */
    ZTM_NOTSUPPORTED = WM_USER + 316,
    ZTM_SETSQLSELECT = WM_USER + 317,         /* lParam text; 1 or -1 */
    ZTM_RESELECTROW = WM_USER + 318,          /* lParam row; 1 or -1 */
    ZTM_GETBORDERSTYLE = WM_USER + 319,       /* wParam column */
    ZTM_SETBORDERSTYLE = WM_USER + 320,       /* wParam column, lParam style 0 to 6 */
    ZTM_SETROWFOCUSINDICATOR = WM_USER + 321, /* wParam ZT_ROW_FOCUS_ or a bitmap, lParam MAKELONG(x, y) */
    ZTM_HIDEDROPDOWN = WM_USER + 322,
    ZTM_GETSYSCHAR = WM_USER + 323,
    ZTM_SCROLLTOCOLUMN = WM_USER + 324, /* wParam column */
    ZTM_ACCELERATOR = WM_USER + 325,    /* wParam character */
    ZTM_RESETTRANS = WM_USER + 326,     /* lParam the transaction that ends */
    ZTM_CANCELPRINT = WM_USER + 327,
    ZTM_OLEBLOBSAVE = WM_USER + 328,
    ZTM_GETEDITCONTROL = WM_USER + 329,
    ZTM_GETGRAPH = WM_USER + 330,  /* lParam object name */
    ZTM_GETCHILD = WM_USER + 331,  /* lParam object name */
    ZTM_MATCHNAME = WM_USER + 332, /* lParam report name */
    ZTM_TABCOUNT = WM_USER + 333,
    ZTM_GETNESTEDROWCOUNT = WM_USER + 334,
    ZTM_APPENDROWS = WM_USER + 335,    /* lParam ZtRowArray* */
    ZTM_OLEDEACTIVATE = WM_USER + 336, /* lParam a window to close afterwards */
    ZTM_SETCELLFONT = WM_USER + 337,   /* lParam font */
    ZTM_QAHOOK = WM_USER + 338,
    ZTM_SETCALLBACK = WM_USER + 339, /* lParam WNDPROC */
} ZtMessage;

enum { ZT_ROW_FOCUS_NONE, ZT_ROW_FOCUS_FRAME, ZT_ROW_FOCUS_HAND };

/* The file types of ZTM_SAVEAS. A negated type writes the column headings too. The save answers the rows written, -1
 * when it failed, or -2 when the user cancelled the dialog; a quiet report shows none and answers -2 without a name. */
enum {
    ZT_SAVEAS_ASK = 0,             /* the dialog, with "Text with headers" chosen */
    ZT_SAVEAS_TEXT = 2,            /* tab-separated text; without a name the dialog, with "Text" chosen */
    ZT_SAVEAS_TEXT_NO_DIALOG = 11, /* tab-separated text, never the dialog: without a name it fails */
    ZT_SAVEAS_REPORT_FILE = 12,    /* the definition and its rows, which ztLoadFile reads */
    ZT_SAVEAS_HTML = 14            /* an HTML table */
};

/* Further bits of a report window's style. */
enum {
    ZT_STYLE_LIVE_SCROLL = 0x0002,   /* the view follows a thumb that is being dragged */
    ZT_STYLE_STAY_SHOWN = 0x0020,    /* a drop-down report is not hidden after a choice */
    ZT_STYLE_FIXED_HSCROLL = 0x0200, /* the view does not follow the current column sideways */
    ZT_STYLE_ROW_SELECT = 0x0004,    /* the current row is the selected one */
    ZT_STYLE_DROP_DOWN = 0x0010,     /* the list of another report's column */
    ZT_STYLE_NESTED = 0x0040,
    ZT_STYLE_FROM_NAME = 0x0080 /* the window name, "library(entry)", names the definition */
};

LRESULT CALLBACK ztWinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/* Like SendMessage, but past any subclass of the window, except for a rich-text report. */
LRESULT ZTAPI ztSendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/* Changes the style that the window was created with. */
int16_t ZTAPI ztStyleChange(HWND window, uint32_t style);

ZT_END_C
