// Sending a report's changed rows to the database, one statement after another.
#pragma once

#include "zentable/rows/db/errors.h"
#include "zentable/rows/db/update_statements.h"

namespace zentable {

// Leaves the rows' states alone; the only items it changes are the identity and timestamp values that it reads back.
class RowWriter {
public:
    RowWriter(ZtInstance& instance, DbiTransaction& connection);

    // Deletes first, then inserts and updates. False at the first failure, which the connection then describes, and
    // when the host stops the update.
    bool writeAll();
    bool wasStopped() const { return stopped; }
    // The failure, with the statement and the row that it belongs to.
    DbError error() const;

    // The transaction was rolled back: the rows get their earlier identity and timestamp values again.
    void undoReadBacks();

private:
    enum class Result { Failed, Executed, Skipped };

    struct ReadBack {
        EventRow place;
        const ZtRow* row;
        int column;
        ZtValue earlier;
    };

    template <class Write>
    bool forEachRow(ZtBufferId buffer, Write write);
    ZtRow* rowAt(EventRow place) const;
    bool isReplaced(const ZtRow& row) const;

    bool ztUpdateDelete(const ZtRow& row);
    bool ztUpdateInsert(const ZtRow& row);
    bool ztUpdateRow(const ZtRow& row);
    bool writeBlobs();

    Result ztUpdateExecute();
    bool executeBound();
    void releasePrepared();
    bool affectedARow();

    bool ztFetchIdentity(const ZtRow& row);
    bool readNewTimestamp(const ZtRow& row);
    bool ztReselectTimestamp(const ZtRow& row);
    void storeReadBack(int column, const ValueView& value);

    ZtInstance& instance;
    DbiTransaction& connection;
    UpdateStatements statements;
    EventRow current;
    std::string prepared;  // the bound statement that the connection holds; empty for none
    std::vector<ReadBack> readBacks;
    bool stopped = false;
};

}  // namespace zentable
