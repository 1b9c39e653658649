#include "zentable/definition/finishing_pass.h"

#include "zentable/definition/attribute_values.h"
#include "zentable/definition/computed_columns.h"
#include "zentable/definition/deferred.h"
#include "zentable/definition/placement.h"
#include "zentable/definition/report_statements.h"
#include "zentable/definition/sort_text.h"
#include "zentable/definition/source_names.h"
#include "zentable/expression/aggregate_list.h"
#include "zentable/expression/tree.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/saturate.h"
#include "zentable/model/upcalls.h"

namespace zentable {
namespace {

void numberGroups(ZtInstance& instance) {
    uint16_t level = 0;
    int64_t headerHeight = 0;
    for (const auto& group : instance.groups) {
        group->level = level++;
        headerHeight += group->header.height;
    }
    instance.groupHeaderHeight = saturate<int32_t>(headerHeight);
}

// The format that the field has had so far may be shared with objects of another type, so it is replaced.
void retypeFormat(ZtCompileContext& context, ComputeObject& field) {
    const auto type = static_cast<uint32_t>(formatTypeOf(*field.expression));
    if (field.format->formatType == type) return;
    ExprRef format = ztExprCopy(field.format.get(), context.instance);
    format->shared = false;
    format->formatType = type;
    field.format = ztInternAttr(context, std::move(format));
}

// Parses a sort text that was only kept so far. One that is still refused stays as it is.
void resolveSort(ZtCompileContext& context, ZtSortList& sort) {
    if (sort.size() != 1 || !sort[0].expr || !sort[0].expr->isDefault) return;
    if (auto keys = parseSortText(context.scope(), *context.instance.table, sort[0].expr->source, true)) {
        sort = std::move(*keys);
    }
}

// This order fixes the places of the aggregates in their lists, which stored reports keep.
void registerReport(ZtCompileContext& context, bool withObjects) {
    ZtInstance& instance = context.instance;
    ExpressionSources sources{instance};
    const auto ztRegisterBandObjects = [&](const ZtBand* band) {
        if (!withObjects || !band) return;
        for (const ObjectPtr& object : band->objects) registerObject(instance, *object, sources);
    };
    ztRegisterBandObjects(instance.background.get());
    for (const auto& header : instance.headers) ztRegisterBandObjects(header.get());
    for (const ZtBand* band : {&instance.detail, &instance.footer, &instance.summary}) ztRegisterBandObjects(band);
    for (const auto& group : instance.groups) {
        ztRegisterBandObjects(&group->header);
        ztRegisterBandObjects(&group->trailer);
        resolveSort(context, group->sort);
        for (const ZtSortKey& key : group->sort) ztExprRegisterAggregates(instance, key.expr.get());
    }
    ztRegisterBandObjects(instance.foreground.get());
}

}  // namespace

void ztCompileFinish(ZtCompileContext& context) {
    ZtInstance& instance = context.instance;
    ZtTable& table = *instance.table;
    const bool isCrosstab = instance.processing == Processing::Crosstab;
    const ZtCrosstabDef* crosstab = isCrosstab ? firstCrosstabDef(instance) : nullptr;
    if (crosstab && !crosstab->crosstabOnly) ztCrosstabApplySourceNames(instance);

    numberGroups(instance);
    ztPrepareColumnExprs(context);
    compilePendingTexts(context);
    ztComputedColumnsToFields(context);
    retryDeferred(context);
    for (ComputeObject* field : context.untypedComputes) retypeFormat(context, *field);

    // The objects of a dynamic crosstab are only templates for those that each retrieve generates.
    registerReport(context, !(crosstab && crosstab->dynamic));
    resolveSort(context, table.sort);
    table.oleClientClass = std::move(context.oleClientClass);
    table.oleClientName = std::move(context.oleClientName);

    instance.columnScope.reset();
    if (isCrosstab || instance.processing == Processing::Grid) ztGridInit(instance);
}

}  // namespace zentable
