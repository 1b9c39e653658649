// How a report reaches its database, and what the running database operation shows the host.
#pragma once

#include <zentable/dbi_transaction.h>

#include <unordered_set>

#include "zentable/model/forward.h"
#include "zentable/model/item.h"

namespace zentable {

struct ZtRow;

// What the report logs in with when the host has attached no transaction.
struct ConnectionFields {
    Text dbms;
    Text logId;
    Text logPassword;
    Text server;
    Text database;
    Text userId;
    Text databasePassword;
    Text dbParm;
};

class RetrieveRun;

struct RetrieveState {
    ConnectionFields fields;
    DbiTransaction* hostTransaction = nullptr;
    DbiTransaction* activeConnection = nullptr;  // of the running retrieve or update
    std::shared_ptr<RetrieveRun> run;            // the retrieve that is running or open

    // Only while a database error is being reported.
    int32_t errorCode = 0;
    std::string errorText;

    // The statement that the host may read and replace during the preview and error events.
    Text previewSql;

    // The row whose statement an update is preparing, from 1; 0 is none.
    int32_t updateRow = 0;
    ZtBufferId updateBuffer = ZtBufferId::Primary;

    // Rows whose identity value came from an INSERT that may be repeated. Only compared: they may be gone.
    std::unordered_set<const ZtRow*> provisionalIdentities;
};

}  // namespace zentable
