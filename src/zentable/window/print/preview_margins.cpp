// Dragging the margins on the preview's rulers.
#include <zentable/properties.h>

#include "support/os/scope.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/rows/events.h"
#include "zentable/rows/refresh.h"
#include "zentable/window/dragging.h"
#include "zentable/window/mouse.h"
#include "zentable/window/print/page_setup.h"
#include "zentable/window/print/preview.h"
#include "zentable/window/scroll/scroll_state.h"

namespace zentable {
namespace {

using enum ZtTrackMode;

bool isSideMargin(ZtTrackMode margin) { return margin == MarginLeft || margin == MarginRight; }

ZtTrackMode markerAt(ZtInstance& instance, POINT point, const RECT& paper, const RECT& margins) {
    const SIZE rulers = rulerSize(instance);
    const auto isOnRuler = [](int position, int start, int end, int size) {
        return size > 0 &&
               ((position >= start - size && position <= start) || (position >= end && position <= end + size));
    };
    const auto isNear = [](int position, int margin) { return std::abs(position - margin) <= 2; };
    if (isOnRuler(point.y, paper.top, paper.bottom, rulers.cy)) {
        if (isNear(point.x, margins.left)) return MarginLeft;
        if (isNear(point.x, margins.right)) return MarginRight;
    }
    if (isOnRuler(point.x, paper.left, paper.right, rulers.cx)) {
        if (isNear(point.y, margins.top)) return MarginTop;
        if (isNear(point.y, margins.bottom)) return MarginBottom;
    }
    return None;
}

// The statement that puts a margin at a point. At least one pixel stays between it and the opposite one.
std::string marginStatement(ZtInstance& instance, ZtTrackMode margin, POINT point) {
    const RECT paper = previewPaperRect(instance, isInRightPane(instance, point.x));
    const PrintSettings& print = instance.print;
    const struct {
        const char* name;
        int64_t distance;
        int32_t opposite;
    } sides[] = {
        {"left", point.x - paper.left + 1, print.marginRight},
        {"right", paper.right - point.x, print.marginLeft},
        {"top", point.y - paper.top + 1, print.marginBottom},
        {"bottom", paper.bottom - point.y, print.marginTop},
    };
    const auto& side = sides[static_cast<int>(margin) - static_cast<int>(MarginLeft)];
    const int64_t wanted =
        std::max<int64_t>(side.distance, 0) * 100 / (instance.previewZoom ? instance.previewZoom : 100);

    const support::Restore previewZoom{instance.previewZoom, 0};
    const support::Restore zoom{instance.zoom, 0};
    const bool across = isSideMargin(margin);
    const SIZE page = instance.preview->printable;
    const int64_t room = across ? int64_t{page.cx} - ztUnitsToPixelsX(instance, side.opposite)
                                : int64_t{page.cy} - ztUnitsToPixelsY(instance, side.opposite);
    const int32_t pixels = std::max(saturate<int32_t>(wanted > room ? room - 1 : wanted), 0);
    const int32_t units = across ? ztPixelsToUnitsX(instance, pixels) : ztPixelsToUnitsY(instance, pixels);
    return "zentable.print.margin." + std::string{side.name} + "=" + std::to_string(units);
}

}  // namespace

HCURSOR ztPreviewMarginCursor(ZtInstance& instance, POINT point) {
    const bool rightPane = isInRightPane(instance, point.x);
    const RECT margins = previewMarginRect(instance, rightPane);
    if (PtInRect(&margins, point)) return nullptr;
    const ZtTrackMode marker = markerAt(instance, point, previewPaperRect(instance, rightPane), margins);
    instance.mouse->mode = marker;
    if (marker == None) return classCursor(instance);
    return isSideMargin(marker) ? columnDragCursor() : rowDragCursor();
}

void ztPreviewMarginStart(ZtInstance& instance, POINT point) {
    MouseState& mouse = instance.mouse.get();
    mouse.drag.emplace(ZtTrackRecord{.start = point, .line = {.vertical = isSideMargin(mouse.mode)}});
}

void ztPreviewMarginTrack(ZtInstance& instance, POINT point) {
    if (ZtTrackRecord* drag = instance.mouse->drag.find()) drag->line.moveTo(instance, point);
}

void ztPreviewMarginCommit(ZtInstance& instance, POINT point) {
    instance.mouse->drag.reset();
    const ZtTrackMode margin = std::exchange(instance.mouse->mode, None);
    if (margin < MarginLeft || !instance.printPreview) return repaintNow(instance);

    char* const error = ztModify(instance.window, marginStatement(instance, margin, point).c_str());
    throwIfGone(instance);
    if (error) ztStgFree(instance.window, error);
    raiseEvent(instance, ZT_EVENT_PRINT_MARGIN_CHANGED);
}

}  // namespace zentable
