/* The command messages of a report window: docs/hosts.md has each one's arguments and answers in full. Rows and columns
 * count from 1; an argument that a comment does not name is 0. "Shared" marks a message that a report sharing another's
 * rows passes on to their owner. A window without a report answers every message 0. A message posted does what it does
 * sent, once the host's loop dispatches it; its answer is then lost, and a text it points to has to last until then.
 * The rules that hold for every message, export and event are in docs/hosts.md, "What a host can rely on". */
#pragma once

#include <zentable/results.h>

ZT_BEGIN_C

typedef enum ZtMessage {
    ZTM_PREPARE = WM_USER + 1,     /* the definition has changed: prepare again; 0 */
    ZTM_RESETEDIT = WM_USER + 278, /* the editor shows the stored value again, dropping what was typed; 0 */
    ZTM_PRINT = WM_USER + 279,     /* wParam no cancel dialog, or a print job with its DC in lParam; 0 or -1 */
    ZTM_UPDATE = WM_USER + 280,    /* shared; wParam skip the pending edit, lParam keep the states; 0 or -1 */
    ZTM_SAVEAS = WM_USER + 281,    /* wParam file type, lParam file name; the rows written, -1, or -2 cancelled */
    ZTM_RETRIEVE = WM_USER + 282,  /* shared; wParam yield and raise the row event, lParam ZtRetrieveArgs*; rows, -1 */
    ZTM_DELETEROW = WM_USER + 283, /* shared; lParam row, 0 the current one; 1 or -1 */
    ZTM_SORT = WM_USER + 284,      /* shared; applies the sort keys set; 1, 0 no keys or no rows, or -1 */
    ZTM_SETSORT = WM_USER + 285,   /* shared; lParam the keys as text, "" none, null to ask; only sets them; 1 or -1 */
    ZTM_FILTER = WM_USER + 286,    /* shared; applies the filter set; the rows filtered out, or -1 */
    ZTM_SETFILTER = WM_USER + 287, /* shared; lParam the condition, "" none, null to ask; only sets it; 0 or -1 */
    ZTM_INSERTROW = WM_USER + 288, /* shared; lParam the row before which, 0 at the end; the new row */
    ZTM_GETROW = WM_USER + 289,    /* the current row, 0 without rows */
    ZTM_GETCOLUMN = WM_USER + 290, /* the current column's number, or with wParam 1 its name (const char*); 0 none */
    ZTM_SCROLLTOROW = WM_USER + 291, /* lParam row, made current; every scroll answers the first row in view, 0 none */
    ZTM_SCROLLNEXTROW = WM_USER + 292,        /* the next row current, scrolling only as far as it must */
    ZTM_SCROLLPRIORROW = WM_USER + 293,       /* the row before current */
    ZTM_SCROLLNEXTPAGE = WM_USER + 294,       /* one window down; the current row moves as Page Down */
    ZTM_SCROLLPRIORPAGE = WM_USER + 295,      /* one window up; the current row moves as Page Up */
    ZTM_ROWCOUNT = WM_USER + 296,             /* the primary rows, those not deleted or filtered out */
    ZTM_DELETEDCOUNT = WM_USER + 297,         /* the deleted rows that the next update deletes; ZT_BUFFER_DELETE
                                                 numbers them from 1 in the order they were deleted */
    ZTM_FILTEREDCOUNT = WM_USER + 298,        /* the rows that the filter holds out */
    ZTM_MODIFIEDCOUNT = WM_USER + 299,        /* the modified rows of the primary and filter buffers, new rows
                                                 given a value included; not the deleted rows */
    ZTM_SCROLLFIRSTROW = WM_USER + 300,       /* the first row current */
    ZTM_SCROLLFIRSTCOLUMN = WM_USER + 301,    /* the first column of the tab order current */
    ZTM_SCROLLLASTROW = WM_USER + 302,        /* the last row fetched current */
    ZTM_SCROLLLASTCOLUMN = WM_USER + 303,     /* the last column of the tab order current */
    ZTM_IMPORT = WM_USER + 304,               /* shared; lParam ZtImportRequest*, null to ask; see import.h */
    ZTM_RESET = WM_USER + 305,                /* shared; drops every row, the database untouched; 1 */
    ZTM_SETTABORDER = WM_USER + 306,          /* wParam column, lParam tabsequence, 0 none; the old value, -2 or -5 */
    ZTM_SELECTROW = WM_USER + 309,            /* wParam 1 select or 0 not, lParam row or 0 for all; 0 or -1 */
    ZTM_GETSELECTEDROW = WM_USER + 310,       /* lParam the row after which; the next selected row, 0 none */
    ZTM_GETCLICKEDCOLUMN = WM_USER + 311,     /* during a click's events: its column, 0 none */
    ZTM_GETCLICKEDROW = WM_USER + 312,        /* during a click's events its row, 0 none or no click yet; then -1 */
    ZTM_ROWSELECTED = WM_USER + 313,          /* lParam row; 1 selected, 0 not, -1 no such row */
    ZTM_ACCEPTTEXT = WM_USER + 314,           /* converts, checks and stores the editor's text; 1 taken, -1 refused.
                                                 It takes typed keys and ztSetCurrentText's text only: after a
                                                 SetWindowText on the editor it answers 1, stores nothing and raises
                                                 no event, and the cell shows its value again when it moves */
    ZTM_GETSQLSELECT = WM_USER + 315,         /* shared; lParam char**; free the text with ztStgFree; 0 or -1 */
    ZTM_NOTSUPPORTED = WM_USER + 316,         /* -1 */
    ZTM_SETSQLSELECT = WM_USER + 317,         /* shared; lParam the SELECT of the next retrieve, tried first; 1 or -1 */
    ZTM_RESELECTROW = WM_USER + 318,          /* shared; lParam row, read again from the database; 1 or -1 */
    ZTM_GETBORDERSTYLE = WM_USER + 319,       /* wParam column; its object's border 0 to 6, or -2 */
    ZTM_SETBORDERSTYLE = WM_USER + 320,       /* wParam column, lParam style 0 to 6; 0, -2 or -5 */
    ZTM_SETROWFOCUSINDICATOR = WM_USER + 321, /* wParam ZT_ROW_FOCUS_ or a bitmap, lParam MAKELONG(x, y); 1 */
    ZTM_HIDEDROPDOWN = WM_USER + 322,         /* closes an open drop-down list; 0 */
    ZTM_GETSYSCHAR = WM_USER + 323,           /* during ZT_EVENT_SYS_CHAR its character, else 0 */
    ZTM_SCROLLTOCOLUMN = WM_USER + 324,       /* wParam column, made current */
    ZTM_ACCELERATOR = WM_USER + 325,          /* wParam character: to the column it names; 1, or 0 none or no rows */
    ZTM_RESETTRANS = WM_USER + 326,           /* lParam a transaction that ends, forgotten where it is used; 0 */
    ZTM_CANCELPRINT = WM_USER + 327,          /* 1, or -1 when not printing */
    ZTM_OLEBLOBSAVE = WM_USER + 328,          /* for the OLE layer: lParam a closed blob cell's record; 0 */
    ZTM_GETEDITCONTROL = WM_USER + 329,       /* the HWND of the current cell's editor, 0 none */
    ZTM_GETGRAPH = WM_USER + 330,             /* lParam object name; its BgrGraph* (graph.h), 0 none or not built */
    ZTM_GETCHILD = WM_USER + 331,  /* lParam object name; its drop-down's HWND, or a composite's first nested, or 0 */
    ZTM_MATCHNAME = WM_USER + 332, /* lParam report name; 1 when this drop-down report or an owner has it, else 0 */
    ZTM_TABCOUNT = WM_USER + 333,  /* the columns in the tab order */
    ZTM_GETNESTEDROWCOUNT = WM_USER + 334, /* the rows that nested reports have stored, summed over every retrieve */
    ZTM_APPENDROWS = WM_USER + 335,        /* shared; lParam ZtRowArray*; 0 or a ZT_APPEND_ code (row_transfer.h) */
    ZTM_OLEDEACTIVATE = WM_USER + 336,     /* lParam a window posted WM_CLOSE, even with no object active; 0 */
    ZTM_SETCELLFONT = WM_USER + 337,       /* lParam HFONT, whose character cell units=0 then counts in; 0 */
    ZTM_QAHOOK = WM_USER + 338,            /* for test programs: wParam 1 to 3; 0 for another */
    ZTM_SETCALLBACK = WM_USER + 339,       /* lParam the host's WNDPROC, null none; 0 */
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
    ZT_STYLE_FROM_NAME = 0x0080 /* ztCreateWindow loads the report that the window name, "library(entry)", names,
                                   in place of the one given; a dialog's control reads its text without this bit */
};

LRESULT CALLBACK ztWinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/* Like SendMessage, but past any subclass of the window, except for a rich-text report. */
LRESULT ZTAPI ztSendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/* Changes the style that the window was created with. */
int16_t ZTAPI ztStyleChange(HWND window, uint32_t style);

ZT_END_C
