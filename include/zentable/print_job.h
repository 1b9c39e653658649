/* The default printer, and print jobs on it. Positions are thousandths of an inch from the page's top left corner.
 * The job calls answer 0, or the number that their comment names, and -1 on failure. */
#pragma once

#include <zentable/base.h>
#include <zentable/storage.h>

ZT_BEGIN_C

/* 1 when a default printer is set and a context of it can be made, else 0. */
int32_t ZTAPI shIsThereAPrinter(void);
/* A new context of the default printer, which the caller deletes, or null. `entry` is null, or 80 bytes that receive
 * "device,driver,port". */
HDC ZTAPI shGetPrinterDC(char* entry);

/* The caller's printer settings. The set-up dialog replaces `mode`, which is a block of `heap`. */
typedef struct PrtSettings {
    QxstgHeap* heap;
    DEVMODEA* mode;
} PrtSettings;
ZT_ASSERT_SIZE32(PrtSettings, 8);

typedef struct PrtRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
} PrtRect;

typedef HGLOBAL PrtJobHandle;

enum { PRT_METRIC_PAGE_WIDTH, PRT_METRIC_PAGE_HEIGHT, PRT_METRIC_SPACING, PRT_METRIC_FONT };
enum { PRT_AXIS_HORIZONTAL = 1, PRT_AXIS_VERTICAL = 2 };

/* Lets the user choose the default printer and its settings; 0 whatever the user did. */
int32_t ZTAPI prtJobSetup(HWND owner, PrtSettings* settings);

/* Null on failure. The owner is disabled until the job ends, and the first page is begun. Close ends the last page
 * and the document, and Cancel drops it; both free the handle. Every call on a handle that is no job answers -1.
 * GetMetric answers the page's width or height, the spacing or the current font's slot.
 * The job's output goes to the default printer's port (on the test bed the file "FILE:" in the working folder); a
 * report's print.filename does not change it. A report printed into the job with ZTM_PRINT (wParam the job, lParam
 * prtJobGetDC) begins each of its pages itself, so no prtJobNewPage is needed before, between or after its prints,
 * and each print counts its pages from 1. */
PrtJobHandle ZTAPI prtJobOpen(HWND owner, const char* documentName, PrtSettings* settings);
int32_t ZTAPI prtJobClose(PrtJobHandle job);
int32_t ZTAPI prtJobCancel(PrtJobHandle job);
int32_t ZTAPI prtJobNewPage(PrtJobHandle job);
HDC ZTAPI prtJobGetDC(PrtJobHandle job);
int32_t ZTAPI prtJobGetMetric(PrtJobHandle job, int32_t selector);
/* Character units to thousandths of an inch. */
int32_t ZTAPI prtJobUnitsConvert(PrtJobHandle job, int32_t value, int32_t axis);

/* Slots are 1 to 8; slot 0 is the printer's own font. A negative height is a size in points. Whatever is 0 or null
   stays as it was. DefineFont answers the slot. */
int32_t ZTAPI prtJobDefineFont(PrtJobHandle job, int32_t slot, const char* face, int32_t height, int32_t weight,
                               int32_t family, int32_t pitch, int32_t italic, int32_t underline);
/* Answers the font's height. */
int32_t ZTAPI prtJobSetFont(PrtJobHandle job, int32_t slot);
int32_t ZTAPI prtJobLineHeight(PrtJobHandle job);
int32_t ZTAPI prtJobTextWidth(PrtJobHandle job, const char* text);
/* In tenths of the font's height. */
int32_t ZTAPI prtJobSetSpacing(PrtJobHandle job, int32_t tenths);
/* Every tab stop `width` apart; answers the number of stops. */
int32_t ZTAPI prtJobSetTabs(PrtJobHandle job, int32_t width);

/* Where the next text goes: across and down the page. */
int32_t ZTAPI prtJobGetX(PrtJobHandle job);
int32_t ZTAPI prtJobGetY(PrtJobHandle job);
/* Moves right to `x`, and answers how far the position lies beyond it. */
int32_t ZTAPI prtJobAdvanceX(PrtJobHandle job, int32_t x);

/* Obeys tab, carriage return, line feed, vertical tab and form feed. */
int32_t ZTAPI prtJobPrint(PrtJobHandle job, const char* text);
/* Prints at `x` or beyond, then moves on to `next`; to a new line when that is negative. */
int32_t ZTAPI prtJobPrintTab(PrtJobHandle job, int32_t x, const char* text, int32_t next);
/* Slot -1 is the current font. Answers the x behind the text. */
int32_t ZTAPI prtJobText(PrtJobHandle job, const char* text, int32_t x, int32_t y, int32_t slot);
/* Sends raw bytes; a positive `zeroStandIn` is the character that stands for a zero byte. */
int32_t ZTAPI prtJobPassThrough(PrtJobHandle job, const char* text, int32_t zeroStandIn);

/* A width or height of 0 prints the picture at the size it has on the screen. -1 for a file that is no picture. */
int32_t ZTAPI prtJobBitmap(QxstgHeap* heap, PrtJobHandle job, const char* fileName, int32_t x, int32_t y, int32_t width,
                           int32_t height);
int32_t ZTAPI prtJobLine(PrtJobHandle job, const POINT* from, const POINT* to, int32_t penWidth);
int32_t ZTAPI prtJobRect(PrtJobHandle job, const PrtRect* box, int32_t penWidth);
int32_t ZTAPI prtJobOval(PrtJobHandle job, const PrtRect* box, int32_t penWidth);
int32_t ZTAPI prtJobRoundRect(PrtJobHandle job, const PrtRect* box, int32_t cornerWidth, int32_t cornerHeight,
                              int32_t penWidth);
/* The points reach the device unchanged, so their y is negative down the page. */
int32_t ZTAPI prtJobPolyline(PrtJobHandle job, const POINT* points, int32_t count, int32_t penWidth);

ZT_END_C
