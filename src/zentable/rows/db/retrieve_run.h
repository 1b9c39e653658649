// One SELECT or procedure call of a report, from its preparation to its last row.
#pragma once

#include "zentable/rows/db/arguments.h"
#include "zentable/rows/db/errors.h"
#include "zentable/rows/db/link.h"
#include "zentable/rows/db/result_columns.h"

namespace zentable {

class BindParameters;

// Whoever calls it holds a reference of its own, since the host can have the table let go of it in any event.
class RetrieveRun {
public:
    enum class Outcome { RowsRemain, Finished, Cancelled, Failed };

    RetrieveRun(ZtInstance& instance, ZtDbLink link, bool yields);
    ~RetrieveRun() { close(); }

    // Runs the statement and fetches its first rows, or all of them.
    Outcome start(const RetrievalArguments& arguments, bool redraw);
    // Fetches more rows of a run that has some remaining.
    Outcome resume(bool all);

    // Tells the host or the user why the run has failed, unless that was their own doing.
    void reportFailure();
    // Ends the statement and leaves the connection open.
    void closeStatement();
    void close();
    // The same from outside, at any moment. A statement that is dispatching messages can only be cancelled.
    void abandon();

    // Null once it is closed.
    DbiTransaction* connection() const { return link ? &link.connection() : nullptr; }

private:
    bool composeStatement(const RetrievalArguments& arguments, BindParameters& parameters);
    bool prepare(BindParameters& parameters);
    Outcome readCrosstab();
    Outcome executeAndFetch(bool redraw);
    Outcome ztFetchRows(int32_t limit, bool redraw);
    Outcome fetchRow();
    bool hostWantsMore(bool redraw);

    bool isCancelled() const;
    bool yieldToHost();
    Outcome fail();
    Outcome fail(int messageId);

    ZtInstance& instance;
    ZtDbLink link;
    const bool yields;
    std::string sql;
    bool statementOpen = false;
    std::optional<BoundColumns> columns;
    std::optional<DbError> error;
};

// Whether it is a nested child or holds nested reports. Such a report always fetches all its rows at once.
bool takesPartInNesting(const ZtInstance& instance);

}  // namespace zentable
