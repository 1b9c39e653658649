/* Drawing services: wrapped and turned text, flat and 3-D edges, and recolouring 16-colour bitmaps. */
#pragma once

#include <zentable/base.h>
#include <zentable/storage.h>

ZT_BEGIN_C

/* Flags of shWinDrawText. Those that DrawText has too have its values. */
enum {
    SH_TEXT_CENTER = 0x0001,
    SH_TEXT_RIGHT = 0x0002,
    SH_TEXT_NO_CLIP = 0x0100,
    SH_TEXT_MEASURE = 0x0400,
    SH_TEXT_JUSTIFY = 0x1000
};

/* Wraps a text at blanks and answers the height used. The text runs to its terminator, whatever `length` says. With a
   region, drawing is clipped to its part inside the box, and the region is left as the context's clip region. */
int32_t ZTAPI shWinDrawText(HDC dc, const char* text, int32_t length, const RECT* box, uint32_t flags, HRGN clip);

/* Flags of shDrawText: one anchor, and one origin of each direction. */
enum {
    SH_TURN_ANCHOR_LEFT = 0x0002,
    SH_TURN_ANCHOR_CENTER = 0x0004,
    SH_TURN_ANCHOR_RIGHT = 0x0008,
    SH_TURN_ORIGIN_CENTER = 0x0040,
    SH_TURN_ORIGIN_LEFT = 0x0080,
    SH_TURN_ORIGIN_RIGHT = 0x0100,
    SH_TURN_ORIGIN_BOTTOM = 0x0200,
    SH_TURN_ORIGIN_MIDDLE = 0x0400,
    SH_TURN_ORIGIN_TOP = 0x0800,
    SH_TURN_SHRINK = 0x1000
};

/* Draws lines turned by the font's escapement, and answers how many the box may hold. Shrinking changes `font`, deletes
   the font selected into `dc` and leaves a new one there, which the caller owns. */
int32_t ZTAPI shDrawText(HDC dc, const char* text, const RECT* box, LOGFONTA* font, uint32_t flags, HDC measuringDc);

/* The 2-D calls take the sides as BF_LEFT, BF_TOP, BF_RIGHT and BF_BOTTOM, and these. */
enum { OS_DRAW_BLACK = 0x10, OS_DRAW_WHITE = 0x20, OS_DRAW_SYSTEM_COLOR = 0x40 };

/* GetSysColor. osDrawMiddle fills the box less `inset` pixels on each side named in `flags`. */
COLORREF ZTAPI osGetSysColor(int32_t index);
void ZTAPI osDrawMiddle(HDC dc, const RECT* box, COLORREF color, uint32_t flags, int32_t inset);
void ZTAPI osDrawEdge2D(HDC dc, const RECT* box, COLORREF color, uint32_t flags);
/* `edges` are BDR_ flags; `sides` are the four sides, BF_MIDDLE and BF_SOFT. */
void ZTAPI osDrawEdge3D(HDC dc, const RECT* box, uint32_t edges, uint32_t sides);

/* These set one entry of a 16-colour bitmap's colour table: to a system colour (a COLOR_ index), or to a colour. */
void ZTAPI shBitmapColor(QxstgHeap* heap, uint32_t pool, HBITMAP bitmap, int32_t entry, int32_t systemColor);
void ZTAPI shBitmapColorSet(QxstgHeap* heap, uint32_t pool, HBITMAP bitmap, int32_t entry, COLORREF color);
/* The pairs apply in order: a later one sees the result of an earlier one. */
void ZTAPI shBitmapColorMap(QxstgHeap* heap, uint32_t pool, HBITMAP bitmap, const COLORREF* from, const COLORREF* to,
                            int32_t count);
/* Maps the three standard greys to the user's button colours. */
void ZTAPI shBitmapColorMap3D(QxstgHeap* heap, uint32_t pool, HBITMAP bitmap);

ZT_END_C
