/*
 * Gets a connection for a database operation and runs the basic transaction calls on it.
 * ztDbConnect prefers the host's transaction, then logs in with the report's own fields, and
 * otherwise asks the host for a transaction by an event. The link it returns closes a connection
 * of the report's own when it goes out of scope, but merely lets go of the host's. The calls
 * answer whether they succeeded, and the details of a failure stay in the connection for errorOf.
 */
#include "zentable/rows/db/link.h"

#include "resources/retrieve_ids.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/messages.h"
#include "zentable/rows/db/errors.h"
#include "zentable/rows/db/retrieve_state.h"
#include "zentable/rows/events.h"

namespace zentable {
namespace {

// The driver parameter dbParm is not needed for a log-in; without it a null goes to the driver.
bool isComplete(const ConnectionFields& fields) {
    return fields.dbms && fields.logId && fields.logPassword && fields.server && fields.database && fields.userId &&
           fields.databasePassword;
}

// The fields are a copy because a driver's dialog lets the host run.
ZtDbLink logIn(ZtInstance& instance, const ConnectionFields fields) {
    DbiTransaction* connection =
        DBI_LogIn(instance.heap, fields.dbms->c_str(), fields.server->c_str(), fields.logId->c_str(),
                  fields.logPassword->c_str(), fields.dbParm ? fields.dbParm->c_str() : nullptr);
    instance.table->retrieve->errorCode = 0;
    // Kept apart because DBI_Connect overwrites the result code, and the way to close a failed
    // connection depends on how far it got.
    const bool loggedIn = succeeded(*connection);
    if (loggedIn) {
        DBI_Connect(connection, fields.database->c_str(), fields.userId->c_str(), fields.databasePassword->c_str(),
                    nullptr);
    }
    if (succeeded(*connection)) {
        // The link is made before the check, so that its destructor closes the connection if the
        // check throws.
        ZtDbLink link{*connection, true};
        throwIfGone(instance);
        return link;
    }

    // Copied before the connection is closed, since code and message are stored in it.
    const DbError error = errorOf(*connection, IDS_CANNOT_CONNECT);
    (loggedIn && connection->connectionValue.pointer ? DBI_Disconnect : DBI_TerminateSQL)(connection);
    throwIfGone(instance);
    reportDbError(instance, error);
    return {};
}

}  // namespace

// The source loses both pointers, so the two links cannot close the same connection or cursor.
ZtDbLink::ZtDbLink(ZtDbLink&& other) noexcept
    : connection_{std::exchange(other.connection_, nullptr)},
      cursor_{std::exchange(other.cursor_, nullptr)},
      own_{other.own_} {}

// Having no cursor is no failure: reader() then falls back to the connection, whose result code is
// set to success again.
void ZtDbLink::openCursor() {
    cursor_ = DBI_ZTCursorConnect(connection_);
    if (cursor_ && DBI_ErrorSQL(cursor_)) DBI_Disconnect(std::exchange(cursor_, nullptr));
    connection_->resultCode = DbiResultSuccess;
}

void ZtDbLink::closeCursor() {
    if (!cursor_) return;
    DBI_Cancel(cursor_);
    DBI_Disconnect(std::exchange(cursor_, nullptr));
}

// The cursor goes first, while the connection that it was made from is still open.
void ZtDbLink::disconnect() {
    closeCursor();
    DbiTransaction* connection = std::exchange(connection_, nullptr);
    if (own_) DBI_Disconnect(connection);
}

ZtDbLink ztDbConnect(ZtInstance& instance) {
    const RetrieveState& state = instance.table->retrieve.get();
    if (!state.hostTransaction) {
        // A report without a data source gets an empty link with neither an event nor a message.
        if (instance.table->source == DataSource::None) return {};
        if (isComplete(state.fields)) return logIn(instance, state.fields);
        ztNotifyHost(instance, ZT_EVENT_NEED_TRANSACTION);
    }
    // Looked at a second time because the host can supply its transaction during the event.
    if (state.hostTransaction) return {*state.hostTransaction, false};
    reportDbError(instance, {-1, messageText(IDS_NO_TRANSACTION)});
    return {};
}

bool ztDbStartTran(DbiTransaction& connection) {
    DBI_StartTran(&connection);
    return succeeded(connection);
}

bool ztDbCommit(DbiTransaction& connection) {
    DBI_Commit(&connection);
    return succeeded(connection);
}

bool ztDbRollback(DbiTransaction& connection) {
    DBI_RollBack(&connection);
    return succeeded(connection);
}

bool ztDbExecSql(DbiTransaction& connection, const std::string& sql) {
    // When this fails nothing is executed, and the result code still tells of the failed prepare.
    DBI_Prepare(&connection, sql.c_str(), TRUE);
    if (succeeded(connection)) DBI_Execute(&connection, FALSE);
    return succeeded(connection);
}

}  // namespace zentable
