// A label report: the one designed label is repeated until the detail band is a whole sheet.
#include "zentable/expression/compile.h"
#include "zentable/expression/tree.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/properties/modify/destroy_object.h"
#include "zentable/rows/current_row.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/sliding.h"
#include "zentable/window/placement_attributes.h"
#include "zentable/window/print/label_copies.h"
#include "zentable/window/print/preview.h"
#include "zentable/window/print/print_commands.h"
#include "zentable/window/runtime.h"

namespace zentable {
namespace {

// Zero or fewer columns count as one, as rows do below, so that placeOf can divide by either
// number.
int32_t labelsAcross(const LabelSettings& label) { return std::max<int32_t>(label.columns, 1); }
int32_t labelsDown(const LabelSettings& label) { return std::max<int32_t>(label.rows, 1); }

struct LabelPlace {
    int32_t column;
    int32_t row;
};

// The index counts from 0. With 3 labels across and 2 down, index 4 is column 4 / 2 = 2, row 4 % 2
// = 0 when the labels run down first, and column 4 % 3 = 1, row 4 / 3 = 1 when they run across.
LabelPlace placeOf(const LabelSettings& label, int32_t index) {
    if (label.topDown) return {index / labelsDown(label), index % labelsDown(label)};
    return {index % labelsAcross(label), index / labelsAcross(label)};
}

// In report units.
RECT cellAt(const LabelSettings& label, LabelPlace place) {
    const auto left = saturate<int32_t>(int64_t{label.width + label.columnSpacing} * place.column);
    const auto top = saturate<int32_t>(int64_t{label.height + label.rowSpacing} * place.row);
    // The edges lie one unit beyond the label's size: with a width of 100 and a spacing of 10,
    // column 2 reaches from 220 to 321.
    return {left, top, saturate<int32_t>(int64_t{left} + label.width + 1),
            saturate<int32_t>(int64_t{top} + label.height + 1)};
}

// One direction of a cell.
struct CellSpan {
    ZtExprAxis axis;
    int64_t start;
    int64_t end;
};

// Moves the object into the cell and cuts it at the edge. False when nothing of it is left.
bool ztLabelClipObject(ZtInstance& instance, ExprRef& position, ExprRef& size, const CellSpan& cell) {
    // A position left of or above the label counts as 0, so nothing reaches into the cell before.
    // In a cell from 220 to 321, an object at 60 that is 80 long starts at 280, would end at 360,
    // and is cut to 41.
    const int64_t start = cell.start + std::max(designedLength(position), 0);
    const bool cut = start + designedLength(size) > cell.end;
    setLength(instance, position, cell.axis, start);
    setLength(instance, size, cell.axis, cut ? cell.end - start : designedLength(size));

    const support::Restore unzoomed{instance.printPreview, false};
    // An object that starts past the edge gets a negative length: at 110 in that same cell it
    // starts at 330 and is left with -9. One that was not cut counts as present whatever its
    // length.
    return !cut || attributeInt(instance, size) >= 1;
}

// An end of a line is a point without a size, so it is held between the cell's start and end
// instead of being cut.
void ztLabelClipLine(ZtInstance& instance, ExprRef& end, const CellSpan& cell) {
    setLength(instance, end, cell.axis, std::min(cell.start + std::max(designedLength(end), 0), cell.end));
}

// Whatever is not a box is taken for a line without a test, so the caller must pass no other kind
// of object.
bool moveIntoCell(ZtInstance& instance, ZtObject& object, const RECT& cell) {
    const CellSpan across{ZtExprAxis::Horizontal, cell.left, cell.right},
        down{ZtExprAxis::Vertical, cell.top, cell.bottom};
    if (auto* box = object.as<BoxObject>()) {
        const bool wide = ztLabelClipObject(instance, box->x, box->width, across);
        // The call stands before the && so that the vertical direction is placed even when nothing
        // is left across.
        return ztLabelClipObject(instance, box->y, box->height, down) && wide;
    }
    auto& line = *object.as<LineObject>();
    for (ExprRef* x : {&line.x1, &line.x2}) ztLabelClipLine(instance, *x, across);
    for (ExprRef* y : {&line.y1, &line.y2}) ztLabelClipLine(instance, *y, down);
    return true;
}

// The row offset goes onto a copy, because the designed expression serves each of the labels with
// a different offset. The cast loses nothing, as ztLabelLayout keeps the index below INT16_MAX.
ExprRef forLabel(ZtInstance& instance, const ExprRef& expression, int32_t index) {
    const ExprRef copy = ztExprCopy(expression.get(), instance);
    ztExprSetRowOffset(copy.get(), static_cast<int16_t>(index));
    return copy;
}

// Adds the copy to the detail band and marks it for ztLabelFreeClones. A column reaches its row
// through its own offset; other objects look ahead through their expressions, and vanish where the
// rows have run out.
void ztLabelCloneObject(ZtInstance& instance, const ZtObject& designed, int32_t index, const ExprRef& rowsVisible,
                        const ExprRef& hidden) {
    ZtObject& clone = instance.detail.append(cloneObject(instance, designed));
    clone.labelCopy = true;
    clone.geometry->labelCell = index + 1;
    if (auto* column = clone.as<ColumnObject>()) {
        column->rowOffset = index;
    } else {
        clone.visible = forLabel(instance, rowsVisible, index);
    }
    if (auto* field = clone.as<ComputeObject>()) field->expression = forLabel(instance, field->expression, index);
    // This comes last, since it has to override the visibility set above. The copy stays in the
    // band, hidden.
    if (!moveIntoCell(instance, clone, cellAt(instance.label, placeOf(instance.label, index)))) clone.visible = hidden;
}

// A report that has been prepared already has to learn of its new columns.
void addToTabOrder(ZtInstance& instance) {
    if (instance.table->tabOrder.empty()) return;
    for (const ObjectPtr& object : instance.detail.objects) {
        // The designed columns are passed over here; the copies take part in the order, which is
        // sorted once after the last of them is in.
        if (auto* column = object->as<ColumnObject>(); column && column->labelCopy)
            ztRegisterTabObject(instance, *column);
    }
    ztSortTabOrder(instance);
}

// Uses the pen and the brush that the caller has selected. A shape other than the first two is
// drawn with rounded corners.
void drawShape(const ZtInstance& instance, HDC dc, const RECT& box) {
    const LabelSettings& label = instance.label;
    if (label.shape == LabelShape::Oval) {
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
    } else if (label.shape == LabelShape::Rectangle) {
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
    } else {
        RoundRect(dc, box.left, box.top, box.right, box.bottom, ztUnitsToPixelsX(instance, label.ellipseWidth),
                  ztUnitsToPixelsY(instance, label.ellipseHeight));
    }
}

}  // namespace

// Can run again on a report that is laid out already: the old copies go first, so the loop below
// finds the designed objects alone. It leaves the report in the preview.
void ztLabelLayout(ZtInstance& instance) {
    const LabelSettings& label = instance.label;
    ztLabelFreeClones(instance);
    instance.printPreview = true;
    forEachBand(instance, [](ZtBand& band) {
        if (band.kind != BandKind::Background && band.kind != BandKind::Foreground) band.height = 0;
    });
    instance.groupHeaderHeight = 0;
    // Set after the loop over the bands, which would otherwise clear it. Four rows of labels 1000
    // high with a spacing of 250 make a band of 5000.
    instance.detail.height = saturate<int32_t>(int64_t{label.height + label.rowSpacing} * labelsDown(label));
    // An expression can look no further ahead than this.
    instance.rowsPerDetail = std::min<int32_t>(labelsAcross(label) * labelsDown(label), INT16_MAX);

    // Evaluated with a label's offset, this hides the places after the last row. With 6 labels to
    // a sheet and 8 rows, the second sheet starts at row 7, so index 1 shows row 8 and index 2
    // would be row 9 and is hidden.
    const ExprRef rowsVisible = ztExprCompileText(instance, "1\tif(getrow()>rowcount(),0,1)", ZtExprKind::Long);
    const ExprRef hidden = ztExprCompileText(instance, "0", ZtExprKind::Long);
    // The count is taken before the loop, because the copies are appended to the same list and
    // must not be copied in turn.
    for (size_t i = 0, designedCount = instance.detail.objects.size(); i < designedCount; ++i) {
        ZtObject& designed = *instance.detail.objects[i];
        // An earlier layout has left the designed object hidden. Cleared before copying, or the
        // copies of a column, which get no visibility of their own, would be hidden too.
        designed.visible = nullptr;
        const bool repeats = designed.kind != ZtObjectKind::Ole && designed.kind != ZtObjectKind::Crosstab;
        for (int32_t index = 0; repeats && index < instance.rowsPerDetail; ++index) {
            ztLabelCloneObject(instance, designed, index, rowsVisible, hidden);
        }
        designed.visible = hidden;
    }
    addToTabOrder(instance);
    ztComputeReportWidth(instance);
}

void ztLabelFreeClones(ZtInstance& instance) {
    auto& objects = instance.detail.objects;
    // Runs from the end, so that taking an entry out does not move those still to be visited.
    for (size_t i = objects.size(); i-- > 0;) {
        if (objects[i]->labelCopy) ztModifyDestroyObject(instance, *objects[i]);
    }
}

// Outlines every place on the sheet, including those without a row.
void ztPaintLabelOutlines(ZtInstance& instance, int32_t, ZtPaintContext& context) {
    const LabelSettings& label = instance.label;
    const support::Selected pen{context.dc, GetStockObject(BLACK_PEN)};
    const support::Selected brush{context.dc, GetStockObject(HOLLOW_BRUSH)};
    const SIZE size{ztUnitsToPixelsX(instance, label.width), ztUnitsToPixelsY(instance, label.height)};
    for (int32_t index = 0; index < instance.rowsPerDetail; ++index) {
        const LabelPlace place = placeOf(label, index);
        const RECT cell = cellAt(label, place);
        const int32_t y = saturate<int32_t>(int64_t{context.rowTop} + ztUnitsToPixelsY(instance, cell.top));
        const int32_t left = ztDocToClientX(instance, context.rightPane, ztUnitsToPixelsX(instance, cell.left), true);
        const int32_t top = ztDocToClientY(instance, instance.detail, y, true);
        // GDI leaves out the right and bottom edges, hence the extra pixel. The last row of labels
        // goes without it at the bottom: of 3 rows, rows 0 and 1 get it and row 2 does not.
        const RECT box{left, top, left + size.cx + 1, top + size.cy + (place.row + 1 < labelsDown(label))};
        if (context.needs(instance, box)) drawShape(instance, context.dc, box);
    }
}

}  // namespace zentable
