// Moving the pixels that are on the screen already, and painting only what that uncovers.
#include <algorithm>
#include <cstdlib>

#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/units.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/events.h"
#include "zentable/rows/row_focus.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/layout.h"
#include "zentable/window/paint/pages.h"
#include "zentable/window/paint/painter.h"
#include "zentable/window/scroll/scrolling.h"

namespace zentable {

namespace {

// Borders, focus frames and a row's fill reach this far beyond their row.
constexpr int32_t rowOverhang = 2;

// Moves pixels and gathers what is left to paint, so that the window is told of it once: each telling is a call of
// the window manager.
class PixelMove {
public:
    PixelMove(ZtInstance& report, HDC target, POINT by) : instance{report}, dc{target}, shift{by} {}
    PixelMove(const PixelMove&) = delete;
    ~PixelMove() {
        if (RECT box; GetRgnBox(toPaint, &box) == NULLREGION) return;
        if (const HWND window = outermostReport(instance).window) InvalidateRgn(window, toPaint, FALSE);
    }

    // Leaves an area out: it is neither drawn over nor copied.
    void keep(const RECT& area) {
        ExcludeClipRect(dc, area.left, area.top, area.right, area.bottom);
        const HRGN pixels = stalePixels();
        CombineRgn(pixels, pixels, support::Region{area}, RGN_OR);
        paint(area);
    }

    void move(const RECT& area) {
        RECT uncovered = area;
        if (std::abs(shift.x) < area.right - area.left && std::abs(shift.y) < area.bottom - area.top) {
            ScrollDC(dc, shift.x, shift.y, &area, &area, nullptr, &uncovered);
            const support::Region moved{area};
            CombineRgn(moved, moved, stalePixels(), RGN_AND);
            OffsetRgn(moved, shift.x, shift.y);
            CombineRgn(toPaint, toPaint, moved, RGN_OR);
        }
        paint(inflated(uncovered, 1, 1));
    }

    void paint(const RECT& area) {
        if (IsRectEmpty(&area)) return;
        SetRectRgn(piece, area.left, area.top, area.right, area.bottom);
        CombineRgn(toPaint, toPaint, piece, RGN_OR);
    }

    void paintRow(int32_t row) {
        if (const auto box = rowRectangle(instance, row)) paint(inflated(*box, 0, rowOverhang));
    }

private:
    // Read when first needed: the window's update region changes only once the move is over.
    HRGN stalePixels() {
        if (!staleRead) GetUpdateRgn(instance.window, stale, FALSE);
        staleRead = true;
        return stale;
    }

