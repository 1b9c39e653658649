// Setting the compiled attributes of objects of every kind, by the model's tables.
#include "zentable/model/attributes.h"

#include <unordered_set>

#include "resources/properties_ids.h"
#include "zentable/definition/attribute_values.h"
#include "zentable/definition/dependencies.h"
#include "zentable/definition/placement.h"
#include "zentable/embedded/graph_object.h"
#include "zentable/embedded/ole_display.h"
#include "zentable/expression/aggregate_list.h"
#include "zentable/expression/tree.h"
#include "zentable/model/messages.h"
#include "zentable/model/upcalls.h"
#include "zentable/nested/changes.h"
#include "zentable/properties/modify/context.h"
#include "zentable/properties/modify/recompile.h"
#include "zentable/window/mouse.h"

namespace zentable {
namespace {

using Kind = ZtObjectKind;

// Compares whole names with case, so callers pass the attribute's name in lower case.
bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

// Whether the expression names the field, directly or through other fields and aggregates.
bool reaches(const ZtInstance& instance, const ZtExpr& expression, const ComputeObject& field) {
    // Expression roots still to be walked. Aggregates and computed fields met on the way add
    // theirs, and the set of roots already seen keeps the loop finite even if existing fields
    // refer to each other in a circle.
    std::vector<const ZtExprNode*> waiting{expression.root.get()};
    std::unordered_set<const ZtExprNode*> seen;
    bool found = false;
    const NodeVisitor follow = [&](const ZtExprNode& node) {
        if (const auto* aggregate = std::get_if<AggregateRef>(&node.detail)) {
            const ZtAggregateList* list = findAggregateList(instance, aggregate->scope);
            if (list) waiting.push_back(list->at(aggregate->index).get());
        } else if (opcodeFamily(node.opcode) == ZtExprFamily::Field) {
            // A name that belongs to no computed field leaves the second pointer null, which
            // neither matches the field nor adds a root.
            const ZtObject* named = instance.objectNamed(node.as<NameRef>().name);
            const auto* other = named ? named->as<ComputeObject>() : nullptr;
            found |= other == &field;
            if (other && other->expression) waiting.push_back(other->expression->root.get());
        }
        return true;
    };
    while (!waiting.empty() && !found) {
        const ZtExprNode* root = waiting.back();
        waiting.pop_back();
        if (root && seen.insert(root).second) walkNodes(root, follow);
    }
    return found;
}

// Runs before the value is stored, so a refusal leaves the field its old expression. If a is b + 1
// and b is now set to a * 2, the walk goes from the new expression to a, on to a's own expression,
// and meets b there, so the statement is refused.
void checkNewExpression(ZtModifyContext& context, ComputeObject& field, const ZtExpr& expression) {
    if (reaches(context.target, expression, field))
        throw ModifyRefusal{ztMessage(IDS_FIELD_REFERS_TO_ITSELF, field.name)};
    // The display format was made for the type of the old expression and has to follow the new
    // one.
    retypeFormat(context.target, field.format, formatTypeOf(expression));
    context.flags.recalculate = true;
}

// The object must be a column or a computed field that has an expression. A column takes its type
// from the table column it shows, a computed field from what its expression yields.
ZtColumnType typeShownBy(const ZtTable& table, const ZtObject& object) {
    if (const auto* column = object.as<ColumnObject>()) return table.columns.at(column->column).type;
    const ExprRef& expression = object.as<ComputeObject>()->expression;
    require(expression != nullptr);
    return formatTypeOf(*expression);
}

// The attributes that a crosstab's generated objects take over from their original.
bool isMirrored(const ZtObject& object, const AttributeSlot& slot) {
    // A graph is excluded whole. For other kinds a slot outside the object's own block, such as
    // font or background, counts as mirrored, while own attributes count only if named below.
    if (object.kind == Kind::Graph) return false;
    if (slot.block != AttributeBlock::Own) return true;
    if (object.as<TextualObject>())
        return isOneOf(slot.info.name, {"alignment", "border", "color", "format", "pointer"});
    return slot.info.name == "pointer" &&
           (object.as<ShapeObject>() || object.kind == Kind::Line || object.kind == Kind::Ole);
}

// Moving a detail field sideways asks for a new sort, moving one in another band for a reset. The
// flags only gather here, so one set by an earlier statement stays set.
void followInGrid(ZtModifyFlags& flags, const ZtObject& field, std::string_view name) {
    const bool inDetail = field.band->kind == BandKind::Detail;
    flags.gridResort |= name == "x" && inDetail;
    flags.gridReset |= name == "visible" || (name == "x" && !inDetail);
    flags.gridRelayout |= name == "width";
}

// What each kind has to do after a change of one of its own attributes.
void followOwnAttribute(ZtModifyContext& context, ZtObject& object, std::string_view name) {
    ZtInstance& target = context.target;
    // The compound assignment calls widenReport even when the flag is already set, which a
    // short-circuiting || would not do.
    if (isOneOf(name, {"x", "width", "border", "x1", "x2", "visible"}))
        context.flags.widthChanged |= widenReport(target, object);
    if (name == "pointer") {
        // The target may be a crosstab's source design while the window belongs to the report, so
        // both get the mark and the pointer is refreshed through the report.
        target.cursorPerPoint = context.report.cursorPerPoint = true;
        ztModifyRefreshCursor(context.report);
    }
    if (object.as<FieldObject>() && target.grid) followInGrid(context.flags, object, name);

    if (object.kind == Kind::Column) {
        // Without automatic height, a new width does not ask for a relayout here.
        context.flags.relayout |= name == "width" && object.autoHeight;
    } else if (auto* bitmap = object.as<BitmapObject>()) {
        // The picture held depends on these attributes, so it is dropped when one of them changes.
        // Others, such as x, keep it.
        if (isOneOf(name, {"filename", "height", "page", "rotation", "stretch", "transparentcolor", "width"})) {
            bitmap->picture.reset();
        }
    } else if (auto* ole = object.as<OleObject>()) {
        if (name == "target" || name == "groupby") markOleControlStale(target, *ole);
    } else if (object.kind == Kind::Report) {
        context.flags.relayout |= isOneOf(name, {"border", "width", "x", "y"});
        if (context.flags.relayout) ztNestedMarkStale(target);
    }
}

// The list whose aggregates the object owns a slice of.
bool isAggregatedList(const ZtObject& object, const ExprRef& slot) {
    // The slot is recognised by its address, so callers must pass the member of the object itself
    // and not a copy of it.
    if (const auto* graph = object.as<GraphObject>()) return &slot == &graph->values;
    return object.as<OleObject>() && &slot == &object.as<OleObject>()->target;
}

}  // namespace

// The slot must lie inside the object. Repainting is asked for before and after the change,
// because a new position, size or visibility can make the old and the new area differ.
void replaceAttribute(ZtModifyContext& context, ZtObject& object, ExprRef& slot, ExprRef value) {
    ZtInstance& target = context.target;
    // Must be asked before the move below, which leaves the value null.
    context.flags.recalculate |= ztExprHasAggregate(value.get());
    ztInvalidateObject(target, object, allVisibleRows);
    slot = std::move(value);

    // Dependencies of the old value go first, then those of the object as it is now are entered. A
    // list with a slice of aggregates is registered through the whole object, and the aggregates
    // are compacted after that.
    ztUnregisterDependencies(target, object);
    if (isAggregatedList(object, slot)) {
        registerObject(target, object);
        compactObjectAggregates(target);
    } else {
        ztRegisterDependencies(target, object);
    }
    ztInvalidateObject(target, object, allVisibleRows);
}

// Parsing and checking come before the first change to the object, so a value that does not
// compile or is refused leaves the attribute as it was.
bool modifyAttribute(ZtModifyContext& context, ZtObject& object, std::string_view name) {
    const std::optional<AttributeSlot> slot = findAttribute(object, name);
    if (!slot) return false;

    ExprRef value = ztModifyParseAttr(context, slot->info.kind);
    value->axis = slot->info.axis;
    if (slot->info.kind == ZtExprKind::Format) {
        // A format is applied to a value of a certain type, which is taken from what the object
        // shows and not from the format's text.
        value->formatType = static_cast<uint32_t>(typeShownBy(context.table(), object));
    }
    if (name == "expression") checkNewExpression(context, *object.as<ComputeObject>(), *value);
    // Giving the object a font of its own can move the slot, so the attribute is looked up again
    // on the next line. The value pointer of the first lookup must not be used after this.
    if (slot->block == AttributeBlock::Font) ownFont(context.target, *object.as<TextualObject>());
    replaceAttribute(context, object, findAttribute(object, name)->value, std::move(value));

    context.mirrored = isMirrored(object, *slot);
    // Font and background changes skip the follow-up by kind.
    if (slot->block == AttributeBlock::Own) followOwnAttribute(context, object, slot->info.name);
    // A graph that is built again loses what the host has done to it, so it stays when only its frame changes.
    if (auto* graph = object.as<GraphObject>();
        graph && !isOneOf(name, {"border", "height", "pointer", "tag", "visible", "width", "x", "y"})) {
        ztGraphDestroy(*graph);
    }
    // The column's editor has to take over the new background, so the column is noted for the end
    // of the call.
    if (slot->block == AttributeBlock::Background && object.kind == Kind::Column) {
        ztModifyNoteColumn(context, *object.as<ColumnObject>());
    }
    return true;
}

// Does nothing unless the pointer is over this very window; a child window on top counts as
// another one. The test needs screen coordinates, so the conversion to client coordinates comes
// after it.
void ztModifyRefreshCursor(ZtInstance& instance) {
    POINT point{};
    if (!GetCursorPos(&point) || WindowFromPoint(point) != instance.window) return;
    ScreenToClient(instance.window, &point);
    ztSetCursorForPoint(instance, point);
}

}  // namespace zentable
