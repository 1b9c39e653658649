// The look of the spin buttons, in their own window and in the cells of a report.
#include <algorithm>

#include "editmask/control.h"
#include "support/gdi/owners.h"

namespace editmask {
namespace {

using namespace support;

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF lightGrey = RGB(0xC0, 0xC0, 0xC0);

// An odd result goes up to the next even number, so it can exceed an odd upper limit by one: a
// width of 3 with a least of 7 gives 8, and 30 with a most of 19 gives 20.
int evenWithin(int width, int least, int most) { return (std::min(std::max(width, least), most) + 1) & ~1; }

void fill(HDC dc, const RECT& box, COLORREF color) {
    if (IsRectEmpty(&box)) return;
    const Brush brush{color};
    FillRect(dc, &box, brush);
}

// Each fill covers part of the one before. The grey starts one pixel in, which leaves a line of
// the highlight, or of the shadow when pressed, along the top and left.
void paintFace(HDC dc, RECT box, bool pressed) {
    fill(dc, box, black);
    InflateRect(&box, -1, -1);
    if (IsRectEmpty(&box)) return;
    const auto [left, top, right, bottom] = box;
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    fill(dc, box, pressed ? shadow : GetSysColor(COLOR_BTNHIGHLIGHT));
    fill(dc, {left + 1, top + 1, right, bottom}, lightGrey);
    if (pressed) return;
    for (const int depth : {0, 1}) {
        fill(dc, {right - 1 - depth, top + depth, right - depth, bottom}, shadow);
        // On a face one row high the second pass would otherwise draw above the face.
        if (bottom - depth > top) fill(dc, {left + depth, bottom - 1 - depth, right, bottom - depth}, shadow);
    }
}

// The base lies `rise` below the apex.
void paintArrow(HDC dc, POINT apex, int rise, bool pressed) {
    if (pressed) apex = {apex.x + 1, apex.y + 1};
    const POINT corners[] = {apex, {apex.x - rise, apex.y + rise}, {apex.x + rise, apex.y + rise}};
    const Selected pen{dc, GetStockObject(BLACK_PEN)};
    const Selected brush{dc, GetStockObject(BLACK_BRUSH)};
    Polygon(dc, corners, 3);
}

}  // namespace

int emSpinWidth(const RECT& box) {
    return evenWithin(2 * (box.bottom - box.top) / 3 + 2, 7, GetSystemMetrics(SM_CXVSCROLL) + 2);
}

void emPaintSpin(HDC dc, const RECT& box, COLORREF color, SpinButton pressed) {
    // Zero means that the background is left as it is, so black cannot be asked for.
    if (color) fill(dc, box, color);
    const int height = box.bottom - box.top;
    // Rounds down: at a height of 21 both faces get 10 rows, and the row between them keeps the
    // background.
    const int half = height / 2;
    const int width = evenWithin(2 * height / 3, 5, GetSystemMetrics(SM_CXVSCROLL));
    paintFace(dc, {box.right - width, box.top, box.right, box.top + half}, pressed == SpinButton::Up);
    paintFace(dc, {box.right - width, box.bottom - half, box.right, box.bottom}, pressed == SpinButton::Down);

    const int size = width / 4;
    const int margin = (half - size) / 2;
    const LONG middle = box.right - width / 2;
    paintArrow(dc, {middle, box.top + margin}, size, pressed == SpinButton::Up);
    // A negative rise puts the base above the apex, so this arrow points down; the 1 is there
    // because bottom lies just outside the box.
    paintArrow(dc, {middle, box.bottom - margin - 1}, -size, pressed == SpinButton::Down);
}

}  // namespace editmask
