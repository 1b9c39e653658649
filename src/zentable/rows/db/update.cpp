// The update command: its events, its transaction, and the rows' states afterwards.
#include "resources/retrieve_ids.h"
#include "support/gdi/owners.h"
#include "support/os/scope.h"
#include "zentable/model/message_box.h"
#include "zentable/model/messages.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/db/commands.h"
#include "zentable/rows/db/retrieve_run.h"
#include "zentable/rows/db/retrieve_state.h"
#include "zentable/rows/db/row_writer.h"
#include "zentable/rows/events.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/scopes.h"
#include "zentable/rows/sharing.h"

namespace zentable {
namespace {

// The reply is the handler's. A handler may destroy the report, so throwIfGone runs before a
// caller can touch the instance again.
int32_t raiseUpdateEvent(ZtInstance& instance, ZtEventCode event) {
    ZtInstance& owner = eventOwnerOf(instance);
    const int32_t reply = raiseEvent(isEventEnabled(owner, event) ? owner : instance, event);
    throwIfGone(instance);
    return reply;
}

// The message box appears only when raiseDbError returns true.
void ztUpdateError(ZtInstance& instance, const DbError& error) {
    if (raiseDbError(instance, error)) ztMessageBox(instance, error.text);
}

// Makes the current values the starting point for the next update: deleted rows are dropped, and
// rows in the data and filtered buffers forget their earlier values.
void clearOriginalValues(ZtTable& table) {
    std::exchange(table.deleted().rows, {});
    for (const ZtRowBuffer* buffer : {&table.dataRows(), &table.filtered()}) {
        for (const RowPtr& row : buffer->rows) {
            // A new row that was not modified stays new, because the update had nothing of it to
            // record. The flag is read before forgetChanges runs.
            if (row->modified) row->isNew = false;
            row->forgetChanges();
        }
    }
    table.retrieve->provisionalIdentities.clear();
}

// On a connection of the report's own, all or nothing.
bool writeChanges(ZtInstance& instance, const ZtDbLink& link) {
    DbiTransaction& connection = link.connection();
    RetrieveState& state = instance.table->retrieve.get();
    // Noted before any statement runs, since afterwards the state no longer tells whether the
    // connection was already busy with someone else's work.
    const bool wasIdle = connection.asyncState == DbiAsyncIdle;
    const support::Restore row{state.updateRow};
    const support::Restore buffer{state.updateBuffer};
    state.activeConnection = &connection;
    // True only while a transaction of our own is open. The exit guard then rolls back on every
    // way out that has not cleared it, exceptions included.
    bool uncommitted = link.isOwn();
    const support::OnExit leave{[&] {
        if (uncommitted) ztDbRollback(connection);
        state.activeConnection = state.run ? state.run->connection() : nullptr;
    }};

    RowWriter writer{instance, connection};
    // In a host's transaction success ends here without a commit, which stays up to the host.
    if (writer.writeAll() && (!link.isOwn() || ztDbCommit(connection))) {
        uncommitted = false;
        return true;
    }

    // Read before the rollback, which is itself an operation on this connection and could replace
    // the description of the failure.
    const DbError error = writer.error();
    // Clearing the flag first keeps the guard from rolling back a second time. Only this branch
    // undoes the read-backs; in a host's transaction nothing was rolled back, so the rows keep
    // them.
    if (std::exchange(uncommitted, false)) {
        ztDbRollback(connection);
        writer.undoReadBacks();
    } else if (wasIdle) {
        DBI_Cancel(&connection);
    }
    // A stop by the host raises no error, yet the update still counts as not written.
    if (!writer.wasStopped()) ztUpdateError(instance, error);
    return false;
}

// An update that was told to skip the editor leaves a text the user is still typing where it is: going to the cell
// again would store it and select it whole, so that the next key replaced it.
void showUpdatedRows(ZtInstance& instance, bool skipPendingEdit) {
    const bool typing = skipPendingEdit && instance.editorChanged;
    if (!typing && isShownByEngine(instance) && instance.table->primary().has(instance.table->currentRow)) {
        ztGotoCell(instance, instance.table->currentRow, instance.table->currentTab);
    }
    for (const ZtColumnDesc& column : instance.table->columns) {
        ztInvalidateDependents(instance, column.dependents, allVisibleRows);
    }
    // The written rows are unchanged again.
    invalidateRowStatus(instance, allVisibleRows);
}

}  // namespace

// Returns 0 when all changes were written, else -1. With `keepStates` the rows still count as
// changed afterwards, until ztClearOriginalValues is called. The end event follows a failed write
// too, but none of the early returns.
int32_t ztUpdate(ZtInstance& instance, bool skipPendingEdit, bool keepStates) {
    if (!instance.table->updateTable) {
        ztMessageBox(instance, messageText(IDS_NOT_UPDATABLE));
        return -1;
    }
    // Text still in the editor is stored first, or the update would miss it. A refused text ends
    // the update before any event or connection.
    if (!skipPendingEdit) {
        if (!ztAcceptText(instance)) return -1;
        updateWindow(instance);
        if (!ztShareAcceptAll(instance)) return -1;
    }
    const EntryGuard ownerGuard{eventOwnerOf(instance)};
    const DataRowsScope dataRows{instance};
    // Any reply but 0 cancels the update while nothing has been connected or written.
    if (raiseUpdateEvent(instance, ZT_EVENT_UPDATE_START) != 0) return -1;

    const support::WaitCursor waiting;
    ZtDbLink link = ztDbConnect(instance);
    if (!link) return -1;
    if (link.isOwn() && !ztDbStartTran(link.connection())) {
        ztUpdateError(instance, errorOf(link.connection(), IDS_TRANSACTION_ERROR));
        return -1;
    }
    const bool written = writeChanges(instance, link);
    // States are cleared and the link is released before the end event, so its handler already
    // sees the written rows as unchanged.
    if (written && !keepStates) clearOriginalValues(*instance.table);
    link.disconnect();

    raiseUpdateEvent(instance, ZT_EVENT_UPDATE_END);
    if (!dataRows.leftQueryMode()) showUpdatedRows(instance, skipPendingEdit);
    return written ? 0 : -1;
}

}  // namespace zentable

// The second half of an update that kept its states. It works on the table of the row owner, so
// the row status is refreshed for the reports that share it too.
int16_t ZTAPI ztClearOriginalValues(HWND window) {
    using namespace zentable;
    return onRowOwner(window, [](ZtInstance& owner, const OccurrenceScope& occurrence) {
        clearOriginalValues(*owner.table);
        ztRefreshSharedRowStatus(owner, allVisibleRows);
        occurrence.copyBack();
        return ZT_OK;
    });
}
