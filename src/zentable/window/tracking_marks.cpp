/*
 * Draws drag marks with a pen that inverts, so a TrackingLine moves by repeating its last line,
 * which wipes it, and then drawing and remembering the new one.
 */
#include "zentable/window/tracking_marks.h"

#include "zentable/model/instance.h"

namespace zentable {
namespace {

support::Pen penFor(TrackingCanvas::Stroke stroke) {
    if (stroke == TrackingCanvas::Stroke::Thin) return {PS_SOLID, 1, RGB(0, 0, 0)};
    return {PS_INSIDEFRAME, GetSystemMetrics(SM_CXFRAME) - GetSystemMetrics(SM_CXBORDER), RGB(193, 193, 193)};
}

}  // namespace

// Members are destroyed in reverse order: saved goes first, while pen and dc still exist, so the
// pen is no longer selected when it is deleted.
TrackingCanvas::TrackingCanvas(const ZtInstance& instance, Stroke stroke)
    : size{instance.view.clientWidth, instance.view.clientHeight}, dc{instance.window}, pen{penFor(stroke)}, saved{dc} {
    SetROP2(dc, R2_NOTXORPEN);
    SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
}

void TrackingCanvas::line(POINT from, POINT to) const {
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

void TrackingLine::moveTo(const ZtInstance& instance, POINT point) {
    const TrackingCanvas canvas{instance, TrackingCanvas::Stroke::Thin};
    const auto draw = [&](int32_t at) { vertical ? canvas.verticalLine(at) : canvas.horizontalLine(at); };
    if (drawnAt) draw(*drawnAt);
    drawnAt = vertical ? point.x : point.y;
    draw(*drawnAt);
}

}  // namespace zentable
