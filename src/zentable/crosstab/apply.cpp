/*
 * Generates a new design from the column, row and value texts, puts it in the holder, then reloads
 * the kept source rows and builds the report again from them. ztCrosstabRedefine does the first
 * half, and ztCrosstabApply calls it before the second; the two ztModify functions stop after the
 * first. While a design is generated, instance.table and holder.source have changed places, so
 * that the lists are prepared against the source table. CrosstabWork carries the prepared lists to
 * the definition, which takes them only once a design exists.
 */
#include "zentable/crosstab/apply.h"

#include "resources/properties_ids.h"
#include "support/os/scope.h"
#include "zentable/crosstab/changes.h"
#include "zentable/crosstab/definition_entries.h"
#include "zentable/crosstab/description.h"
#include "zentable/crosstab/holder.h"
#include "zentable/crosstab/source_list.h"
#include "zentable/definition/compiler.h"
#include "zentable/definition/source_names.h"
#include "zentable/expression/scope.h"
#include "zentable/model/instance.h"
#include "zentable/model/object_walk.h"
#include "zentable/properties/writer/source_writer.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/db/hooks.h"
#include "zentable/rows/filter.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/progress_text.h"
#include "zentable/rows/sort.h"

namespace zentable {
namespace {

// The design that the generator made for the lists, as a report of its own without a window.
InstancePtr generateDesign(ZtInstance& instance, ZtCrosstabHolder& holder, const CrosstabTexts& texts,
                           CrosstabWork& work) {
    // The crosstab shown before lends its looks, and its names, to the columns that show the same entries: the kept
    // design, or else the report as it stands, so that a crosstab never rebuilt keeps its formats, fonts and colours.
    std::string error;
    // Written out before the swap, while instance.table still is the crosstab on show.
    InstancePtr shown =
        holder.design ? nullptr : compileDefinition(ztWriteSyntax(instance), instance.environment, error);
    // Null when that text does not compile; the generator then runs without a crosstab to borrow
    // from.
    const ZtInstance* before = holder.design ? holder.design.get() : shown.get();
    std::swap(instance.table, holder.source);
    // Undoes the swap on every way out and rebuilds the column scope for the table that is back in
    // place.
    const support::OnExit putBack{[&] {
        std::swap(instance.table, holder.source);
        ztColumnScopeBuild(instance);
    }};
    ztCrosstabApplySourceNames(instance);
    if (!ztCrosstabPrepareWork(instance, work, true, &texts)) return nullptr;
    // Set for the generation alone; ztCrosstabRedefine sets it for good once there is a design.
    const bool wasDynamic = std::exchange(work.definition->dynamic, true);
    const support::OnExit flag{[&] { work.definition->dynamic = wasDynamic; }};
    ZtInstance* made = nullptr;
    const HWND window = before ? ztCrosstabWriteDescFromModel(instance, work, made,
                                                              previousCrosstab(*work.definition, *work.rowsList,
                                                                               *work.valuesList, *before->table))
                               : ztCrosstabWriteDesc(instance, work, made);
    if (!window) return nullptr;
    // The design is compiled from the text of made into an instance of its own, so that it
    // outlasts the window destroyed next.
    InstancePtr design = compileDefinition(ztWriteSyntax(*made), instance.environment, error);
    DestroyWindow(window);
    if (design) design->quiet = instance.quiet;
    return design;
}

}  // namespace

bool ztCrosstabRedefine(ZtInstance& instance, const CrosstabTexts& texts) {
    ZtCrosstabHolder* holder = instance.crosstab.find();
    const bool described = !holder || !holder->source;
    if (described) {
        std::unique_ptr<ZtTable> source = ztCrosstabSourceList(instance);
        if (!source) return false;
        holder = &instance.crosstab.get();
        holder->source = std::move(source);
        holder->typedByRows = false;
    }
    CrosstabWork work;
    InstancePtr design = generateDesign(instance, *holder, texts, work);
    if (!design) {
        // Drops the source derived in this call, so that a later attempt derives it afresh.
        if (described) holder->source.reset();
        return false;
    }

    ZtCrosstabDef& definition = *work.definition;
    definition.columns = work.columnsList;
    definition.rows = work.rowsList;
    definition.values = work.valuesList;
    definition.dynamic = true;
    // Replaces the design that instance.crosstabSource may point to, so that pointer is set anew
    // right after.
    holder->design = std::move(design);
    instance.crosstabSource = holder->design.get();
    holder->changed = true;
    holder->redefined = true;
    return true;
}

bool ztCrosstabApply(ZtInstance& instance, const CrosstabTexts& texts) {
    if (!ztCrosstabRedefine(instance, texts)) return false;
    ztNotifyMessageText(instance, IDS_READING_DATA);
    std::unique_ptr<ZtTable> crosstabTable = reloadCrosstabSource(instance);
    if (!crosstabTable) {
        ztNotifyMessageText(instance, IDS_READY);
        return true;
    }
    ztCrosstabRebuild(instance, std::move(crosstabTable));
    // The rebuild starts from reloaded rows, so order, filter, totals and groups are worked out
    // again.
    ztSortRows(instance, false);
    if (instance.table->contents.filter) ztFilterApply(instance, false, false);
    ztRecalcTableAggregates(instance);
    ztRecalcGroups(instance);
    return true;
}

CrosstabTexts crosstabTexts(const ZtCrosstabDef& definition) {
    // A list that the definition lacks gives an empty text.
    const auto text = [](const ExprRef& list) { return list ? list->source : std::string{}; };
    return {text(definition.columns), text(definition.rows), text(definition.values)};
}

bool ztModifyCrosstabList(ZtInstance& report, ExprRef ZtCrosstabDef::*list, const std::string& text) {
    const ZtCrosstabDef* definition = ztFindCrosstabObject(report);
    if (!definition) return false;
    CrosstabTexts texts = crosstabTexts(*definition);
    // A member that is neither columns nor rows counts as values.
    std::string& changed = list == &ZtCrosstabDef::columns ? texts.columns
                           : list == &ZtCrosstabDef::rows  ? texts.rows
                                                           : texts.values;
    changed = text;
    return ztCrosstabRedefine(report, texts);
}

// Redefines from the present texts, which keeps the lists as they read and makes the crosstab
// dynamic.
bool ztModifyCrosstabDynamic(ZtInstance& report) {
    const ZtCrosstabDef* definition = ztFindCrosstabObject(report);
    return definition && ztCrosstabRedefine(report, crosstabTexts(*definition));
}

}  // namespace zentable
