// The combo boxes of fill patterns and of line styles.
#include <zentable/dialog_services.h>

#include <iterator>

#include "support/gdi/device.h"
#include "support/gdi/owners.h"
#include "support/ui/style_entries.h"

using namespace support;

namespace {

// An entry's value is its index here, so reordering the styles changes what the callers' values
// mean.
constexpr int hatchStyles[] = {HS_HORIZONTAL, HS_BDIAGONAL, HS_VERTICAL, HS_CROSS, HS_FDIAGONAL, HS_DIAGCROSS};
// One past the last hatch, here 6: the entry that drawFill paints with the brush already in the
// device context.
constexpr uint32_t noHatch = std::size(hatchStyles);

constexpr uint32_t noLine = 0;
constexpr int penStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};  // from entry 1
constexpr uint32_t lastStyledLine = std::size(penStyles);
// Entries 6 to 14 are plain bars, 2 to 10 pixels thick.
constexpr uint32_t lastWideLine = 14;

void drawBox(HDC dc, const RECT& box, HGDIOBJ brush) {
    const Selected selection{dc, brush};
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
}

void drawFill(const DRAWITEMSTRUCT& item) {
    const RECT box = shrunk(item.rcItem, 2);
    frameItem(item);
    // A transparent hatch paints only its lines, so the window colour goes under it first;
    // otherwise the item's former pixels would show between them.
    drawBox(item.hDC, box, GetSysColorBrush(COLOR_WINDOW));
    const SavedDc saved{item.hDC};
    SetBkMode(item.hDC, TRANSPARENT);
    if (item.itemData < noHatch) {
        drawBox(item.hDC, box, Brush{hatchStyles[item.itemData], GetSysColor(COLOR_WINDOWTEXT)});
    } else {
        drawBox(item.hDC, box, GetCurrentObject(item.hDC, OBJ_BRUSH));
    }
}

void drawLine(const DRAWITEMSTRUCT& item) {
    const HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, GetSysColorBrush(isSelected(item) ? COLOR_BTNSHADOW : COLOR_WINDOW));
    RECT sample = item.rcItem;
    InflateRect(&sample, -textMetrics(dc).tmAveCharWidth, 0);
    const int height = sample.bottom - sample.top;

    const SavedDc saved{dc};
    SetBkMode(dc, TRANSPARENT);
    if (item.itemData == noLine) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        textOut(dc, sample.left, sample.top + 2, "(None)");
    } else if (item.itemData <= lastStyledLine) {
        // Entry 0 is no line, hence the shift by one: entry 2 is PS_DASH. GDI draws the broken
        // styles only at a width of 1.
        const Pen pen{penStyles[item.itemData - 1], 1, GetSysColor(COLOR_WINDOWTEXT)};
        const Selected selection{dc, pen};
        MoveToEx(dc, sample.left, sample.top + height / 2, nullptr);
        LineTo(dc, sample.right, sample.top + height / 2);
    } else if (item.itemData <= lastWideLine) {
        // Entry 6 gives 6 - 5 + 1 = 2 pixels; in a sample 16 high the bar then starts 7 below its
        // top.
        const int width = static_cast<int>(item.itemData - lastStyledLine) + 1;
        PatBlt(dc, sample.left, sample.top + (height - width) / 2, sample.right - sample.left, width, BLACKNESS);
    }
}

int32_t fill(HWND combo, uint32_t first, uint32_t last, int32_t current) {
    for (uint32_t value = first; value <= last; ++value) addStyleEntry(combo, value);
    return selectStyleEntry(combo, current);
}

}  // namespace

int32_t ZTAPI shInitFillCombo(HWND combo, int32_t current) { return fill(combo, 0, noHatch, current); }

int32_t ZTAPI shMeasureFillCombo(HWND dialog, MEASUREITEMSTRUCT* item) {
    const TEXTMETRICA metrics = textMetrics(WindowDc{GetDlgItem(dialog, item->CtlID)});
    item->itemHeight = metrics.tmHeight + metrics.tmInternalLeading;
    return static_cast<int32_t>(item->itemHeight);
}

void ZTAPI shDrawFillCombo(const DRAWITEMSTRUCT* item) {
    // With no entry to draw, as in a combo box without a selection, itemData stands for no style,
    // so just an empty frame appears.
    if (item) isEmpty(*item) ? frameSwatch(*item) : drawFill(*item);
}

int32_t ZTAPI shInitLineCombo(HWND combo, int32_t current, int32_t withNone, int32_t withWidths) {
    // Without the None entry the values still start at 1, so a value names the same line in each
    // variant of the list.
    return fill(combo, withNone ? noLine : 1, withWidths ? lastWideLine : lastStyledLine, current);
}

void ZTAPI shDrawLineCombo(const DRAWITEMSTRUCT* item) {
    if (item) isEmpty(*item) ? frameSwatch(*item) : drawLine(*item);
}
