/*
 * Works out where an object lands when it slides left or up against neighbours whose size differs
 * from the design. Neighbours are chosen by their raw rectangles but measured by their current
 * position and size, which may in turn depend on other sliding objects. Results are therefore kept
 * for each object and row, and they hold for one geometry pass. The outermost GeometryPass starts
 * that pass, and those opened inside it share its results.
 */
#include "zentable/window/paint/sliding.h"

#include <algorithm>

#include "zentable/model/instance.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/nested/placement.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/layout.h"

namespace zentable {

namespace {

// An object without geometry counts as being in cell 0. Neighbours are sought within one cell, so
// a label does not slide against the one beside it.
int labelCellOf(const ZtObject& object) { return object.geometry ? object.geometry.find()->labelCell : 0; }

// Visits the other visible objects of the band and label cell whose rectangles `isNeighbour` takes, until `visit`
// answers false.
template <class IsNeighbour, class Visit>
void visitNeighbours(ZtInstance& instance, const ZtObject& object, IsNeighbour isNeighbour, Visit visit) {
    const int cell = labelCellOf(object);
    for (const ObjectPtr& other : object.band->objects) {
        // Visibility is judged for evalRow, which `once` sets to the row being measured.
        if (other.get() == &object || labelCellOf(*other) != cell || !isVisible(instance, *other)) continue;
        if (isNeighbour(objectRawRect(instance, *other)) && !visit(*other)) return;
    }
}

bool liesBeyondLastRow(const ZtInstance& instance, const ZtObject& object, int32_t row) {
    // A column can show a following row: in a table of 10 rows, an offset of 1 on row 9 points at
    // a row that does not exist. The visitors then end their walk and keep what they have found so
    // far.
    return object.kind == ZtObjectKind::Column && row + rowOffsetOf(object) >= instance.table->rowCount();
}

int64_t usedRightEdge(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row) {
    const int64_t x = ztObjectX(instance, object, context, row);
    if (auto* nested = object.as<ReportObject>()) {
        const ForRow forRow{instance, row};
        return x + ztNestedAutoWidth(instance, *nested, objectRawWidth(instance, object));
    }
    const int32_t width = ztObjectWidth(instance, object, context, row);
    // A field counts with no more than its designed width, so one that has grown wider does not
    // push its neighbour to the right.
    return x + (object.as<FieldObject>() ? std::min(width, ztObjectDesignWidth(instance, object)) : width);
}

// The object keeps its designed distance from the neighbour that reaches furthest to the right.
int32_t slideLeft(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row) {
    const int32_t x = ztObjectDesignX(instance, object);
    RECT corridor = objectRawRect(instance, object);
    // The object's rectangle is stretched to the left edge, so overlapping it means sharing some
    // height with the object.
    corridor.left = 0;

    const ZtObject* furthest = nullptr;
    int64_t edge = 0;
    visitNeighbours(
        instance, object, [&](const RECT& box) { return box.right <= x && ztRectsOverlap(corridor, box); },
        [&](ZtObject& other) {
            if (liesBeyondLastRow(instance, other, row)) return false;
            const int64_t right = usedRightEdge(instance, other, context, row);
            // The comparison is strict, so of two neighbours with the same edge the first in the
            // band is kept.
            if (!furthest || right > edge) std::tie(furthest, edge) = std::pair{&other, right};
            return true;
        });
    if (!furthest) return ztObjectRawX(instance, object);

    const int32_t designed = ztObjectDesignWidth(instance, *furthest);
    // A nested report designed without a width has no designed distance to keep, so the object
    // moves right up to its edge.
    if (furthest->kind == ZtObjectKind::Report && designed == 0) return saturate<int32_t>(edge);
    // An object designed at 200, beside a neighbour at 50 that is 100 wide, has a gap of 50. If
    // the neighbour now ends at 110, the result is 110 + 200 - 50 - 100 = 160, and the gap is
    // still 50.
    return saturate<int32_t>(edge + x - ztObjectDesignX(instance, *furthest) - designed);
}

// A null object means that nothing above sizes itself or that no neighbour could be measured.
struct LowestNeighbour {
    ZtObject* object = nullptr;
    int64_t bottom = 0;
    int32_t height = 0;
};

// None unless one of the objects above sizes itself.
LowestNeighbour lowestAbove(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row) {
    RECT corridor = objectRawRect(instance, object);
    // Takes the object's top and at the same time opens the corridor up to the band's top.
    const int32_t y = std::exchange(corridor.top, 0);
    const auto isAbove = [&](const RECT& box) {
        // AllAbove accepts every object that ends above this one, while otherwise it must also
        // overlap in width.
        return box.bottom <= y && (object.slideUp == SlideUp::AllAbove || ztRectsOverlap(corridor, box));
    };
    bool anySizesItself = false;
    // The assignment inside the answer is intended: the walk ends at the first neighbour that
    // sizes itself. This cheap look avoids measuring the heights when none does.
    visitNeighbours(instance, object, isAbove, [&](ZtObject& other) { return !(anySizesItself = other.autoHeight); });

    LowestNeighbour lowest;
    if (!anySizesItself) return lowest;
    visitNeighbours(instance, object, isAbove, [&](ZtObject& other) {
        if (liesBeyondLastRow(instance, other, row)) return false;
        const int32_t height = ztObjectHeight(instance, other, context, row, true);
        int64_t bottom = int64_t{ztObjectY(instance, other, context, row)} + height;
        if (auto* nested = other.as<ReportObject>()) {
            // A nested report that shows neither height nor position falls back on the size of its
            // occurrence in this row, or on 0 without one.
            if (height == 0 && bottom == 0) bottom = nestedOccurrenceSize(instance, *nested, row).value_or(SIZE{}).cy;
            // A child that grows with its rows hangs from its object's y, as it does in its row's height.
            if (nested->autoHeight) bottom += ztObjectRawY(instance, other);
        }
        if (!lowest.object || bottom > lowest.bottom) lowest = {&other, bottom, height};
        return true;
    });
    return lowest;
}

int32_t slideUp(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row) {
    const int32_t y = ztObjectRawY(instance, object);
    const LowestNeighbour lowest = lowestAbove(instance, object, context, row);
    if (!lowest.object) return y;
    // A neighbour that has collapsed to nothing gives up its gap too, so the object takes its
    // bottom edge.
    if (lowest.height == 0) return saturate<int32_t>(lowest.bottom);
    // An object at 120 below a neighbour at 40 that is 60 high has a gap of 20. When the neighbour
    // grows down to 130, the result is 130 + 120 - 60 - 40 = 150, which keeps the 20.
    return saturate<int32_t>(lowest.bottom + y - objectRawHeight(instance, *lowest.object) -
                             ztObjectRawY(instance, *lowest.object));
}

// Works a value out once in a pass. Meanwhile it counts as `provisional`, since two objects without any extent can
// each be the other's neighbour.
template <class Work>
int32_t once(ZtInstance& instance, ZtObject& object, int32_t row, std::optional<int32_t> RowGeometry::*member,
             int32_t provisional, Work work) {
    // Holds a pass open while the work runs, so values found for neighbours on the way are not
    // outdated by a new pass.
    const GeometryPass pass{instance};
    if (const auto known = pass.of(object, row).*member) return *known;
    pass.of(object, row).*member = provisional;
    const ForRow scope{instance, row};
    const int32_t value = work();
    // The record is looked up again and not held by reference across the work, which may have
    // asked for this object at another row and so cleared it.
    pass.of(object, row).*member = value;
    return value;
}

}  // namespace

// The exchange returns the former flag, so only the first object of a nest counts as outermost and
// starts a new pass number. That outdates all stored values without visiting them.
GeometryPass::GeometryPass(ZtInstance& report)
    : instance{report}, outermost{!std::exchange(report.layout->inGeometryPass, true)} {
    if (outermost) ++instance.layout->geometryPasses;
}

GeometryPass::~GeometryPass() {
    if (outermost) instance.layout->inGeometryPass = false;
}

RowGeometry& GeometryPass::of(ZtObject& object, int32_t row) const {
    RowGeometry& known = object.geometry->current;
    const uint64_t pass = instance.layout->geometryPasses;
    // An object remembers one row at a time. A change of pass or row clears its x, y and bottom
    // together, so values of different rows never mix.
    if (known.pass != pass || known.row != row) {
        known = {};
        known.pass = pass;
        known.row = row;
    }
    return known;
}

int32_t ztSlideLeftX(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row) {
    const int32_t own = ztObjectRawX(instance, object);
    // An object sized to the display keeps its own place even if it is set to slide.
    if (!object.slideLeft || object.sizeToDisplay) return own;
    return once(instance, object, row, &RowGeometry::x, own, [&] { return slideLeft(instance, object, context, row); });
}

int32_t ztSlideUpY(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row) {
    const int32_t own = ztObjectRawY(instance, object);
    if (!slidesUp(object) || object.sizeToDisplay) return own;
    return once(instance, object, row, &RowGeometry::y, own, [&] { return slideUp(instance, object, context, row); });
}

int32_t ztObjectsAboveBottom(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row) {
    // The answer is also 0 when no neighbour above sizes itself, because LowestNeighbour starts
    // with a bottom of 0.
    if (!slidesUp(object)) return 0;
    return once(instance, object, row, &RowGeometry::bottomAbove, 0,
                [&] { return saturate<int32_t>(lowestAbove(instance, object, context, row).bottom); });
}

}  // namespace zentable
