// The connection that one database operation runs on: the host's transaction, or a log-in of the report's own.
#pragma once

#include <zentable/dbi.h>

#include "zentable/model/forward.h"

namespace zentable {

class ZtDbLink {
public:
    ZtDbLink() = default;
    ZtDbLink(DbiTransaction& connection, bool own) : connection_{&connection}, own_{own} {}
    ZtDbLink(ZtDbLink&& other) noexcept;
    ~ZtDbLink() { disconnect(); }

    explicit operator bool() const { return connection_ != nullptr; }
    // Only such a connection is ever committed, rolled back or closed by the report.
    bool isOwn() const { return own_; }
    DbiTransaction& connection() const { return *connection_; }
    // Where the SELECT runs: the cursor if there is one.
    DbiTransaction& reader() const { return cursor_ ? *cursor_ : *connection_; }

    // Asks for a second transaction, so that the connection stays free while the SELECT is open.
    void openCursor();
    void closeCursor();
    void disconnect();

private:
    DbiTransaction* connection_ = nullptr;
    DbiTransaction* cursor_ = nullptr;
    bool own_ = false;
};

// An empty link when there is no connection to be had; the host or the user has then been told why.
ZtDbLink ztDbConnect(ZtInstance& instance);

// Here a warning is a failure too.
inline bool succeeded(const DbiTransaction& connection) { return connection.resultCode == DbiResultSuccess; }

// After a fetch: true when a row came, also with a warning (a value cut to its column's length), which is then
// cleared so that the row counts as fetched.
inline bool fetchedRow(DbiTransaction& connection) {
    if (connection.resultCode == DbiResultWarning) connection.resultCode = DbiResultSuccess;
    return succeeded(connection);
}

bool ztDbStartTran(DbiTransaction& connection);
bool ztDbCommit(DbiTransaction& connection);
bool ztDbRollback(DbiTransaction& connection);
bool ztDbExecSql(DbiTransaction& connection, const std::string& sql);

}  // namespace zentable
