#include "zentable/rows/db/retrieve_run.h"

#include "db/dbi/transaction.h"
#include "resources/retrieve_ids.h"
#include "support/os/scope.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/messages.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/saturate.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/db/hooks.h"
#include "zentable/rows/db/result_columns.h"
#include "zentable/rows/db/retrieve_state.h"
#include "zentable/rows/db/select_statement.h"
#include "zentable/rows/events.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/query/select_criteria.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/scopes.h"
#include "zentable/rows/sharing.h"

namespace zentable {
namespace {

using Outcome = RetrieveRun::Outcome;

constexpr int32_t noLimit = INT32_MAX;

bool retrievesAsNeeded(const ZtInstance& instance) {
    return instance.table->retrieveAsNeeded && !takesPartInNesting(instance);
}

// The rows that fill the window, and one more.
int32_t ztFetchLimit(const ZtInstance& instance) {
    const ZtTable& table = *instance.table;
    const auto sumsUp = [](const ZtInstance* report) { return ztHasAggregates(*report) || report->hasGraphs; };
    const bool needsAll =
        sumsUp(&instance) || !table.sort.empty() || table.contents.filter || std::ranges::any_of(table.sharers, sumsUp);
    const int32_t height = detailHeight(instance);
    if (!retrievesAsNeeded(instance) || needsAll || height <= 0) return noLimit;
    const int64_t lines = std::max(visibleDetailHeight(instance), 0) / height;
    return saturate<int32_t>(lines * std::max(instance.rowsPerDetail, 1) + 1);
}

// Dispatches the thread's messages. True at a quit, which stays in the queue for the host's own loop.
bool ztYield(ZtInstance& instance) {
    const EntryGuard guard{instance};
    MSG message;
    bool quit = false;
    while (!quit && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        quit = message.message == WM_QUIT;
        if (quit) {
            PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, 0,
                               instance.environment ? instance.environment->option : 0);
        } else {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    throwIfGone(instance);
    return quit;
}

// The host's calls must find the same transaction and the same running retrieve behind either table.
void exchangeTables(std::unique_ptr<ZtTable>& current, std::unique_ptr<ZtTable>& other) {
    other->retrieve->hostTransaction = current->retrieve->hostTransaction;
    other->cancelRequested = std::exchange(current->cancelRequested, false);
    current->retrieve.swap(other->retrieve);
    current.swap(other);
}

}  // namespace

bool takesPartInNesting(const ZtInstance& instance) { return instance.nestedChild || instance.hasNestedReports; }

RetrieveRun::RetrieveRun(ZtInstance& instance, ZtDbLink link, bool yields)
    : instance{instance}, link{std::move(link)}, yields{yields} {}

Outcome RetrieveRun::start(const RetrievalArguments& arguments, bool redraw) {
    if (!yieldToHost()) return Outcome::Cancelled;
    if (instance.table->source == DataSource::Unbound) {
        // A composite report has one row, to hold its nested reports.
        if (instance.table->rowCount() == 0) appendRow(instance);
        instance.table->firstVisibleRow = instance.table->lastVisibleRow = 0;
        return Outcome::Finished;
    }

    BindParameters parameters{link.connection().heap, link.connection().pool};
    if (!composeStatement(arguments, parameters)) return Outcome::Failed;
    if (!sql.empty() && !link.isOwn() && retrievesAsNeeded(instance)) link.openCursor();
    const ZtCrosstabDef* crosstab = ztFindCrosstabObject(instance);
    const bool buildsCrosstab = crosstab != nullptr;
    // A dynamic crosstab makes its columns anew after the fetch, and gives their drop-down reports the connection then.
    if (!crosstab || !crosstab->dynamic) ztDdztShareTrans(instance);
    throwIfGone(instance);

    if (!sql.empty()) {
        if (!prepare(parameters)) return fail();
        if (isCancelled()) return Outcome::Cancelled;
        const bool isCrosstab = instance.processing == Processing::Crosstab;
        const std::vector<int> typed = isCrosstab ? std::vector<int>{} : selectedColumns(*instance.table);
        if (!ztDbDescribe(link.reader(), *instance.table, typed)) return fail();
    }
    return buildsCrosstab ? readCrosstab() : executeAndFetch(redraw);
}

Outcome RetrieveRun::resume(bool all) { return ztFetchRows(all ? noLimit : ztFetchLimit(instance), yields); }

bool RetrieveRun::composeStatement(const RetrievalArguments& arguments, BindParameters& parameters) {
    const bool isSelect = instance.table->source == DataSource::Select;
    const bool asksForCriteria = isSelect && instance.table->columns[0].criteriaDialog;
    const bool mayBind = isSelect && !asksForCriteria;
    const auto mode = mayBind ? bindModeOf(link.connection(), DbiOpBindSelectSupport) : DbiBindLiterals;
    Text text = ztBuildSelect(instance, arguments, link.connection(), mode, parameters);
    if (!text) fail(IDS_BAD_SELECT_ARGUMENTS);
    if (text && asksForCriteria) text = askForCriteria(instance, *text);
    if (!text) return false;

    sql = std::move(*text);
    if (!instance.nestedChild) previewStatement(instance, SqlSource::Retrieve, sql);
    return true;
}

bool RetrieveRun::prepare(BindParameters& parameters) {
    DbiTransaction& reader = link.reader();
    // A connection that is busy with another report's rows will refuse, and that statement is not ours to cancel.
    statementOpen = reader.asyncState == DbiAsyncIdle;
    reader.asyncRetrieve = yields;
    if (instance.table->source == DataSource::Procedure) {
        ztPrepareProcedure(reader, sql);
    } else if (parameters.count() > 0 && statementOpen) {
        DBI_PrepareWithParms(&reader, sql.c_str(), parameters.release());
    } else {
        DBI_Prepare(&reader, sql.c_str(), TRUE);
    }
    throwIfGone(instance);
    reader.asyncRetrieve = FALSE;
    return succeeded(reader);
}

Outcome RetrieveRun::readCrosstab() {
    // SQLite's driver describes a computed column of a result without rows as a text. So a result that does not pair
    // with the source table of the last build is read into a table of its own, and is refused only if rows come; with
    // none, the source keeps the types that the last rows had.
    std::unique_ptr<ZtTable> kept = takeCrosstabSource(instance);
    std::unique_ptr<ZtTable> other;
    if (kept && describedAs(link.reader(), *kept, selectedColumns(*kept))) other = std::move(kept);
    if (!other) other = ztTableFromResultSet(instance, link.reader());
    exchangeTables(instance.table, other);
    support::OnExit putBack{[&] { exchangeTables(instance.table, other); }};
    const Outcome outcome = executeAndFetch(false);
    if (outcome == Outcome::Failed) return outcome;
    if (kept && instance.table->rowCount() > 0) return fail(IDS_COLUMN_MISMATCH);
    if (kept) exchangeTables(instance.table, kept);

    putBack.dismiss();
    exchangeTables(instance.table, other);
    instance.table.swap(other);
    closeStatement();
    ztCrosstabRebuild(instance, std::move(other));
    return outcome;
}

Outcome RetrieveRun::executeAndFetch(bool redraw) {
    DbiTransaction& reader = link.reader();
    if (!columns.emplace(reader).bind(*instance.table, selectedColumns(*instance.table))) {
        return fail(IDS_COLUMN_MISMATCH);
    }
    if (sql.empty()) {
        statementOpen = reader.asyncState == DbiAsyncIdle;
        DBI_DynamicBind(&reader);
    } else {
        DBI_Execute(&reader, TRUE);
    }
    throwIfGone(instance);
    if (!succeeded(reader)) return fail();
    if (isCancelled() || !yieldToHost()) return Outcome::Cancelled;
    return ztFetchRows(ztFetchLimit(instance), redraw);
}

Outcome RetrieveRun::ztFetchRows(int32_t limit, bool redraw) {
    const support::Restore fetching{instance.table->fetching, true};
    Outcome outcome = Outcome::RowsRemain;
    for (; outcome == Outcome::RowsRemain && limit > 0; --limit) {
        outcome = fetchRow();
        if (outcome == Outcome::RowsRemain && yields && !hostWantsMore(redraw)) outcome = Outcome::Cancelled;
    }
    if (outcome != Outcome::RowsRemain && statementOpen) link.reader().asyncState = DbiAsyncIdle;
    // A procedure may have further result sets to drop.
    if (outcome == Outcome::Finished && instance.table->source != DataSource::Procedure) statementOpen = false;
    return outcome;
}

Outcome RetrieveRun::fetchRow() {
    DbiTransaction& reader = link.reader();
    if (!columns->isCurrent()) {
        statementOpen = false;
        return fail(IDS_COLUMN_MISMATCH);
    }
    reader.asyncState = DbiAsyncFetching;
    DBI_FetchNext(&reader);
    if (reader.resultCode == DbiResultNoMoreRows) return Outcome::Finished;
    if (!fetchedRow(reader)) return fail();

    const DataRowsScope dataRows{instance};
    ZtRow& row = appendRow(instance);
    for (const BoundColumns::Field& field : columns->fields()) {
        if (field.column <= row.columnCount()) row.slot(field.column) = makeItem(instance, columns->value(field));
    }
    if (instance.table->blobColumns > 0) {
        reader.asyncState = DbiAsyncIdle;
        if (!ztOleBlobRetrieve(instance, reader, instance.table->rowCount() - 1)) return fail();
        reader.asyncState = DbiAsyncFetching;
    }
    return Outcome::RowsRemain;
}

bool RetrieveRun::hostWantsMore(bool redraw) {
    if (redraw) {
        refreshViewport(instance);
        ztShareSyncLayout(instance);
    }
    ZtInstance& owner = eventOwnerOf(instance);
    const int32_t rows = instance.table->dataRows().count();
    const bool goOn = owner.table->retrieveOpen || yieldToHost();
    const bool stopped = raiseEvent(owner, ZT_EVENT_RETRIEVE_ROW, {rows}) != 0;
    throwIfGone(instance);
    return goOn && !stopped && !instance.table->cancelRequested;
}

bool RetrieveRun::isCancelled() const {
    return instance.table->cancelRequested || eventOwnerOf(instance).table->cancelRequested;
}

// False when the retrieve is to end.
bool RetrieveRun::yieldToHost() {
    if (!yields) return true;
    const bool quit = ztYield(eventOwnerOf(instance));
    throwIfGone(instance);
    return !quit && !isCancelled();
}

Outcome RetrieveRun::fail() {
    error = errorOf(link.reader(), IDS_SELECT_ERROR);
    return Outcome::Failed;
}

Outcome RetrieveRun::fail(int messageId) {
    error = {0, messageText(messageId)};
    return Outcome::Failed;
}

void RetrieveRun::reportFailure() {
    if (error) ztRetrieveError(instance, *std::exchange(error, std::nullopt), sql);
}

void RetrieveRun::closeStatement() {
    if (!link) return;
    DbiTransaction& reader = link.reader();
    reader.asyncRetrieve = FALSE;
    if (std::exchange(statementOpen, false)) {
        reader.asyncState = DbiAsyncIdle;
        DBI_Cancel(&reader);
    }
    columns.reset();
    link.closeCursor();
}

void RetrieveRun::close() {
    closeStatement();
    link.disconnect();
}

void RetrieveRun::abandon() {
    const uint32_t state = link ? link.reader().asyncState : uint32_t{DbiAsyncIdle};
    if (state == DbiAsyncRunning) {
        DBI_Cancel(&link.reader());
    } else if (state != DbiAsyncCancelled) {
        close();
    }
}

}  // namespace zentable
