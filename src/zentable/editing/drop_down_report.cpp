/*
 * Opens the child reports behind drop-down columns, and gives them their rows and their
 * connection. Opening checks first that the report would not contain itself, then loads the
 * definition, creates the window and ties it to its parent by a window property. Rows come from a
 * child that is being replaced, or from a retrieve over the parent's connection or one like it.
 * The reports being opened form a chain on the stack, headed by innermostOpening. In the other
 * direction, a child finds its parent through its owner window and has the cells it serves
 * repainted.
 */
#include "zentable/editing/drop_down_report.h"

#include <zentable/connection.h>
#include <zentable/items.h>
#include <zentable/messages.h>
#include <zentable/row_transfer.h>
#include <zentable/rows.h>

#include "support/os/scope.h"
#include "support/text/ascii.h"
#include "zentable/editing/editor_commands.h"
#include "zentable/editing/editor_state.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/upcalls.h"
#include "zentable/persistence/commands.h"
#include "zentable/persistence/load_state.h"
#include "zentable/rows/db/retrieve_state.h"
#include "zentable/rows/events.h"
#include "zentable/rows/hooks.h"

namespace zentable {

namespace {

// A child report whose window is being created. Until that is done, its own children cannot ask it for its name.
struct Opening {
    // A view of the string in openDropDownReport, which outlives this record.
    std::string_view name;
    const Opening* outer;
};

// Null while nothing is being opened. The records are local to the nested calls of
// openDropDownReport, so the pointer must be put back before each one ends.
const Opening* innermostOpening = nullptr;

// Looks first at the reports still being opened, then asks the existing windows. The sixteenth
// opening in the chain counts as a match whatever its name, which ends a nesting that goes on
// under ever new names.
bool wouldContainItself(ZtInstance& instance, const std::string& name) {
    constexpr int deepest = 16;
    int depth = 0;
    for (const Opening* opening = innermostOpening; opening; opening = opening->outer) {
        if (support::equalsNoCase(opening->name, name) || ++depth == deepest) return true;
    }
    // A report that is itself a popup starts the question at its own window, any other at its
    // parent window.
    const HWND asked = instance.style & ZT_STYLE_DROP_DOWN ? instance.window : GetParent(instance.window);
    return sendToEditor(instance, asked, ZTM_MATCHNAME, 0, reinterpret_cast<LPARAM>(name.c_str())) != 0;
}

// The nearest definition wins: the report's own children, then those of the report it is nested
// in, and last the libraries.
InstancePtr loadChild(ZtInstance& instance, const std::string& name) {
    InstancePtr child = loadChildDefinition(instance, name);
    if (ZtInstance* parent = child ? nullptr : nestedParentOf(instance)) child = loadChildDefinition(*parent, name);
    return child ? std::move(child) : loadFromLibraries(instance.libraries, name, instance.environment);
}

Text textOrNone(const char* text) { return text ? Text{text} : std::nullopt; }

ConnectionFields logInOf(const DbiTransaction& connection) {
    ConnectionFields fields{.dbms = std::string{connection.dbmsName},
                            .logId = textOrNone(connection.logId),
                            .logPassword = textOrNone(connection.logPass),
                            .server = textOrNone(connection.serverName),
                            .database = textOrNone(connection.database),
                            .userId = textOrNone(connection.userId),
                            .databasePassword = textOrNone(connection.dbPass),
                            .dbParm = textOrNone(connection.dbParm)};
    const std::string source{support::orEmpty(connection.dataSourceName)};
    // A data source counts only when there are no parameters: the source "sales" becomes
    // "DSN=sales", but a dbParm that is already there stays as it is.
    if (fields.dbParm.value_or("").empty() && !source.empty()) fields.dbParm = "DSN=" + source;
    return fields;
}

// A child that has rows, or shows those of another report, is left as it is, so asking again costs
// no second retrieve.
void retrieveChild(HWND window, DbiTransaction& connection) {
    ZtInstance* child = instanceOf(window);
    if (!child || child->table->rowCount() > 0 || child->table->shareOwner) return;

    // A retrieve that stays open would keep the parent's connection busy.
    const bool borrows = !child->table->retrieveAsNeeded;
    if (borrows) {
        ztSetTrans(window, &connection);
    } else {
        // Such a child gets the log-in data and not the connection itself, so that it can keep its
        // retrieve open on its own.
        child->table->retrieve->fields = logInOf(connection);
    }
    ztSendMessage(window, ZTM_RETRIEVE, 0, 0);
    // The loan ends with the retrieve; otherwise the child would go on pointing to a connection
    // that belongs to the parent.
    if (borrows) ztResetTrans(window);
    // The parent's connection must not show the result of a child's retrieve as its own.
    connection.resultCode = 0;
}

}  // namespace

HWND openDropDownReport(ZtInstance& instance, ColumnObject& column, DWORD style) {
    // Column numbers found in an earlier child do not hold for the new one. Zero makes the next
    // search look the names up again.
    column.edit.displayColumnNumber = column.edit.dataColumnNumber = 0;
    column.edit.valueIndex.reset();
    const std::string name = column.edit.reportName.value_or("");
    InstancePtr child = name.empty() || wouldContainItself(instance, name) ? nullptr : loadChild(instance, name);
    if (!child) return nullptr;
    child->definitionName = name;
    child->libraries = instance.libraries;
    child->quiet = child->quiet || instance.quiet;

    // Must be in place before the window is created, because the child opens its own drop-down
    // reports during that call.
    const Opening opening{name, innermostOpening};
    const support::Restore nesting{innermostOpening, &opening};
    const HWND window = ztCreateWindow(nullptr, nullptr, style, 0, 0, 0, 0, instance.window, 0, nullptr, child.get());
    // Once it has had a window, the report ends with that.
    if (!liveInstance(child.get()) || window) static_cast<void>(child.release());
    if (!window) return nullptr;
    SetPropA(window, ownerProperty, instance.window);
    passEventsToOwner(window);
    return window;
}

void passDropDownRows(HWND from, HWND to) {
    ZtInstance* old = instanceOf(from);
    const ZtInstance* replacement = instanceOf(to);
    if (!old || !replacement) return;
    // Comes before the row counts are looked at, so that the transaction is passed on even when
    // there are no rows to move.
    if (DbiTransaction* transaction = old->table->retrieve->hostTransaction) ztSetTrans(to, transaction);
    if (old->table->rowCount() == 0 || replacement->table->rowCount() > 0) return;

    // Shared rows belong to another report, so the replacement joins that share and nothing is
    // moved.
    if (const ZtInstance* owner = old->table->shareOwner) {
        ztShareData(owner->window, to);
    } else {
        ztRowsMove(from, 1, old->table->rowCount(), ZT_BUFFER_PRIMARY, to, 1, ZT_BUFFER_PRIMARY, ZT_ROWS_MOVE);
        ztClearOriginalValues(to);
    }
}

void ztDdztShareTrans(ZtInstance& instance, ColumnObject* column) {
    // The windows are gathered first, because a retrieve can run code that changes the slots
    // during the walk.
    std::vector<HWND> children;
    if (column) {
        children.push_back(dropDownReportWindow(instance, *column));
    } else {
        for (const ZtEditSlot& slot : instance.editor->slots) {
            if (slot.style.is(EditKind::DropDownReport)) children.push_back(slot.list);
        }
    }
    for (const HWND child : children) {
        // Read again for each child, since the retrieve before it may have changed the parent's
        // connection. An active connection goes before the host's.
        const RetrieveState& state = instance.table->retrieve.get();
        DbiTransaction* connection = state.activeConnection ? state.activeConnection : state.hostTransaction;
        if (connection) retrieveChild(child, *connection);
        throwIfGone(instance);
    }
}

// The child does not know its column, so the parent's columns are searched for the one that has
// this window as its list.
void invalidateDropDownColumn(ZtInstance& child) {
    ZtInstance* parent = instanceOf(ownerWindowOf(child));
    if (!parent || parent->redrawOff) return;
    forEachObject<ColumnObject>(*parent, [&](ColumnObject& column) {
        if (dropDownReportWindow(*parent, column) == child.window) ztInvalidateObject(*parent, column, allVisibleRows);
    });
}

}  // namespace zentable
