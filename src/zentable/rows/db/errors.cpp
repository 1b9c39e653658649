/*
 * Raises the preview and error events of database work and shows the warning box when the host
 * leaves that to the report. Both events go to the outermost report of a nest, and the statement
 * or error is put into that report's retrieve state while the host runs. The host can destroy the
 * report in either event, so throwIfGone follows each of them before the report is used again.
 */
#include "zentable/rows/db/errors.h"

#include "resources/definition_ids.h"
#include "support/os/scope.h"
#include "support/text/ascii.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/message_box.h"
#include "zentable/model/messages.h"
#include "zentable/rows/db/retrieve_state.h"
#include "zentable/rows/events.h"
#include "zentable/rows/hooks.h"

namespace zentable {
namespace {

enum StatementCode { Select = 1, Insert, Delete, Update };

StatementCode statementCode(const std::string& sql) {
    // The first letter decides, in either case. An empty statement yields the string's closing
    // zero and so counts as Update, as does a leading blank.
    switch (support::upper(sql[0])) {
    case 'S': return Select;
    case 'I': return Insert;
    case 'D': return Delete;
    default: return Update;
    }
}

}  // namespace

// Climbs parent by parent; a nested child that has no parent to be found raises its own events.
ZtInstance& eventOwnerOf(ZtInstance& instance) {
    ZtInstance* parent = instance.nestedChild ? nestedParentOf(instance) : nullptr;
    return parent ? eventOwnerOf(*parent) : instance;
}

int32_t previewStatement(ZtInstance& instance, SqlSource source, std::string& sql, EventRow row) {
    ZtInstance& owner = eventOwnerOf(instance);
    if (!owner.events->callback || !isEventEnabled(owner, ZT_EVENT_SQL_PREVIEW)) return 0;

    const EntryGuard guard{owner};
    Text& preview = owner.table->retrieve->previewSql;
    // The host replaces the statement through this field. The text has to be read back from it
    // before the guard restores the former one.
    const support::Restore shown{preview, sql};
    const StatementCode code = source == SqlSource::Update ? statementCode(sql) : Select;
    const int32_t reply =
        ztNotifyHost(owner, ZT_EVENT_SQL_PREVIEW,
                     {static_cast<int>(source), static_cast<int>(code), sql, static_cast<int>(row.buffer), row.number});
    throwIfGone(instance);
    sql = *preview;
    return reply;
}

DbError errorOf(const DbiTransaction& connection, int messageId) {
    // The message may fill its array to the end without a closing zero.
    const std::string_view message{connection.message, strnlen(connection.message, sizeof connection.message)};
    return {connection.resultCode, ztMessage(messageId, message)};
}

bool raiseDbError(ZtInstance& instance, const DbError& error) {
    ZtInstance& owner = eventOwnerOf(instance);
    const EntryGuard guard{owner};
    RetrieveState& state = owner.table->retrieve.get();
    const support::Restore preview{state.previewSql, error.sql};
    const support::Restore text{state.errorText, error.text};
    state.errorCode = error.code;
    const int32_t reply = raiseEvent(owner, ZT_EVENT_DB_ERROR,
                                     {error.code, error.text, error.sql ? error.sql->c_str() : nullptr,
                                      static_cast<int>(error.row.buffer), error.row.number});
    throwIfGone(instance);
    // The code stands in the state just for the length of the event.
    state.errorCode = 0;
    return reply == 0 && !instance.quiet;
}

void reportDbError(ZtInstance& instance, const DbError& error) {
    if (raiseDbError(instance, error)) showWarning(instance, error.text, messageText(IDS_ERROR_TITLE));
}

void ztRetrieveError(ZtInstance& instance, DbError error, const std::string& sql) {
    error.sql = sql;
    reportDbError(instance, error);
    // raiseDbError has set the code back to zero, so it can be stored for later queries only after
    // the report is done.
    instance.table->retrieve->errorCode = error.code;
}

}  // namespace zentable
