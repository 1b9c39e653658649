// Fetching a million rows of six columns through the interface, against a bare block-fetch loop that copies the
// values out just as far.
#include "fixtures/files.h"
#include "fixtures/heap.h"
#include "measure.h"

#include <windows.h>

#include <sqlext.h>
#include <zentable/dbi.h>

#include <cstring>
#include <list>
#include <string>
#include <vector>

namespace {

// Compares fetching through the DBI calls with a plain ODBC block fetch of the same query. main()
// fills a table over its own ODBC connection, logs in to the same database through DBI, and lets
// interfaceFetch() and bareFetch() take turns. Both lay a value out as a 4-byte indicator followed
// by the data, and both return the rows they saw, so that a fetch that stopped early fails the
// run.
constexpr int rows = 1'000'000;
constexpr SQLULEN block = 100;
constexpr const char* select = "select id, name, amount, little, code, other from t";

// ODBC takes text as non-const pointers. The result points into `text`, so a temporary string
// serves just until the end of the calling statement.
SQLCHAR* sqlText(const std::string& text) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())); }

void run(SQLHDBC connection, const std::string& sql) {
    SQLHSTMT statement = nullptr;
    SQLAllocStmt(connection, &statement);
    // A failure is printed and the program goes on; a table left short shows up in main()'s row
    // counts.
    if (!SQL_SUCCEEDED(SQLExecDirect(statement, sqlText(sql), SQL_NTS))) std::printf("failed: %s\n", sql.c_str());
    SQLFreeStmt(statement, SQL_DROP);
}

// The C type a column is bound as and the bytes one value takes in a block. Text widths include
// the terminator: varchar(20) needs 21.
struct Column {
    SQLSMALLINT type;
    size_t width;
};

// Same order as the columns of `select`, since binding goes by position.
constexpr Column columns[] = {{SQL_C_LONG, 4},  {SQL_C_CHAR, 21}, {SQL_C_DOUBLE, 8},
                              {SQL_C_SHORT, 2}, {SQL_C_CHAR, 11}, {SQL_C_LONG, 4}};

// Column-wise binding of `block` rows, each value and its indicator copied into a buffer of the caller's.
long bareFetch(SQLHDBC connection) {
    SQLHSTMT statement = nullptr;
    SQLAllocStmt(connection, &statement);
    // Each SQLExtendedFetch then brings up to 100 rows, so a million rows take 10,000 filled
    // blocks.
    SQLSetStmtOption(statement, SQL_ROWSET_SIZE, block);
    SQLExecDirect(statement, sqlText(select), SQL_NTS);
    std::vector<std::vector<char>> values;
    std::vector<std::vector<SQLLEN>> lengths;
    std::vector<std::vector<char>> caller;
    for (SQLUSMALLINT number = 1; const Column& column : columns) {
        // The bound addresses stay valid while the outer vectors grow, because moving an inner
        // vector leaves its heap storage in place.
        values.emplace_back(column.width * block);
        lengths.emplace_back(block);
        caller.emplace_back(4 + column.width);
        SQLBindCol(statement, number++, column.type, values.back().data(), static_cast<SQLLEN>(column.width),
                   lengths.back().data());
    }
    std::vector<SQLUSMALLINT> status(block);
    SQLULEN fetched = 0;
    long count = 0;
    // `fetched` bounds the inner loop, as the last block may be partly filled. End of data and an
    // error both end this loop.
    while (SQL_SUCCEEDED(SQLExtendedFetch(statement, SQL_FETCH_NEXT, 1, &fetched, status.data()))) {
        for (SQLULEN row = 0; row < fetched; ++row, ++count) {
            for (size_t column = 0; column < std::size(columns); ++column) {
                const SQLLEN length = lengths[column][row];
                const int32_t indicator = length == SQL_NULL_DATA ? -1 : 0;
                std::memcpy(caller[column].data(), &indicator, 4);
                // A null sets the indicator to -1 and leaves the previous row's value in the
                // buffer.
                if (length == SQL_NULL_DATA) continue;
                // Text is copied with its terminator, so 'name 7' takes 7 bytes; other types take
                // their full width.
                const size_t size =
                    columns[column].type == SQL_C_CHAR ? static_cast<size_t>(length) + 1 : columns[column].width;
                std::memcpy(caller[column].data() + 4, values[column].data() + row * columns[column].width, size);
            }
            bench::keep(caller);
        }
    }
    SQLFreeStmt(statement, SQL_DROP);
    return count;
}

