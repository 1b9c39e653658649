/*
 * Generates a static or dynamic crosstab report from an instance's crosstab definition. Both entry
 * points check their arguments and run defineCrosstab under guarded. It has ztCrosstabPrepareWork
 * compile the three lists and lay out the columns in a CrosstabWork, passes that to
 * ztCrosstabWriteDesc, and stores the lists in the definition once a window exists.
 */
#include "zentable/crosstab/definition_entries.h"

#include <zentable/crosstab.h>

#include "resources/crosstab_ids.h"
#include "resources/definition_ids.h"
#include "support/os/module.h"
#include "support/os/scope.h"
#include "zentable/crosstab/calculate.h"
#include "zentable/crosstab/description.h"
#include "zentable/expression/compile.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/message_box.h"
#include "zentable/model/object_walk.h"

namespace zentable {
namespace {

// On failure the result is null, and neither out nor the definition's lists have been touched; the
// dynamic flag goes back to its earlier value.
HWND defineCrosstab(ZtInstance& instance, ZtInstance*& out, bool dynamic) {
    CrosstabWork work;
    if (!ztCrosstabPrepareWork(instance, work, dynamic)) return nullptr;
    ZtCrosstabDef& definition = *work.definition;
    // The generated report is static or dynamic as the call asks, whatever made the definition dynamic before: a
    // report whose fixed value columns said dynamic would repeat every one of them for each value.
    const bool wasDynamic = definition.dynamic;
    definition.dynamic = dynamic;
    support::OnExit putBack{[&] { definition.dynamic = wasDynamic; }};
    ZtInstance* made = nullptr;
    HWND window = ztCrosstabWriteDesc(instance, work, made);
    if (!window) return nullptr;

    // The definition takes the lists only now that its report has been generated.
    putBack.dismiss();
    definition.columns = work.columnsList;
    definition.values = work.valuesList;
    definition.rows = work.rowsList;
    out = made;
    // Hitting the column limit is no failure: the window is still returned, with the columns that
    // fitted.
    if (work.overflow && !dynamic && !instance.quiet) {
        showWarning(instance, support::loadString(IDS_CROSSTAB_TOO_MANY_COLUMNS), support::loadString(IDS_ERROR_TITLE));
    }
    return window;
}

}  // namespace

// Given texts take the place of the definition's own lists, which may then be null. Compiled lists
// stay in the work; the definition is not changed here.
bool ztCrosstabPrepareWork(ZtInstance& instance, CrosstabWork& work, bool dynamic, const CrosstabTexts* texts) {
    ZtCrosstabDef* definition = firstCrosstabDef(instance);
    if (!definition) return false;
    if (!texts && (!definition->columns || !definition->rows || !definition->values)) return false;
    // Static value columns come from the COLUMNS values in the rows, so an empty table has none to
    // offer. A dynamic crosstab needs only templates.
    if (!dynamic && instance.table->rowCount() == 0) return false;

    ZtColumnScope& scope = ztColumnScopeBuild(instance);
    work.definition = definition;
    work.mode = CrosstabMode::Definition;
    work.columnsList = ztExprCompileList(scope, texts ? texts->columns : definition->columns->source);
    work.valuesList = ztExprCompileList(scope, texts ? texts->values : definition->values->source);
    work.rowsList = ztExprCompileList(scope, texts ? texts->rows : definition->rows->source);
    if (!hasEntries(work.columnsList) || !hasEntries(work.valuesList) || !hasEntries(work.rowsList)) return false;

    // Row columns go in first, because the naming loop below takes everything from rowColumnCount
    // on as a value column.
    addCrosstabRowColumns(work, *instance.table);
    if (!dynamic) {
        work.fixedColumns = true;
        ztCrosstabCalculate(instance, work);
        return true;
    }
    work.fixedColumns = false;
    ztCrosstabAddValueColumns(instance, work, 0);
    const std::string& last = work.columnsList->elements.back()->source;
    for (size_t k = work.rowColumnCount; k < work.columns.size(); ++k) {
        // A last COLUMNS entry that is a plain name, say quarter, gives @quarter; one that is not
        // gives @col. Several VALUES columns share the one name.
        work.columns[k].name = "@" + (ztCrosstabIsPlainName(last) ? last : std::string{"col"});
    }
    work.columns.back().levelCount = work.levelCount() - 1;
    // With 3 levels and 2 aggregates this is (3 - 1) * 2 = 4; a single level has no subtotals.
    work.subtotalCount = (work.levelCount() - 1) * work.aggregateCount;
    return true;
}

}  // namespace zentable

HWND ZTAPI ztCrosstabDef(ZtInstance* instance, ZtInstance** out) {
    if (!zentable::liveInstance(instance) || !out) return nullptr;
    return zentable::guarded(*instance, HWND{}, [&] { return zentable::defineCrosstab(*instance, *out, false); });
}

HWND ZTAPI ztCrosstabDefDynamic(ZtInstance* instance, ZtInstance** out) {
    if (!zentable::liveInstance(instance) || !out) return nullptr;
    return zentable::guarded(*instance, HWND{}, [&] { return zentable::defineCrosstab(*instance, *out, true); });
}
