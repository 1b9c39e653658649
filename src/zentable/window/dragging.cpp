/*
 * Turns mouse movement into a new place or size for an object, or a new height for a row. A start
 * call puts a record into the mouse state, the move calls measure from its starting point and draw
 * only a mark on the screen, and the end call takes the record out and applies the result. The
 * report's layout is therefore untouched until the end. The mouse state must already hold the
 * object when ztObjectTrackStart runs, and its mode decides which edges follow.
 */
#include "zentable/window/dragging.h"

#include "zentable/expression/compile.h"
#include "zentable/model/instance.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/rows/refresh.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/hit_test.h"
#include "zentable/window/mouse.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/layout.h"
#include "zentable/window/placement_attributes.h"
#include "zentable/window/scroll/scroll_state.h"

namespace zentable {
namespace {

// How far each edge follows the mouse.
RECT edgeShifts(ZtTrackMode mode, POINT shift) {
    using enum ZtTrackMode;
    // Move matches every edge, so the outline keeps its size. With TopLeft and a shift of 5 and
    // -3, the left edge moves by 5, the top by -3, and the other two stay.
    const auto isAny = [mode](auto... modes) { return mode == Move || ((mode == modes) || ...); };
    return {isAny(Left, TopLeft, BottomLeft) ? shift.x : 0, isAny(Top, TopLeft, TopRight) ? shift.y : 0,
            isAny(Right, TopRight, BottomRight) ? shift.x : 0, isAny(Bottom, BottomLeft, BottomRight) ? shift.y : 0};
}

// An edge that lies outside the window may come back, but none may be dragged out. Only a line may be flat.
bool isAcceptable(const RECT& outline, const RECT& start, const ZtObject& object) {
    const int least = object.kind == ZtObjectKind::Line ? 0 : 1;
    // A start at -20 makes -20 the limit for the left edge, a start at 30 makes it 0.
    return outline.right - outline.left >= least && outline.bottom - outline.top >= least &&
           outline.left >= std::min<LONG>(start.left, 0) && outline.top >= std::min<LONG>(start.top, 0);
}

void ztDrawTrackRect(HDC dc, const RECT& outline) {
    const RECT frame = inflated(outline, GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
    Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
}

// The size changes by the difference of the two shifts. With x 100 and width 50, dragging the left
// edge by 5 gives 105 and 45, so the right edge stays at 150; moving both edges leaves the width
// alone. The sums are made in 64 bits so that they cannot overflow.
void stretch(ZtInstance& instance, ExprRef& start, ExprRef& size, ZtExprAxis axis, int32_t first, int32_t second) {
    setPixels(instance, start, axis, int64_t{attributeInt(instance, start)} + first);
    setPixels(instance, size, axis, int64_t{attributeInt(instance, size)} + second - first);
}

// Each end follows the edge of the outline that it lies on.
void moveEnds(ZtInstance& instance, ExprRef& one, ExprRef& other, ZtExprAxis axis, int32_t first, int32_t second) {
    const int64_t from = attributeInt(instance, one), to = attributeInt(instance, other);
    // A line may run backwards. With x1 at 80 and x2 at 20, x1 lies on the right edge: dragging
    // the left edge by 5 leaves x1 at 80 and makes x2 25.
    if (from > to) std::swap(first, second);
    setPixels(instance, one, axis, from + first);
    setPixels(instance, other, axis, to + second);
}

void reshape(ZtInstance& instance, ZtObject& object, const RECT& shifts) {
    if (auto* line = object.as<LineObject>()) {
        moveEnds(instance, line->x1, line->x2, ZtExprAxis::Horizontal, shifts.left, shifts.right);
        moveEnds(instance, line->y1, line->y2, ZtExprAxis::Vertical, shifts.top, shifts.bottom);
    }
    auto* box = object.as<BoxObject>();
    if (!box) return;
    if (auto* bitmap = object.as<BitmapObject>()) bitmap->picture.reset();

    const bool nested = object.kind == ZtObjectKind::Report;
    stretch(instance, box->x, box->width, ZtExprAxis::Horizontal, shifts.left, shifts.right);
    if (nested && object.autoHeight) return;
    stretch(instance, box->y, box->height, ZtExprAxis::Vertical, shifts.top, shifts.bottom);
    if (!nested) return;
    instance.remeasureNestedPositions = true;
    ztLayout(instance);
}

// Fields that are not columns always qualify; columns do so only with these three edit styles, and
// the rest keep their height.
bool growsWithRow(const FieldObject& field) {
    const auto* column = field.as<ColumnObject>();
    return !column || column->editStyle.is(EditKind::Edit) || column->editStyle.is(EditKind::CheckBox) ||
           column->editStyle.is(EditKind::RadioButtons);
}

// From now on the fields keep their distance from the bottom of each row.
void tieFieldsToRowHeight(ZtInstance& instance) {
    for (size_t i = 0; i < instance.detail.objects.size(); ++i) {
        auto* field = instance.detail.objects[i]->as<FieldObject>();
        if (!field || !growsWithRow(*field)) continue;
        const int64_t height = designedLength(field->height);
        // In a band 100 high, a field at y 10 with height 60 has 30 below it. The text becomes 60,
        // a tab and rowheight()-(30), which makes the field 120 high in a row of 150. The brackets
        // keep the expression valid when the field reaches below the band and the number is
        // negative.
        const int64_t below = int64_t{instance.detail.height} - designedLength(field->y) - height;
        const std::string text = std::to_string(height) + "\trowheight()-(" + std::to_string(below) + ")";
        if (const ExprRef tied = ztExprCompileText(instance, text, ZtExprKind::Long)) {
            tied->axis = ZtExprAxis::Vertical;
            field->height = tied;
            instance.hasRowAttributes = true;
        }
    }
}

void growRow(ZtInstance& instance, int32_t row, int32_t pixels) {
    ZtRowView& view = instance.table->view(row);
    // A row that was resized before grows from its own height, any other from the height of the
    // band.
    const int64_t height = view.ownHeight().value_or(instance.detail.height);
    view.makeExtras().ownHeight = std::max(saturate<int32_t>(height + ztPixelsToUnitsY(instance, pixels)), 0);
    // The fields are tied only at the first resize; after that their heights already follow the
    // row.
    if (!std::exchange(instance.rowHeightsSet, true)) tieFieldsToRowHeight(instance);
    ztLayout(instance);
    ztSetScrollBars(instance);
    ztCalcVisibleRows(instance);
}

}  // namespace

void ztObjectTrackStart(ZtInstance& instance, POINT point, int32_t row) {
    ZtHit hit = ztHitTest(instance, point);
    // The object chosen in the mouse state takes precedence over whatever the hit test finds at
    // this point.
    hit.object = instance.mouse->object;
    instance.evalRow = row;
    const RECT box = hitObjectRect(instance, hit, isInRightPane(instance, point.x));
    // The edges are put in order, since the rectangle of a line may come reversed, while the track
    // modes and the size test need left before right and top before bottom.
    instance.mouse->drag.emplace(ZtTrackRecord{
        .start = point,
        .row = row,
        .box = {std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
                std::max(box.top, box.bottom)},
    });
}

void ztObjectTrackMove(ZtInstance& instance, POINT point) {
    const MouseState& mouse = instance.mouse.get();
    ZtTrackRecord* drag = mouse.drag.find();
    if (!drag) return;
    // Measured from the start of the drag and not from the last move, so refused moves leave no
    // error behind.
    const RECT shifts = edgeShifts(mouse.mode, {point.x - drag->start.x, point.y - drag->start.y});
    const RECT outline{drag->box.left + shifts.left, drag->box.top + shifts.top, drag->box.right + shifts.right,
                       drag->box.bottom + shifts.bottom};
    // A refused outline leaves the last accepted one on the screen, and its shifts are what the
    // end call applies.
    if (!isAcceptable(outline, drag->box, *mouse.object)) return;

    const TrackingCanvas canvas{instance, TrackingCanvas::Stroke::Broad};
    // Drawing the previous outline a second time removes it before the new one appears.
    if (drag->outline) ztDrawTrackRect(canvas, *drag->outline);
    ztDrawTrackRect(canvas, outline);
    drag->outline = outline;
    drag->shifts = shifts;
}

// Applies the shifts last accepted by ztObjectTrackMove; the point of release plays no part.
void ztObjectTrackEnd(ZtInstance& instance, POINT) {
    MouseState& mouse = instance.mouse.get();
    const Held<ZtTrackRecord> ended = std::move(mouse.drag);
    const ZtTrackRecord* drag = ended.find();
    if (!drag) return;
    mouse.mode = ZtTrackMode::None;
    ZtObject* object = std::exchange(mouse.object, nullptr);
    // A press and release without movement does not mark the layout as modified.
    if (const RECT unmoved{}; object && !EqualRect(&drag->shifts, &unmoved)) {
        instance.layoutModified = true;
        instance.evalRow = drag->row;
        reshape(instance, *object, drag->shifts);
    }
    repaintNow(instance);
}

void ztRowResizeStart(ZtInstance& instance, POINT point, int32_t row) {
    instance.mouse->drag.emplace(ZtTrackRecord{.start = point, .row = row});
}

void ztRowResizeMove(ZtInstance& instance, POINT point) {
    ZtTrackRecord* drag = instance.mouse->drag.find();
    if (!drag || !instance.table->primary().has(drag->row)) return;
    // The line stops where the row would have no height: a row of 40 pixels grabbed at y 200 lets
    // it go up to y 160.
    if (rowHeight(instance, drag->row) + point.y - drag->start.y >= 0) drag->line.moveTo(instance, point);
}

void ztRowResizeEnd(ZtInstance& instance, POINT point) {
    const Held<ZtTrackRecord> ended = std::move(instance.mouse->drag);
    instance.mouse->mode = ZtTrackMode::None;
    if (const ZtTrackRecord* drag = ended.find(); drag && point.y != drag->start.y) {
        instance.evalRow = drag->row;
        // Here the point of release counts, even above the last line drawn; growRow then stops at
        // a height of 0. The row is tested again because the table may have fewer rows than at the
        // start.
        if (instance.table->primary().has(drag->row)) growRow(instance, drag->row, point.y - drag->start.y);
    }
    repaintNow(instance);
}

}  // namespace zentable
