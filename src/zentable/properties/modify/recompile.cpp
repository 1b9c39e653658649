/*
 * Compiles the expressions of a report anew from their own source texts and returns the computed
 * fields that no longer compile. The computed fields come first, as other expressions may name
 * them; the table, bands, groups and objects follow. On the way the lists of dependents and
 * aggregates are emptied, and registering all objects at the end fills them again. A separate step
 * closes gaps in the list of object aggregates and renumbers the references and slices that point
 * into it.
 */
#include "zentable/properties/modify/recompile.h"

#include <unordered_set>

#include "zentable/definition/attribute_values.h"
#include "zentable/definition/deferred.h"
#include "zentable/definition/dependencies.h"
#include "zentable/definition/placement.h"
#include "zentable/definition/sort_text.h"
#include "zentable/expression/aggregate_list.h"
#include "zentable/expression/tree.h"
#include "zentable/model/attributes.h"
#include "zentable/model/object_walk.h"
#include "zentable/properties/words.h"
#include "zentable/properties/writer/table_texts.h"

namespace zentable {
namespace {

using Compiler = ZtCompileContext;

// A definition does not compile without these.
bool isIndispensable(const AttributeSlot& slot) {
    static const std::vector<std::string_view> names = wordsOf("x y height width x1 y1 x2 y2 text format");
    return slot.block == AttributeBlock::Own && std::ranges::find(names, slot.info.name) != names.end();
}

// One that no longer compiles becomes unset, or keeps only its constant.
void ztModifyRecompileAttr(Compiler& compiler, ExprRef& value, ZtExprKind kind, bool keepConstant = false) {
    // A plain constant names nothing that could have changed and is left alone. A placeholder from
    // an earlier failure (isDefault) is tried again, so it recovers once the missing name is back.
    if (!value || (!value->root && value->elements.empty() && !value->isDefault)) return;
    const std::string_view source = value->source;
    // The source of an attribute is a constant, a tab and an expression. If the expression in
    // "10<tab>width_of(x)" no longer compiles, an indispensable attribute goes on as "10". Without
    // a tab the whole source is taken.
    const size_t tab = source.find('\t');
    ExprRef fresh =
        tryCompile(compiler, source, kind, value->root && tab == source.npos ? ExprForm::Plain : ExprForm::Attribute);
    if (!fresh && keepConstant) fresh = compileOrDefer(compiler, source.substr(0, tab), kind, ExprForm::Attribute);
    if (fresh) fresh->axis = value->axis;
    // Must come last: the source is a view into the old expression, which this assignment may
    // free.
    value = std::move(fresh);
}

// One that no longer compiles keeps its text, and is not evaluated.
void recompilePlain(Compiler& compiler, ExprRef& value, ZtExprKind kind) {
    if (!value || (!value->root && !value->isDefault)) return;
    value = compileOrDefer(compiler, value->source, kind, ExprForm::Plain);
}

// The keys are written out as one text and parsed again. If that fails, a single placeholder key
// holds the whole text, so the sort is not lost and can be tried again later.
void recompileSort(Compiler& compiler, ZtSortList& keys) {
    const std::string text = sortText(keys);
    const std::optional<ZtSortList> fresh = parseSortText(compiler.scope(), *compiler.instance.table, text, true);
    keys = fresh ? *fresh : ZtSortList{{makePlaceholder(compiler.scope(), text, ZtExprKind::String)}};
}

// Fields name one another in any order, which the compiler's second try sorts out.
std::vector<ComputeObject*> recompileFields(Compiler& compiler) {
    forEachObject<ComputeObject>(compiler.instance, [&](ComputeObject& field) {
        // Every field becomes a placeholder before the first is compiled, so no field is compiled
        // against the old expression of another. If A names B and B follows it in the walk, A
        // still compiles.
        field.expression = makePlaceholder(compiler.scope(), field.expression->source, ZtExprKind::Any);
        compiler.deferred.push_back({field.expression, ZtExprKind::Any});
    });
    retryDeferred(compiler);

    std::vector<ComputeObject*> broken;
    forEachObject<ComputeObject>(compiler.instance, [&](ComputeObject& field) {
        // A field that is still a placeholder after the second try names something that does not
        // exist, or depends on a field that is broken itself.
        if (field.expression->isDefault) broken.push_back(&field);
    });
    return broken;
}

void ztModifyTableRecompile(Compiler& compiler, ZtObject& object) {
    ZtInstance& instance = compiler.instance;
    // Its lists name the columns of the source, which a generated crosstab does not have.
    if (object.as<ZtCrosstabDef>() && object.as<ZtCrosstabDef>()->crosstabOnly) return;
    // Attributes of kind Any are left out: the expressions of computed fields are done by now, and
    // nest arguments are compiled below.
    forEachAttribute(object, [&](const AttributeSlot& slot) {
        if (slot.info.kind != ZtExprKind::Any)
            ztModifyRecompileAttr(compiler, slot.value, slot.info.kind, isIndispensable(slot));
    });

    if (auto* column = object.as<ColumnObject>()) {
        // A freshly compiled format does not know the type of the values it is for, so the type is
        // set again, from the table column here and from the expression for a computed field.
        for (ExprRef* format : {&column->format, &column->edit.format}) {
            retypeFormat(instance, *format, instance.table->columns.at(column->column).type);
        }
    } else if (auto* field = object.as<ComputeObject>()) {
        retypeFormat(instance, field->format, formatTypeOf(*field->expression));
    } else if (auto* report = object.as<ReportObject>()) {
        for (ExprRef& argument : report->nestArguments) recompilePlain(compiler, argument, ZtExprKind::Any);
    }
}

void recompileTable(Compiler& compiler, ZtTable& table) {
    for (ZtColumnDesc& column : table.columns) {
        recompilePlain(compiler, column.validation, ZtExprKind::Boolean);
        recompilePlain(compiler, column.validationMessage, ZtExprKind::String);
        // The dependents belong to the old expressions. They are emptied here and below, and
        // registerAll enters the objects again.
        column.dependents.clear();
    }
    recompilePlain(compiler, table.contents.filter, ZtExprKind::Boolean);
    recompileSort(compiler, table.sort);
    table.rowSetDependents.clear();
    // The results go together with the aggregates, because they are found by the same positions.
    table.contents.aggregates.reset();
    table.contents.aggregateResults.reset();
    table.contents.groupValues.reset();
    table.findCache.reset();
}

// Empties the report's lists first, since registering only adds: without that, entries of the old
// expressions would stay beside the new ones.
void registerAll(ZtInstance& instance) {
    instance.objectAggregates.reset();
    instance.objectAggregateResults.reset();
    instance.pageAggregates.reset();
    instance.pageAggregateResults.reset();
    instance.pageDependents = instance.clockDependents = instance.currentRowDependents = {};

    ExpressionSources sources{instance};
    forEachObject(instance, [&](ZtObject& object) { registerObject(instance, object, sources); });
    // The sort keys of groups belong to no object, so the walk above misses their aggregates.
    for (const auto& group : instance.groups) {
        for (const ZtSortKey& key : group->sort) ztExprRegisterAggregates(instance, key.expr.get());
    }
}

// The range of list entries that a graph, OLE object or crosstab holds, from "first" up to but
// without "end"; null for other kinds.
AggregateSlice* aggregateSliceOf(ZtObject& object) {
    if (auto* graph = object.as<GraphObject>()) return &graph->aggregates;
    if (auto* ole = object.as<OleObject>()) return &ole->aggregates;
    return object.as<ZtCrosstabDef>() ? &object.as<ZtCrosstabDef>()->aggregates : nullptr;
}

}  // namespace

std::vector<ComputeObject*> recompileReport(ZtInstance& instance) {
    // The compile context wants a tokenizer, but the sources here come from the expressions
    // themselves, so an empty one serves.
    support::Tokenizer noText{""};
    Compiler compiler{instance, noText};
    std::vector<ComputeObject*> broken = recompileFields(compiler);

    recompileTable(compiler, *instance.table);
    ztModifyRecompileAttr(compiler, instance.pointer, ZtExprKind::Pointer);
    forEachBand(instance, [&](ZtBand& band) {
        ztModifyRecompileAttr(compiler, band.color, ZtExprKind::Long);
        ztModifyRecompileAttr(compiler, band.pointer, ZtExprKind::Pointer);
    });
    for (const auto& group : instance.groups) {
        for (ExprRef& key : group->by) recompilePlain(compiler, key, ZtExprKind::Any);
        recompileSort(compiler, group->sort);
        group->aggregates.reset();
    }
    // Needs the fields and the table done: the format of a computed field takes its type from the
    // field's new expression.
    forEachObject(instance, [&](ZtObject& object) { ztModifyTableRecompile(compiler, object); });
    registerAll(instance);
    return broken;
}

void retypeFormat(ZtInstance& instance, ExprRef& format, ZtColumnType type) {
    // No format, or one of the right type already, is left as it is and not copied.
    if (!format || format->formatType == static_cast<uint32_t>(type)) return;
    ExprRef retyped = makeExpr(instance.memory(), ZtExprKind::Format);
    *retyped = *format;
    // The expression may be shared with other owners, so the type is changed in a copy that is
    // this owner's alone. The cached text was made for the old type and is dropped.
    retyped->shared = false;
    retyped->evaluate = true;
    retyped->cachedText.reset();
    retyped->formatType = static_cast<uint32_t>(type);
    format = std::move(retyped);
}

// Does nothing below 1000 gaps, as renumbering walks all objects. References keep their index in
// 16 bits, and gaps that are never closed would use up that range.
void compactObjectAggregates(ZtInstance& instance) {
    constexpr ptrdiff_t manyGaps = 1000;
    const ZtAggregateList* list = instance.objectAggregates.find();
    if (!list) return;
    const auto isGap = [](const ZtAggregateList::Entry& entry) { return entry.node.expired(); };
    if (std::ranges::count_if(list->entries, isGap) < manyGaps) return;

    // Every reference holds its entry, so an entry's new index is the number of live ones in front of it.
    std::vector<int32_t> newIndex{0};
    // For entries live, gap, live, live this gives 0, 1, 1, 2, 3: entry 2 moves to 1 and entry 3
    // to 2. The additional last value serves slices whose end is the size of the list, here 4,
    // which becomes 3.
    for (const ZtAggregateList::Entry& entry : list->entries) newIndex.push_back(newIndex.back() + !isGap(entry));
    const auto moved = [&](int32_t index) { return newIndex[std::min<size_t>(index, list->size())]; };

    // A node can be reached through several trees, and must be renumbered once only: in the
    // example above, a second pass would move 3 to 2 and then 2 to 1.
    std::unordered_set<const ZtExprNode*> done;
    const auto renumber = [&](ZtExprNode& node) {
        auto* reference = std::get_if<AggregateRef>(&node.detail);
        if (reference && reference->scope == scopeObject && done.insert(&node).second) {
            reference->index = static_cast<int16_t>(moved(reference->index));
        }
        return true;
    };
    ZtExpr tree;
    // The listed aggregates are walked as well, because an aggregate's own arguments may refer to
    // other entries.
    for (size_t index = 0; index < list->size(); ++index) {
        tree.root = list->at(index);
        editNodes(&tree, renumber);
    }
    forEachObject(instance, [&](ZtObject& object) {
        forEachAttribute(object, [&](const AttributeSlot& slot) { editNodes(slot.value.get(), renumber); });
        if (AggregateSlice* slice = aggregateSliceOf(object)) *slice = {moved(slice->first), moved(slice->end)};
    });
    // Only now, since the numbering above speaks of the old positions. The results were stored by
    // those positions too and are dropped with them.
    std::erase_if(instance.objectAggregates->entries, isGap);
    instance.objectAggregateResults.reset();
}

}  // namespace zentable
