/* What property dialogs share: colour, fill and line combo boxes, font lists, sizes in the user's units, placement. */
#pragma once

#include <zentable/base.h>
#include <zentable/storage.h>

ZT_BEGIN_C

/* The high bits of a style colour say where its low 24 bits come from. */
enum {
    SH_COLOR_CUSTOM = 0x01000000,
    SH_COLOR_WINDOW_TEXT = 0x02000000,
    SH_COLOR_BUTTON_FACE = 0x04000000,
    SH_COLOR_APP_WORKSPACE = 0x10000000,
    SH_COLOR_TRANSPARENT = 0x20000000,
    SH_COLOR_WINDOW = 0x40000000
};

/* These combo boxes are owner-drawn and have no strings: an entry's data is its value. The calls that fill or select
   answer the index selected, or CB_ERR. A profile handle adds the user's four custom colours. */
int32_t ZTAPI shInitColorCombo(void* profile, HWND combo, COLORREF current, int32_t withTransparent);
int32_t ZTAPI shSelectColorCombo(void* profile, HWND combo, COLORREF color);
void ZTAPI shMeasureColorCombo(HWND dialog, MEASUREITEMSTRUCT* item);
void ZTAPI shDrawColorCombo(const DRAWITEMSTRUCT* item);

/* Patterns: 0 horizontal, 1 backward diagonal, 2 vertical, 3 cross, 4 forward diagonal, 5 diagonal cross, 6 none.
   The measure calls answer the item's height. */
int32_t ZTAPI shInitFillCombo(HWND combo, int32_t current);
int32_t ZTAPI shMeasureFillCombo(HWND dialog, MEASUREITEMSTRUCT* item);
void ZTAPI shDrawFillCombo(const DRAWITEMSTRUCT* item);

/* Lines: 0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 to 14 solid and 2 to 10 pixels wide. */
int32_t ZTAPI shInitLineCombo(HWND combo, int32_t current, int32_t withNone, int32_t withWidths);
void ZTAPI shDrawLineCombo(const DRAWITEMSTRUCT* item);

/* One value for each window. Pair every get with a release; the release for WM_NCDESTROY ends the value. */
void* ZTAPI shPropSet(HWND window, void* value);
void* ZTAPI shPropGet(HWND window);
void ZTAPI shPropRelease(HWND window, UINT message);

enum { SH_FONTS_SCREEN = 1, SH_FONTS_PRINTER = 2 };
enum { SH_FACE_RASTER = 0, SH_FACE_VECTOR = 'g', SH_FACE_PRINTER = 'p', SH_FACE_TRUETYPE = 't' };

typedef struct ShFontFace {
    struct ShFontFace* next;
    char type;
    uint8_t characterSet;
    uint8_t pitchAndFamily;
    char name[32];
    uint32_t scalable;
} ShFontFace;
ZT_ASSERT_SIZE32(ShFontFace, 44);

typedef struct ShFontList {
    QxstgHeap* heap;
    uint32_t pool;
    ShFontFace* first;
    ShFontFace* last;
    ShFontFace* current;
    int32_t count;
    uint16_t devices;
    uint32_t characterWidth;
    uint32_t itemHeight;
} ShFontList;
ZT_ASSERT_SIZE32(ShFontList, 36);

/* A list of the faces of the screen, the default printer or both (SH_FONTS_ flags), in the heap and pool; Refresh
   reads them again and Delete frees the list. */
ShFontList* ZTAPI shFontNew(QxstgHeap* heap, uint32_t pool, uint32_t characterWidth, uint32_t itemHeight,
                            uint16_t devices);
void ZTAPI shFontRefresh(ShFontList* fonts);
void ZTAPI shFontDelete(ShFontList* fonts);
/* Answers the current face, which an unknown name leaves unchanged. */
ShFontFace* ZTAPI shFontSetCurrent(ShFontList* fonts, const char* face);
/* The control is a combo box or a list box. Answers the index of the current face, which it selects, or CB_ERR. */
int32_t ZTAPI shFontLoadFaces(ShFontList* fonts, HWND control);
void ZTAPI shFontLoadPoints(ShFontList* fonts, const char* face, HWND control);
void ZTAPI shFontDrawItem(ShFontList* fonts, const DRAWITEMSTRUCT* item);
void ZTAPI shFontMeasureItem(MEASUREITEMSTRUCT* item, uint32_t characterWidth, uint32_t itemHeight);
/* The font's size in points on the context; a null context means the screen. */
int32_t ZTAPI shFontLogfontToPoint(HDC dc, const LOGFONTA* font);

/* The index of the entry that equals the text, or -1. Heap and pool are not used. */
int32_t ZTAPI shIsStringInDDLB(HWND combo, const char* text, QxstgHeap* heap, uint32_t pool);
int32_t ZTAPI shIsStringInListBox(HWND list, const char* text, QxstgHeap* heap, uint32_t pool);

enum { SH_UNIT_CENTIMETRES = 0, SH_UNIT_INCHES = 1, SH_UNIT_BASE = 8, SH_UNIT_ERROR = 999 };

/* Converts centimetres or inches to base units, and base units to the user's measurement; answers the unit of the
   output. `output` must hold 13 bytes. Trailing blanks of `input` are removed in place. */
int32_t ZTAPI shQXUnitConvert(char* input, char* output, int32_t outputSize, int32_t inputUnit, int32_t horizontal,
                              HWND window);

/* Moves a window to the middle of the work area, a small one somewhat higher. */
void ZTAPI shCenterWindow(HWND window);

ZT_END_C