long interfaceFetch(DbiTransaction* transaction) {
    DBI_Prepare(transaction, select, 1);
    std::list<std::vector<char>> buffers;
    for (DbiColumnDesc* column = static_cast<DbiColumnDesc*>(shlist_get_first(DBI_Describe(transaction, 1))); column;
         column = static_cast<DbiColumnDesc*>(shlist_get_next(transaction->describeList))) {
        // The indicator fills the first 4 bytes and the value follows, with room for at least 16
        // bytes: a length of 4 gives a buffer of 20.
        char* block = buffers.emplace_back(4 + std::max<int32_t>(column->length, 16)).data();
        column->indicator = reinterpret_cast<int32_t*>(block);
        column->value = block + 4;
    }
    DBI_Execute(transaction, 1);
    long count = 0;
    // Any nonzero result code ends the loop, failure included, which is why main() checks the
    // count.
    for (DBI_FetchNext(transaction); transaction->resultCode == 0; DBI_FetchNext(transaction)) {
        bench::keep(buffers);
        ++count;
    }
    DBI_Describe(transaction, 0);
    return count;
}

}  // namespace

int main() {
    const fixtures::TempFolder folder;
    const std::string connectString =
        "DSN=zt_sqlite;SyncPragma=OFF;Database=" + fixtures::unixPath(folder.path()) + "/bench.db";
    SQLHENV environment = nullptr;
    SQLHDBC connection = nullptr;
    SQLAllocEnv(&environment);
    SQLAllocConnect(environment, &connection);
    SQLDriverConnect(connection, nullptr, sqlText(connectString), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    run(connection,
        "create table t (id integer, name varchar(20), amount double precision, little smallint, code varchar(10),"
        " other integer)");
    // Row 7 gets a null code, as does each multiple of 7, so both sides meet nulls; row 8 gets
    // 'c8' and row 107 'c7'.
    run(connection, "insert into t with recursive c(n) as (select 1 union all select n + 1 from c where n < " +
                        std::to_string(rows) +
                        ") select n, 'name ' || n, n * 0.5, n % 1000, case when n % 7 = 0 then null else 'c' || "
                        "(n % 100) end, n * 3 from c");

    const fixtures::Heap heap;
    // The block size matches `block`, so that both sides ask for rowsets of 100.
    const std::string dbParm = "ConnectString='" + connectString + "',Block=100";
    DbiTransaction* transaction = DBI_LogIn(heap, "ODBC", "", "", "", dbParm.c_str());
    DBI_Connect(transaction, nullptr, "", nullptr, nullptr);

    long bareRows = 0, interfaceRows = 0;
    const auto [ours, bare] = bench::inTurns(
        7, [&] { interfaceRows = interfaceFetch(transaction); }, [&] { bareRows = bareFetch(connection); });
    if (bareRows != rows || interfaceRows != rows)
        std::printf("rows fetched: %ld bare, %ld through the interface\n", bareRows, interfaceRows);

    bench::Figures figures;
    // The interface may take at most 1.15 times as long as the bare loop.
    figures.ratio("DBI_FetchNext over a million rows", ours, bare, 1.15);
    DBI_Disconnect(transaction);
    SQLDisconnect(connection);
    SQLFreeConnect(connection);
    return figures.exitCode() || bareRows != rows || interfaceRows != rows;
}