    ZtInstance& instance;
    const HDC dc;
    const POINT shift;
    const support::Region stale{RECT{}};  // whose pixels must not turn up elsewhere
    bool staleRead = false;
    const support::Region toPaint{RECT{}};
    const support::Region piece{RECT{}};
};

// The objects of the two layers stay where they are when the rows move. Sideways only those that fill the window do.
void keepLayerObjects(ZtInstance& instance, PixelMove& pixels, bool sideways) {
    for (const ZtBand* layer : {instance.foreground.get(), instance.background.get()}) {
        for (size_t i = 0; layer && i < layer->objects.size(); ++i) {
            const ZtObject& object = *layer->objects[i];
            if (object.kind == ZtObjectKind::Crosstab) continue;
            if (sideways ? !object.sizeToDisplay : !isVisible(instance, object)) continue;
            const auto* shape = object.as<ShapeObject>();
            const auto* line = object.as<LineObject>();
            const PenAttrs* pen = shape ? &shape->pen : line ? &line->pen : nullptr;
            const int32_t overhang = pen ? std::max(attributeInt(instance, pen->width), 0) / 2 + 1 : 0;
            pixels.keep(inflated(layerObjectRect(instance, object, false), overhang, overhang));
            if (instance.view.splitPos != 0) {
                pixels.keep(inflated(layerObjectRect(instance, object, true), overhang, overhang));
            }
        }
    }
}

void moveSideways(ZtInstance& instance, PixelMove& pixels, bool rightPane) {
    const Viewport& view = instance.view;
    RECT pane = clientArea(instance);
    if (rightPane) {
        pane.left = view.splitPos + splitBarWidth();
        pixels.paint({pane.left - 1, pane.top, pane.left, pane.bottom});
    } else if (view.splitPos != 0) {
        pane.right = view.splitPos;
    }
    keepLayerObjects(instance, pixels, true);
    pixels.move(pane);

    const RowFocusIndicator* indicator = instance.rowFocus.find();
    if (indicator && (indicator->frame || indicator->bitmap)) pixels.paintRow(instance.table->currentRow);
}

// Only whole rows are shown, so what lies before the first and behind the last is painted anew.
void paintAroundRows(ZtInstance& instance, PixelMove& pixels) {
    const ZtTable& table = *instance.table;
    const RECT area = inflated(instance.detail.rect, 0, rowOverhang);
    const auto first = rowRectangle(instance, table.firstVisibleRow);
    const auto last = rowRectangle(instance, table.lastVisibleRow);
    if (!first || !last) return pixels.paint(area);

    const auto edge = [&](LONG y) {
        return std::max(std::min(y, instance.detail.rect.bottom), instance.detail.rect.top);
    };
    pixels.paint({area.left, area.top, area.right, edge(first->top) + rowOverhang});
    pixels.paint({area.left, edge(last->bottom) - rowOverhang, area.right, area.bottom});
}

// Whether a sparse value shows depends on the row above being visible, so the rows that were and are first change too.
void paintNewRows(ZtInstance& instance, PixelMove& pixels, RowRange oldRows) {
    const ZtTable& table = *instance.table;
    if (!instance.sparseObjects.empty()) {
        pixels.paintRow(table.firstVisibleRow);
        pixels.paintRow(oldRows.first);
    }
    RECT band = instance.detail.rect;
    if (const auto box = rowRectangle(instance, oldRows.first); box && oldRows.first > table.firstVisibleRow) {
        pixels.paint({band.left, band.top, band.right, box->top + rowOverhang});
    }
    if (const auto box = rowRectangle(instance, oldRows.last); box && oldRows.last < table.lastVisibleRow) {
        pixels.paint({band.left, box->bottom - rowOverhang, band.right, band.bottom});
    }
    if (oldRows.last < table.firstVisibleRow || oldRows.first > table.lastVisibleRow) pixels.paint(band);
}

void moveRows(ZtInstance& instance, PixelMove& pixels, RowRange oldRows) {
    keepLayerObjects(instance, pixels, false);
    pixels.move(instance.detail.rect);
    paintAroundRows(instance, pixels);
    paintNewRows(instance, pixels, oldRows);
    if (instance.processing == Processing::Crosstab) {
        const RECT client = clientArea(instance);
        pixels.paint({0, 0, client.right, instance.detail.rect.top});
        pixels.paint({0, instance.detail.rect.bottom, client.right, client.bottom});
    }
}

bool isPaintedNow(const ZtInstance& instance) {
    return !instance.redrawOff && instance.processing != Processing::RichText && IsWindowVisible(instance.window);
}

void moveAndPaint(ZtInstance& instance, POINT shift, bool rightPane, RowRange oldRows) {
    const support::WindowDc dc{instance.window};
    const bool diagonal = shift.x != 0 && shift.y != 0;
    if (diagonal || (isGridLike(instance) && !instance.sparseObjects.empty())) {
        ztInvalidate(instance, nullptr);
    } else {
        const support::SavedDc saved{dc};
        PixelMove pixels{instance, dc, shift};
        if (instance.printPreview) {
            pixels.move(clientArea(instance));
        } else if (shift.x != 0) {
            moveSideways(instance, pixels, rightPane);
        } else {
            moveRows(instance, pixels, oldRows);
        }
    }
    ztPaintWindow(instance, dc);
}

}  // namespace

void ztScrollContents(ZtInstance& instance, POINT position, POINT shift, bool rightPane, RowRange oldRows) {
    if (shift.y != 0 && !instance.printPreview) {
        ztCalcVisibleRows(instance);
        ztInvalidateDependents(instance, instance.pageDependents, allVisibleRows);
    }
    if (isPaintedNow(instance)) moveAndPaint(instance, shift, rightPane, oldRows);
    if (shift.x != 0)
        raiseEvent(instance, ZT_EVENT_HSCROLL, {ztPixelsToUnitsX(instance, position.x), rightPane ? 2 : 1});
    if (shift.y != 0) raiseEvent(instance, ZT_EVENT_VSCROLL, {ztPixelsToUnitsY(instance, position.y)});
}

}  // namespace zentable
