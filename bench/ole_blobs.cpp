// Retrieving rows whose blob column holds an OLE object, and letting them go. Each cell costs a read of its blob, a
// control and a temporary file, so the bare counterpart makes and deletes as many temporary files; the ratio stays
// the same for four times the rows.

#include <zentable/connection.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/database.h"
#include "fixtures/report.h"
#include "measure.h"
#include "ole_server/ole_server.h"

namespace {

std::string hexOf(const std::string& bytes) {
    std::string hex;
    for (const unsigned char c : bytes) {
        constexpr char digits[] = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

const std::string definition =
    "release 5; zentable(units=1) detail(height=60)"
    " table(column=(type=long name=id dbname='id' key=yes) column=(type=blob name=pic dbname='pic')"
    " retrieve='select id from doc order by id' update='doc')"
    " tableblob(band=detail id=2 x='100' y='5' width='80' height='40' table='doc'"
    " oleclass='Zentable.TestObject' clientname='name' keyclause='id = :id')";

std::unique_ptr<fixtures::Database> databaseOf(const fixtures::OleServer& server, int count) {
    return std::make_unique<fixtures::Database>(
        "create table doc (id integer primary key, pic blob);"
        "insert into doc with recursive c(n) as (select 1 union all select n + 1 from c"
        " where n < " +
        std::to_string(count) + ") select n, X'" + hexOf(server.image("bench")) + "' from c");
}

// Clears `complete` when a retrieve brings fewer rows, which would make it read faster than it is.
auto retrievingAndFreeing(const fixtures::Database& db, int count, bool& complete) {
    return [&db, count, &complete] {
        const fixtures::Report report{definition};
        ztSetTrans(report, db);
        complete &= report.retrieve() == count;
    };
}

auto temporaryFiles(int count, bool& complete) {
    return [count, &complete] {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        std::vector<std::string> names;
        for (int file = 0; file < count; ++file) {
            char name[MAX_PATH];
            if (GetTempFileNameA(folder, "QXZT", 0, name)) names.emplace_back(name);
        }
        complete &= names.size() == static_cast<size_t>(count);
        for (const std::string& name : names) DeleteFileA(name.c_str());
    };
}

}  // namespace

int main() {
    const fixtures::OleServer server;
    bench::Figures figures;
    bool complete = true;
    // Each size takes turns with its own files, so that each ratio is the median of its ratios within a turn. A
    // turn of the smaller takes two seconds, so it has more of them.
    const auto timeSize = [&](int count, int turns, const char* name) {
        const auto database = databaseOf(server, count);
        const auto [rows, files] =
            bench::inTurns(turns, retrievingAndFreeing(*database, count, complete), temporaryFiles(count, complete));
        figures.ratio(name, rows, files, 2);
    };
    timeSize(1000, 15, "1,000 blob rows retrieved and freed, to as many temporary files");
    timeSize(4000, 7, "4,000 blob rows retrieved and freed, to as many temporary files");
    if (!complete) std::puts("a retrieve lost rows, or a temporary file could not be made");
    return complete ? figures.exitCode() : 1;
}
