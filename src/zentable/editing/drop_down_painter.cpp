// Drawing a drop-down cell with its arrow button.
#include "zentable/editing/drop_down.h"
#include "zentable/editing/styled_cells.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/cell_styles.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/item_texts.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/object_painters.h"

namespace zentable {

namespace {

// This is in screen pixels; drawButton scales it to the resolution of the output device.
constexpr int bevelWidth = 3;
constexpr WORD systemComboArrow = 32738;  // OBM_COMBO

// The null brush leaves the inside alone, so this can go over what is already drawn.
void drawFrame(HDC dc, const RECT& box) {
    const support::Selected pen{dc, GetStockObject(BLACK_PEN)};
    const support::Selected brush{dc, GetStockObject(NULL_BRUSH)};
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
}

// Without a pen there is no outline, so neighbouring shapes meet without a line between them. The
// brush is declared first, so it is still there when its selection ends.
void fillPolygon(HDC dc, std::initializer_list<POINT> corners, COLORREF color) {
    const support::Brush brush{color};
    const support::Selected withBrush{dc, brush};
    const support::Selected withoutPen{dc, GetStockObject(NULL_PEN)};
    Polygon(dc, corners.begin(), static_cast<int>(corners.size()));
}

void drawSystemArrow(HDC dc, const RECT& face) {
    const support::Bitmap arrow{LoadBitmapA(nullptr, MAKEINTRESOURCEA(systemComboArrow))};
    BITMAP shape{};
    if (!arrow || !GetObjectA(arrow, sizeof shape, &shape)) return;
    const support::MemoryDc source{dc};
    const support::Selected selected{source, arrow};
    // Where the bitmap is monochrome, BitBlt paints its 0 bits in the text colour and its 1 bits
    // in the background colour. With SRCAND the white then leaves the button face as it is and the
    // black draws the arrow.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, (face.left + face.right - shape.bmWidth) / 2, (face.top + face.bottom - shape.bmHeight) / 2,
           shape.bmWidth, shape.bmHeight, source, 0, 0, SRCAND);
}

void drawPlainArrow(HDC dc, const RECT& button) {
    // A quarter of the button's width, at least 4, and made odd by the lowest bit. A button from 0
    // to 40 both ways gives 10, then 11, and a triangle with the corners (9, 15), (31, 15) and
    // (20, 26).
    const LONG reach = std::max((button.right - button.left) / 4, 4L) | 1;
    const POINT middle{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    const LONG top = middle.y - reach / 2;
    fillPolygon(dc, {{middle.x - reach, top}, {middle.x + reach, top}, {middle.x, top + reach}}, RGB(0, 0, 0));
}

void drawButton(const ZtInstance& instance, HDC dc, const RECT& box, bool onScreen) {
    const Metrics& metrics = instance.metrics;
    // MulDiv rounds to the nearest unit: at 600 dots per inch for a screen of 96, the bevel of 3
    // becomes 19.
    const RECT face = inflated(box, -MulDiv(bevelWidth, metrics.output.x, metrics.screen.x),
                               -MulDiv(bevelWidth, metrics.output.y, metrics.screen.y));
    const POINT outerStart{box.left, box.bottom}, outerEnd{box.right, box.top};
    const POINT innerStart{face.left, face.bottom}, innerEnd{face.right, face.top};
    // The white polygon covers the left and top edges and the shadow the right and bottom ones.
    // Both share the slanted joints at the bottom left and top right corners. The frame is drawn
    // last because it runs over the outer edge of the bevel.
    fillPolygon(dc, {outerStart, {box.left, box.top}, outerEnd, innerEnd, {face.left, face.top}, innerStart},
                RGB(255, 255, 255));
    fillPolygon(dc, {outerStart, {box.right, box.bottom}, outerEnd, innerEnd, {face.right, face.bottom}, innerStart},
                GetSysColor(COLOR_BTNSHADOW));
    fillWithColor(dc, face, GetSysColor(COLOR_BTNFACE));
    if (onScreen) {
        drawSystemArrow(dc, face);
    } else {
        drawPlainArrow(dc, box);
    }
    drawFrame(dc, box);
}

// Frames the cell, draws the button and answers the width that the text has to leave free.
int ztDrawDropArrow(const ZtInstance& instance, HDC dc, ZtEditStyle style, const RECT& cell) {
    // The caller has already chosen the colours for the cell's text, and drawSystemArrow sets
    // others in the same DC.
    const support::SavedDc saved{dc};
    const bool onScreen = !instance.printing && !instance.drawingMetafile;
    // Off the screen the system's scroll bar width means nothing, so the button follows the cell:
    // a height of 40 gives a width of 30.
    const int width = onScreen ? GetSystemMetrics(SM_CXVSCROLL) : (cell.bottom - cell.top) * 3 / 4;
    const int room = arrowRoom(style, width);
    // The frame ends where the room for the arrow starts. When the style leaves no room, it runs
    // round the whole cell and there is no button.
    drawFrame(dc, {cell.left, cell.top, cell.right - room, cell.bottom});
    if (room > 0) drawButton(instance, dc, {cell.right - width, cell.top, cell.right, cell.bottom}, onScreen);
    return room;
}

DisplayText shownText(ZtInstance& instance, int32_t row, ColumnObject& column, ZtEditStyle style) {
    // While the definition is shown, the cell has the column's name in place of a value, or the
    // database name if that is empty.
    if (!instance.showDefinition) return translatedItemText(instance, row, column, style).value_or(DisplayText{});
    return {column.name.empty() ? instance.table->columns[column.column].dbName.value_or("") : column.name};
}

}  // namespace

void ztPaintDropDownItem(ZtInstance& instance, ZtPaintContext& context, int32_t row, ColumnObject& column,
                         const RECT& cell) {
    if (!context.needs(instance, cell)) return;
    const ZtEditStyle style = ztCurrentEditStyleFlags(instance, row, column);
    const DisplayText shown = shownText(instance, row, column, style);
    selectTextColors(instance, context, column, row - column.rowOffset, shown.color);
    ztSetSelectionColors(instance, context, column);

    RECT box = inflated(cell, -1, -1);
    box.right -= ztDrawDropArrow(instance, context.dc, style, cell);
    if (context.selected.transparent == false) fillWithColor(context.dc, box, context.selected.backColor.value_or(0));
    // Moved only after the fill, so that the strip to the left of an indented text gets the
    // background as well.
    box.left = cell.left + (showsListAlways(style) || takesTyping(style) ? 1 : 2);
    // Without DT_NOPREFIX an ampersand in the data would vanish and underline the next character.
    DrawTextA(context.dc, shown.text.c_str(), -1, &box, DT_NOPREFIX);
}

}  // namespace zentable
