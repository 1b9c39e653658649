/*
 * Draws with plain GDI calls straight onto the caller's device context.
 */
#include "ole/selection_marks.h"

#include "support/gdi/owners.h"

namespace ole {

void oleDrawHandles(HDC dc, const RECT& handle, bool filled, bool inverted) {
    if (inverted) {
        // Inverting the same rectangle a second time restores the pixels, so filled plays no part
        // here.
        InvertRect(dc, &handle);
        return;
    }
    const support::Selected pen{dc, GetStockObject(BLACK_PEN)};
    const support::Selected brush{dc, GetStockObject(filled ? BLACK_BRUSH : WHITE_BRUSH)};
    Rectangle(dc, handle.left, handle.top, handle.right, handle.bottom);
}

void oleDrawHatchedBorder(HDC dc, RECT rect, int width) {
    static constexpr WORD diagonals[] = {0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77};
    const support::Bitmap pattern{CreateBitmap(8, 8, 1, 1, diagonals)};
    const support::Brush hatch{CreatePatternBrush(pattern.get())};
    // Starts at the outermost ring and shrinks inwards: a width of 3 frames the rectangle at 3, 2
    // and 1 pixels outside, never covering its inside.
    InflateRect(&rect, width, width);
    for (int ring = 0; ring < width; ++ring) {
        FrameRect(dc, &rect, hatch.get());
        InflateRect(&rect, -1, -1);
    }
}

}  // namespace ole
