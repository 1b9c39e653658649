// The retrieve command: its events, what it does to the rows and the window, and a retrieve that is left open.
#include <zentable/messages.h>

#include "support/gdi/owners.h"
#include "support/os/scope.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/db/commands.h"
#include "zentable/rows/db/hooks.h"
#include "zentable/rows/db/retrieve_run.h"
#include "zentable/rows/db/retrieve_state.h"
#include "zentable/rows/events.h"
#include "zentable/rows/filter.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/scopes.h"
#include "zentable/rows/sharing.h"
#include "zentable/rows/sort.h"

namespace zentable {
namespace {

using Outcome = RetrieveRun::Outcome;

// Replies to the start event; any other keeps the rows held.
constexpr int32_t discardRows = 0;
constexpr int32_t doNotRetrieve = 1;

bool isRunning(ZtTable& table) { return table.fetching || (table.retrieve->run && !table.retrieveOpen); }

void raiseRetrieveEnd(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    table.retrieveYields = false;
    if (instance.nestedChild) return;
    raiseEvent(instance, ZT_EVENT_RETRIEVE_END, {table.dataRows().count() + table.filtered().count()});
}

void endRun(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    RetrieveState& state = table.retrieve.get();
    table.retrieveOpen = table.cancelRequested = false;
    const std::shared_ptr<RetrieveRun> run = std::exchange(state.run, nullptr);
    if (!run) return;
    if (state.activeConnection == run->connection()) state.activeConnection = nullptr;
    run->abandon();
}

// Such a report has had its rows put in their places as they were appended.
bool isSimple(const ZtInstance& instance) {
    const ZtTable& table = *instance.table;
    return table.sort.empty() && !table.contents.filter && instance.groups.empty() && !instance.detail.autoHeight &&
           !instance.rowHeightsSet && !instance.hasNestedReports && instance.rowsPerDetail == 1 &&
           !instance.printPreview;
}

void arrangeRows(ZtInstance& instance) {
    if (instance.table->contents.filter) ztFilterApply(instance, false, false);
    ztRecalcTableAggregates(instance);
    if (isSimple(instance)) return;
    ztRecalcGroups(instance);
    if (!instance.nestedChild) ztLayout(instance);
}

// Leaves the run with the table.
Outcome ztRetrieveRun(ZtInstance& instance, const RetrievalArguments& arguments, bool redraw, bool yield) {
    const DataSource source = instance.table->source;
    if (source == DataSource::Unbound && instance.processing != Processing::Composite) return Outcome::Failed;
    if (source == DataSource::None) return Outcome::Failed;
    instance.table->retrieveYields = yield;
    instance.table->cancelRequested = false;

    ZtDbLink link = ztDbConnect(instance);
    RetrieveState& state = instance.table->retrieve.get();
    if (!link || instance.table->cancelRequested || state.run) return Outcome::Failed;
    const auto run = std::make_shared<RetrieveRun>(instance, std::move(link), yield);
    state.run = run;
    state.activeConnection = run->connection();

    const Outcome outcome = run->start(arguments, redraw);
    instance.table->retrieveOpen = outcome == Outcome::RowsRemain;
    if (outcome == Outcome::RowsRemain) return outcome;
    run->reportFailure();
    run->closeStatement();
    const bool cancelledByHost = outcome == Outcome::Cancelled && eventOwnerOf(instance).table->cancelRequested;
    if (cancelledByHost && takesPartInNesting(instance)) stopNestedRetrieves(instance);
    instance.table->cancelRequested = false;
    return outcome;
}

Outcome ztRetrieveAndArrange(ZtInstance& instance, const RetrievalArguments& arguments, bool redraw, bool yield) {
    const support::WaitCursor waiting;
    const support::OnExit disconnect{[&] {
        if (!instance.table->retrieveOpen) endRun(instance);
    }};
    const Outcome outcome = ztRetrieveRun(instance, arguments, redraw, yield);
    // Nested reports retrieve on this connection while the rows are laid out.
    if (!instance.hasNestedReports && !instance.table->retrieveOpen) endRun(instance);
    ztSortRows(instance, false);
    arrangeRows(instance);
    instance.buildingCrosstab = false;
    return outcome;
}

Outcome retrieveCrosstab(ZtInstance& instance, const RetrievalArguments& arguments, bool yield) {
    beginCrosstabRetrieve(instance);
    const support::OnExit end{[&] { endCrosstabRetrieve(instance); }};
    return ztRetrieveAndArrange(instance, arguments, false, yield);
}

void discardAllRows(ZtInstance& instance, bool redraw) {
    // The empty window must not be filled from a retrieve that is still open.
    const support::Restore busy{instance.table->fetching, true};
    ztFreeAllRows(instance, redraw);
}

void showRows(ZtInstance& instance, bool inQueryMode) {
    if (!inQueryMode) refreshViewport(instance);
    resetEmbeddedObjects(instance);
    if (GetPropA(instance.window, ownerProperty)) invalidateDropDownColumn(instance);
    if (!inQueryMode && isShownByEngine(instance) && !instance.nestedChild) {
        ztSetCurrentCell(instance, instance.table->rowCount() > 0 ? 0 : -1, 0, true);
        sendScrollToTop(instance);
        repaintNow(instance);
    }
    ztRefreshSharers(instance);
}

}  // namespace

int32_t ztRetrieveRows(ZtInstance& instance, const ZtRetrieveArgs* arguments, bool yield) {
    if (!arguments) return retrieveWith(instance, std::nullopt, yield);
    return retrieveWith(instance, copyOfArguments(*instance.table, *arguments), yield);
}

int32_t retrieveWith(ZtInstance& instance, std::optional<RetrievalArguments> arguments, bool yield) {
    if (isRunning(*instance.table)) return -1;
    const EntryGuard ownerGuard{eventOwnerOf(instance)};
    const DataRowsScope dataRows{instance};
    if (instance.queryMode || (arguments && !ztCheckRetrieveArgs(instance, *arguments))) return -1;

    ++instance.dataGeneration;
    const int32_t reply = instance.nestedChild ? discardRows : raiseEvent(instance, ZT_EVENT_RETRIEVE_START);
    if (reply == doNotRetrieve) return -1;
    if (!arguments && instance.table->arguments && !instance.table->arguments->empty()) {
        arguments = ztPromptRetrieveArgs(instance);
        if (!arguments) raiseRetrieveEnd(instance);
        // A quiet report asks nobody, so the host hears which arguments are missing.
        if (!arguments && instance.quiet) ztCheckRetrieveArgs(instance, {});
        if (!arguments || !ztCheckRetrieveArgs(instance, *arguments)) return -1;
    }
    if (!arguments) arguments.emplace();

    const bool redraw = yield && !dataRows.leftQueryMode();
    if (reply == discardRows) discardAllRows(instance, redraw);
    ztRetrieveClose(instance);
    if (instance.table->retrieve->run) return -1;  // the host has begun another in the end event

    const Outcome outcome = ztFindCrosstabObject(instance) && !instance.nestedChild
                                ? retrieveCrosstab(instance, *arguments, yield)
                                : ztRetrieveAndArrange(instance, *arguments, redraw, yield);
    showRows(instance, dataRows.leftQueryMode());
    if (outcome != Outcome::RowsRemain) raiseRetrieveEnd(instance);
    return outcome == Outcome::Failed ? -1 : instance.table->dataRows().count();
}

bool ztRetrieveAsNeeded(ZtInstance& instance, bool all) {
    if (!instance.table->retrieveOpen || instance.table->fetching || (instance.queryMode && !all)) return false;
    const DataRowsScope dataRows{instance};
    const std::shared_ptr<RetrieveRun> run = instance.table->retrieve->run;
    if (!run) return false;

    const support::WaitCursor waiting;
    const Outcome outcome = run->resume(all);
    const bool ended = outcome != Outcome::RowsRemain;
    if (ended) endRun(instance);
    arrangeRows(instance);
    ztInvalidateDependents(instance, instance.table->rowSetDependents, allVisibleRows);
    refreshViewport(instance);
    ztShareSyncLayout(instance);
    if (!ended) return true;

    run->reportFailure();
    ztDdztShareTrans(instance);
    raiseRetrieveEnd(instance);
    return outcome != Outcome::Failed;
}

void continueOpenRetrieve(ZtInstance& instance) { ztRetrieveAsNeeded(instance, false); }

void ztRetrieveClose(ZtInstance& instance) {
    if (!instance.table->retrieveOpen) return;
    if (instance.table->fetching) {
        instance.table->cancelRequested = true;
        return;
    }
    endRun(instance);
    raiseRetrieveEnd(instance);
}

void releaseDatabase(ZtInstance& instance) {
    const bool wasWaiting = instance.table->retrieveOpen && !instance.table->fetching;
    endRun(instance);
    if (wasWaiting) raiseRetrieveEnd(instance);
}

}  // namespace zentable
