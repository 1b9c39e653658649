// Positions and sizes as the attributes give them. What has to be measured is in measuring.cpp.
#include "zentable/window/paint/geometry.h"

#include <algorithm>
#include <cstdlib>

#include "zentable/expression/attributes.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/saturate.h"

namespace zentable {

namespace {

// Far beyond any device, and small enough for sums of a few lengths to stay in range.
constexpr int32_t longestLength = 1 << 27;

// Only an attribute with an axis is clamped, to 134217728 pixels either way, so that a position
// plus a size stays within 32 bits. Flags and other plain numbers pass unchanged. The attribute
// must not be null; both callers rule that out first.
int32_t bounded(const ExprRef& attribute, int32_t value) {
    return attribute->axis == ZtExprAxis::None ? value : std::clamp(value, -longestLength, longestLength);
}

// Takes the constant even where the attribute also has an expression, so the design functions
// depend on no row and can work on a const instance.
int32_t designInt(const ZtInstance& instance, const ExprRef& attribute) {
    return attribute ? bounded(attribute, ztAttrConstInt(instance, attribute.get())) : 0;
}

// The attributes that give one direction of each shape of object.
struct Direction {
    ExprRef BoxObject::*position;
    ExprRef BoxObject::*size;
    ExprRef LineObject::*from;
    ExprRef LineObject::*to;
    int32_t Viewport::*clientSize;
};
constexpr Direction across{&BoxObject::x, &BoxObject::width, &LineObject::x1, &LineObject::x2, &Viewport::clientWidth};
constexpr Direction down{&BoxObject::y, &BoxObject::height, &LineObject::y1, &LineObject::y2, &Viewport::clientHeight};

// `read` is designInt or attributeInt, so designed and evaluated positions follow the same rules.
// The ends of a line can come in either order and the smaller one counts: x1 = 50 and x2 = 20 give
// 20.
template <class Instance, class Read>
int32_t positionOf(Instance& instance, const ZtObject& object, const Direction& direction, Read read) {
    if (object.sizeToDisplay) return 0;
    if (const auto* box = object.as<BoxObject>()) return read(instance, box->*direction.position);
    const auto* line = object.as<LineObject>();
    return line ? std::min(read(instance, line->*direction.from), read(instance, line->*direction.to)) : 0;
}

// A line counts both of its end pixels: from 20 to 50 it is 31 wide, and a vertical one is 1 wide,
// not 0.
template <class Instance, class Read>
int32_t sizeOf(Instance& instance, const ZtObject& object, const Direction& direction, Read read) {
    if (object.sizeToDisplay) return instance.view.*direction.clientSize;
    if (const auto* box = object.as<BoxObject>()) return read(instance, box->*direction.size);
    const auto* line = object.as<LineObject>();
    return line ? std::abs(read(instance, line->*direction.from) - read(instance, line->*direction.to)) + 1 : 0;
}

}  // namespace

int32_t attributeInt(ZtInstance& instance, const ExprRef& attribute) {
    // Without an expression tree the constant is the value and the evaluator is skipped. A null
    // attribute takes this path too and gives 0.
    if (!attribute || !attribute->root) return designInt(instance, attribute);
    return bounded(attribute, ztEvalAttrInt(instance, attribute.get()));
}

bool isVisible(ZtInstance& instance, const ZtObject& object) {
    // The null test has to come first: a missing attribute reads as 0, which would hide the
    // object.
    return !object.visible || attributeInt(instance, object.visible) != 0;
}

bool isProtected(ZtInstance& instance, const ColumnObject& column) {
    return attributeInt(instance, column.protect) != 0;
}

ForRow::ForRow(ZtInstance& instance, int32_t row) : Restore{instance.evalRow, row} {}

int32_t rowOffsetOf(const ZtObject& object) {
    const auto* column = object.as<ColumnObject>();
    return column ? column->rowOffset : 0;
}

int32_t ztObjectDesignX(const ZtInstance& instance, const ZtObject& object) {
    return positionOf(instance, object, across, designInt);
}

int32_t ztObjectDesignWidth(const ZtInstance& instance, const ZtObject& object) {
    return sizeOf(instance, object, across, designInt);
}

int32_t ztObjectRawX(ZtInstance& instance, const ZtObject& object) {
    return positionOf(instance, object, across, attributeInt);
}

int32_t ztObjectRawY(ZtInstance& instance, const ZtObject& object) {
    return positionOf(instance, object, down, attributeInt);
}

int32_t objectRawWidth(ZtInstance& instance, const ZtObject& object) {
    return sizeOf(instance, object, across, attributeInt);
}

int32_t objectRawHeight(ZtInstance& instance, const ZtObject& object) {
    return sizeOf(instance, object, down, attributeInt);
}

RECT objectRawRect(ZtInstance& instance, const ZtObject& object) {
    if (object.kind == ZtObjectKind::Crosstab && !object.sizeToDisplay) return {-1, -1, -1, -1};
    const int32_t x = ztObjectRawX(instance, object);
    const int32_t y = ztObjectRawY(instance, object);
    // The size of a line includes its last pixel, so one is taken off to put the right edge on the
    // end itself: 20 + 31 - 1 = 50.
    const int endPixel = object.kind == ZtObjectKind::Line && !object.sizeToDisplay;
    return {x, y, x + objectRawWidth(instance, object) - endPixel, y + objectRawHeight(instance, object) - endPixel};
}

RECT ztObjectRect(ZtInstance& instance, const ZtObject& object, int32_t yOffset) {
    RECT box = objectRawRect(instance, object);
    if (object.sizeToDisplay) return box;
    const ZtTable& table = *instance.table;
    // The row's position counts only in the detail band, and only for a row that the primary
    // buffer has. In other bands evalRow merely picks the values.
    if (object.band == &instance.detail && table.primary().has(instance.evalRow)) {
        OffsetRect(&box, 0, table.rowTop(instance.evalRow));
    }
    OffsetRect(&box, 0, yOffset);
    return box;
}

// Works in report units, not pixels, and from constants, though visibility is evaluated for the
// current evalRow. A box at 100 that is 250 wide gives 350. The sum is made in 64 bits, so that a
// huge constant saturates instead of wrapping.
void ztComputeReportWidth(ZtInstance& instance) {
    instance.reportWidth = 0;
    forEachObject(instance, [&](ZtObject& object) {
        if (object.sizeToDisplay || !isVisible(instance, object)) return;
        const auto units = [](const ExprRef& attribute) -> int64_t { return attribute ? attribute->longConstant : 0; };
        int64_t edge = 0;
        if (const auto* box = object.as<BoxObject>()) edge = units(box->x) + units(box->width);
        if (const auto* line = object.as<LineObject>()) edge = std::max(units(line->x1), units(line->x2));
        instance.reportWidth = std::max(instance.reportWidth, saturate<int32_t>(edge));
    });
}

}  // namespace zentable
