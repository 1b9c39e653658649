// Showing the host the statements that are about to run, and telling it or the user about those that have failed.
// All of these may throw ReportGone.
#pragma once

#include <zentable/dbi_transaction.h>

#include "zentable/model/forward.h"
#include "zentable/model/item.h"

namespace zentable {

// The report that raises a database operation's events: for a nested child the outermost one.
ZtInstance& eventOwnerOf(ZtInstance& instance);

// A row as the events name it: from 1, and 0 for none.
struct EventRow {
    ZtBufferId buffer = ZtBufferId::Primary;
    int32_t number = 0;
};

// Hosts know these codes.
enum class SqlSource { Retrieve = 1, Reselect, Update };

// Raises the preview event, in which the host may replace the statement. Answers the host's reply.
int32_t previewStatement(ZtInstance& instance, SqlSource source, std::string& sql, EventRow row = {});

struct DbError {
    int32_t code = 0;
    std::string text;
    Text sql{};
    EventRow row{};
};

// The result code of a row that is no longer as the report knows it.
constexpr int32_t rowChangedCode = -3;

// The connection's result code, and the message of that id filled with the connection's own.
DbError errorOf(const DbiTransaction& connection, int messageId);

// Raises the error event. True when the host leaves it to the report to tell the user, and the report is not quiet.
bool raiseDbError(ZtInstance& instance, const DbError& error);

// The event, then the plain warning box.
void reportDbError(ZtInstance& instance, const DbError& error);

// The same for a SELECT of the report's, whose error code the host can still ask for afterwards.
void ztRetrieveError(ZtInstance& instance, DbError error, const std::string& sql);

}  // namespace zentable
