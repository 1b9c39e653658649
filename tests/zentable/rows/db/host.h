// The host's side of a retrieve or update: arguments to pass, and records of what the events have shown.
#pragma once

#include <zentable/connection.h>

#include "../tables.h"

namespace rows_test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Lays out the argument block by hand: two bytes for the count, the low one first, and then the
// arguments without a gap. Two arguments start with the bytes 2 and 0. The count has to fit into
// one char. The block lives until ztRetrieve returns.
inline int32_t retrieve(HWND report, std::initializer_list<ZtRetrieveArg> arguments) {
    std::string block{static_cast<char>(arguments.size()), '\0'};
    block.append(reinterpret_cast<const char*>(arguments.begin()), arguments.size() * sizeof(ZtRetrieveArg));
    return ztRetrieve(report, reinterpret_cast<const ZtRetrieveArgs*>(block.data()), FALSE);
}

// Lets a report without a transaction connect by itself. The other log-in values are set to empty
// strings, so just the vendor and the parameter string carry information.
inline void giveLogIn(HWND report, const char* dbms, const std::string& dbParm) {
    ztSetDBvendor(report, dbms);
    ztSetDBparm(report, dbParm.c_str());
    for (auto* set :
         {ztSetDBlogid, ztSetDBlogpass, ztSetDBserver, ztSetDBdatabase, ztSetDBuserid, ztSetDBdatabasepass}) {
        set(report, "");
    }
}

// A quiet report that notes the statements and errors which it shows its host.
struct WatchedReport : Report {
    struct Error {
        intptr_t code = 0;
        std::string text;
        intptr_t buffer = 0;
        intptr_t row = 0;
    };

    WatchedReport(const std::string& definition, DbiTransaction* transaction,
                  const fixtures::ReportOptions& options = hidden)
        : Report{definition, options} {
        ztSetTrans(*this, transaction);
        // Both handlers capture this, so the report must stay at the address where it was built.
        on(ZT_EVENT_SQL_PREVIEW, [this](const ZtNotifyArgs& event) {
            statements.push_back(fixtures::textArgument(event, 2));
            return 0;
        });
        on(ZT_EVENT_DB_ERROR, [this](const ZtNotifyArgs& event) {
            error = {event.words[0], fixtures::textArgument(event, 1), event.words[3], event.words[4]};
            return 0;
        });
    }

    // Hands over the statements noted so far and leaves the list empty for the next step.
    std::vector<std::string> takeStatements() { return std::exchange(statements, {}); }

    std::vector<std::string> statements;
    Error error;
};

}  // namespace rows_test
