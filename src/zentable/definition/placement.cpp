/*
 * Puts finished objects into their bands and keeps the report's totals in step: its width, its
 * named objects, its aggregates and the dependencies between objects. During a compile,
 * registration is left to the finishing pass, which does it in a fixed order; at other times an
 * object is registered as soon as it is placed. Registration collects aggregates first and
 * dependencies after.
 */
#include "zentable/definition/placement.h"

#include "zentable/definition/dependencies.h"
#include "zentable/expression/aggregate_list.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"

namespace zentable {
namespace {

// A missing value counts as 0.
int64_t constantOf(const ExprRef& value) { return value ? value->longConstant : 0; }

// The pixels that a border style takes to the right of its object.
int borderAllowance(int64_t style) {
    constexpr int shadowBox = 1, box = 2, resizeFrame = 3, lowered = 5, raised = 6;
    switch (style) {
    case shadowBox: return 4;
    case box: return 1;
    case resizeFrame: return GetSystemMetrics(SM_CXFRAME);
    case lowered:
    case raised: return 2;
    default: return 0;
    }
}

// An object whose VISIBLE is the constant 0 is never shown, and room for it would only let the user scroll into
// empty space. One whose visibility is an expression may show on some row, so it keeps its room.
bool neverShown(const ZtObject& object) {
    // A root marks a real expression, whose constant says nothing about whether the object shows.
    return object.visible && !object.visible->root && object.visible->longConstant == 0;
}

// Zero means that the object asks for no room. For a box at x 100 with width 50 the edge is 150,
// plus the border's pixels converted to report units; an OLE object gets no border allowance. The
// sum is made in 64 bits and brought into range by the caller.
int64_t rightEdge(const ZtInstance& instance, const ZtObject& object) {
    if (neverShown(object)) return 0;
    if (const auto* line = object.as<LineObject>()) return std::max(constantOf(line->x1), constantOf(line->x2));
    const auto* box = object.as<BoxObject>();
    if (!box || box->sizeToDisplay) return 0;
    const int64_t edge = constantOf(box->x) + constantOf(box->width);
    if (!box->border || box->kind == ZtObjectKind::Ole) return edge;
    return edge + ztPixelsToUnitsX(instance, borderAllowance(constantOf(box->border)));
}

// The slice runs from the count before registration up to, but not including, the count after:
// with five aggregates present and two added it is {5, 7}. Equal ends mean that the list added
// none.
AggregateSlice registerSlice(ZtInstance& instance, const ExprRef& list) {
    const auto count = [&] {
        const ZtAggregateList* aggregates = instance.objectAggregates.find();
        return aggregates ? static_cast<int32_t>(aggregates->size()) : 0;
    };
    const int32_t first = count();
    ztExprRegisterAggregates(instance, list.get());
    return {first, count()};
}

}  // namespace

// The width only grows; true tells the caller that it did.
bool widenReport(ZtInstance& instance, const ZtObject& object) {
    const int32_t edge = saturate<int32_t>(rightEdge(instance, object));
    if (edge <= instance.reportWidth) return false;
    instance.reportWidth = edge;
    return true;
}

ZtObject& ztBandAddObject(ZtCompileContext& context, ZtBand& band, ObjectPtr object) {
    ZtInstance& instance = context.instance;
    ZtObject& placed = band.append(std::move(object));
    widenReport(instance, placed);
    if (!placed.name.empty()) {
        ++instance.namedObjects;
        // The name index is filled during a compile only, whereas the count above goes up in
        // either case.
        if (context.compiling) instance.objectNames.emplace(placed.name, &placed);
    }
    if (!context.compiling) registerObject(instance, placed);
    return placed;
}

// Starts with an empty memory of sources, since one kept from earlier calls could be out of date
// after the report's expressions change. A pass over many objects shares one through the other
// overload.
void registerObject(ZtInstance& instance, ZtObject& object) {
    ExpressionSources sources{instance};
    registerObject(instance, object, sources);
}

void registerObject(ZtInstance& instance, ZtObject& object, ExpressionSources& sources) {
    if (auto* field = object.as<ComputeObject>()) {
        ztExprRegisterAggregates(instance, field->expression.get());
    } else if (auto* column = object.as<ColumnObject>()) {
        // A column object has no expression of its own here; the one registered belongs to its
        // table column.
        ztExprRegisterAggregates(instance, instance.table->columns[column->column].compute.get());
    } else if (auto* graph = object.as<GraphObject>()) {
        graph->aggregates = registerSlice(instance, graph->values);
    } else if (auto* ole = object.as<OleObject>()) {
        ole->aggregates = registerSlice(instance, ole->target);
    } else if (auto* crosstab = object.as<ZtCrosstabDef>(); crosstab && !crosstab->crosstabOnly) {
        crosstab->aggregates = registerSlice(instance, crosstab->values);
    }
    ztRegisterDependencies(instance, object, sources);
}

// Once maxComputeId is reached the counter stays put and further fields get 0, so it never wraps
// round to an ID already given out.
uint16_t nextComputeId(ZtInstance& instance) {
    return instance.lastComputeId < maxComputeId ? ++instance.lastComputeId : uint16_t{0};
}

}  // namespace zentable
