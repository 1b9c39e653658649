// Retrieving a million rows from SQLite and writing 100,000 changed rows back, against bare ODBC doing the same.
#include <windows.h>

#include <sqlext.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"
#include "measure.h"

using fixtures::Report;

namespace {

constexpr int rowCount = 1'000'000;
constexpr int changedRows = 100'000;
constexpr int block = 100;
// A window 201 pixels high shows ten rows of 20 pixels and a part of one more.
constexpr int shownRows = 11;

constexpr const char* setup =
    "create table t (id integer primary key, name varchar(30), code varchar(10), region integer, amount double "
    "precision, day date);"
    "insert into t with recursive c(n) as (select 1 union all select n + 1 from c where n < 1000000)"
    " select n, 'Customer number ' || (n * 7919 % 100000), 'AB-1234', n / 1000, (n * 37 % 1000000) / 100.0,"
    " '1996-06-04' from c";

constexpr const char* select = "select id, name, code, region, amount, day from t";

const std::string definition =
    "zentable(units=1) detail(height=20) table(column=(name=id dbname='id' type=long key=yes) "
    "column=(name=name dbname='name' type=char(30)) column=(name=code dbname='code' type=char(10)) "
    "column=(name=region dbname='region' type=long) column=(name=amount dbname='amount' type=number update=yes) "
    "column=(name=day dbname='day' type=date) retrieve='" +
    std::string{select} + "' update='t') column(band=detail id=1 x='0' y='0' width='50' height='16')";

SQLCHAR* sqlText(const char* text) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text)); }

class Odbc {
public:
    explicit Odbc(const std::string& connectString) {
        SQLAllocEnv(&environment);
        SQLAllocConnect(environment, &connection);
        SQLDriverConnect(connection, nullptr, sqlText(connectString.c_str()), SQL_NTS, nullptr, 0, nullptr,
                         SQL_DRIVER_NOPROMPT);
        SQLAllocStmt(connection, &statement);
    }
    ~Odbc() {
        SQLFreeStmt(statement, SQL_DROP);
        SQLDisconnect(connection);
        SQLFreeConnect(connection);
        SQLFreeEnv(environment);
    }

    SQLHENV environment = nullptr;
    SQLHDBC connection = nullptr;
    SQLHSTMT statement = nullptr;
};

// What a program that keeps the rows of the result holds for each of them.
struct KeptRow {
    int32_t id;
    std::string name;
    std::string code;
    int32_t region;
    double amount;
    SQL_DATE_STRUCT day;
};

// Column-wise arrays of one block of rows, with their lengths.
struct Block {
    SQLINTEGER id[block];
    char name[block][31];
    char code[block][11];
    SQLINTEGER region[block];
    double amount[block];
    SQL_DATE_STRUCT day[block];
    SQLLEN lengths[6][block];
};

std::vector<KeptRow> fetchInBlocks(const Odbc& odbc) {
    std::vector<KeptRow> rows;
    const auto block = std::make_unique<Block>();
    SQLHSTMT statement = odbc.statement;
    SQLSetStmtOption(statement, SQL_ROWSET_SIZE, ::block);
    SQLExecDirect(statement, sqlText(select), SQL_NTS);
    SQLBindCol(statement, 1, SQL_C_LONG, block->id, 0, block->lengths[0]);
    SQLBindCol(statement, 2, SQL_C_CHAR, block->name, sizeof block->name[0], block->lengths[1]);
    SQLBindCol(statement, 3, SQL_C_CHAR, block->code, sizeof block->code[0], block->lengths[2]);
    SQLBindCol(statement, 4, SQL_C_LONG, block->region, 0, block->lengths[3]);
    SQLBindCol(statement, 5, SQL_C_DOUBLE, block->amount, 0, block->lengths[4]);
    SQLBindCol(statement, 6, SQL_C_TYPE_DATE, block->day, 0, block->lengths[5]);
    SQLULEN fetched = 0;
    SQLUSMALLINT states[::block];
    while (SQL_SUCCEEDED(SQLExtendedFetch(statement, SQL_FETCH_NEXT, 0, &fetched, states))) {
        for (SQLULEN row = 0; row < fetched; ++row) {
            rows.push_back({block->id[row], block->name[row], block->code[row], block->region[row], block->amount[row],
                            block->day[row]});
        }
    }
    SQLFreeStmt(statement, SQL_CLOSE);
    SQLFreeStmt(statement, SQL_UNBIND);
    return rows;
}

void fetchFirstRows(const Odbc& odbc, int rows) {
    SQLExecDirect(odbc.statement, sqlText(select), SQL_NTS);
    for (int row = 0; row < rows; ++row) SQLFetch(odbc.statement);
    SQLFreeStmt(odbc.statement, SQL_CLOSE);
}

// One transaction that runs the same prepared UPDATE for every changed row.
void updateByOneStatement(const Odbc& odbc, double shift) {
    SQLSetConnectOption(odbc.connection, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF);
    SQLHSTMT statement = odbc.statement;
    SQLPrepare(statement, sqlText("UPDATE t SET amount = ? WHERE id = ?"), SQL_NTS);
    SQLINTEGER id = 0;
    double amount = 0;
    SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &amount, 0, nullptr);
    SQLBindParameter(statement, 2, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 10, 0, &id, 0, nullptr);
    for (id = 1; id <= changedRows; ++id) {
        amount = id + shift;
        SQLExecute(statement);
        SQLLEN rows = 0;
        SQLRowCount(statement, &rows);
        bench::keep(rows);
    }
    SQLTransact(odbc.environment, odbc.connection, SQL_COMMIT);
    SQLFreeStmt(statement, SQL_RESET_PARAMS);
    SQLFreeStmt(statement, SQL_CLOSE);
}

// The medians of both sides, which take turns, the side that goes first alternating so that neither always follows
// the other's freeing. Each keeps its rows to the end of its timing, and each starts with neither side's rows in
// memory.
std::pair<double, double> retrieveAgainstBareFetch(const Report& report, const Odbc& odbc) {
    std::vector<KeptRow> rows;
    bool complete = true;
    const auto freeBoth = [&] {
        report.send(ZTM_RESET);
        rows = {};
    };
    const auto [retrieving, bare] = bench::inTurns(
        7, bench::prepared(freeBoth, [&] { complete &= ztRetrieve(report, nullptr, FALSE) == rowCount; }),
        bench::prepared(freeBoth, [&] { rows = fetchInBlocks(odbc); }));
    if (!complete) std::puts("the retrieve lost rows");
    if (rows.size() != rowCount) std::puts("the bare fetch lost rows");
    // The update below changes the rows of the last retrieve.
    if (ztRetrieve(report, nullptr, FALSE) != rowCount) std::puts("the retrieve lost rows");
    return {retrieving, bare};
}

}  // namespace

int main() {
    const fixtures::Database db{fixtures::Dbms::SQLite, setup};
    bench::Figures figures;
    const Report report{definition, fixtures::hidden};
    ztSetTrans(report, db);

    const auto [retrieving, bare] = [&] {
        const Odbc odbc{db.connectString()};
        return retrieveAgainstBareFetch(report, odbc);
    }();
    figures.ratio("retrieve of a million rows, against a bare fetch in blocks of 100", retrieving, bare, 1.15);
    {
        // SQLite's driver reads the whole result when the statement runs, so this is what the rows in view cost.
        const Odbc odbc{db.connectString()};
        std::string asNeeded = definition;
        asNeeded.insert(asNeeded.find(" update='t'"), " retrieve.asneeded=yes");
        const Report window{asNeeded, {.height = 201, .style = ZT_STYLE_QUIET}};
        ztSetTrans(window, db);
        const auto [firstRows, bareFirstRows] = bench::inTurns(
            11,
            [&] {
                if (ztRetrieve(window, nullptr, FALSE) != shownRows)
                    std::puts("the retrieve as needed fetched too much");
            },
            [&] { fetchFirstRows(odbc, shownRows); });
        figures.ratio("retrieve as needed, against a bare fetch of the rows in view", firstRows, bareFirstRows, 1.3);
    }
    // A host that listens to none of the update's events, of which the preview comes for each statement. Before
    // each run (not counted) the report's side changes every row to values that its last run did not write.
    ztSetEventFlags(report, 0, 0);
    const Odbc odbc{db.connectString()};
    int reportRuns = 0, bareRuns = 0;
    bool updated = true;
    const auto [updating, statement] = bench::inTurns(7,
                                                      bench::prepared(
                                                          [&] {
                                                              ++reportRuns;
                                                              for (int32_t row = 1; row <= changedRows; ++row) {
                                                                  const double amount = row + 0.5 + reportRuns;
                                                                  ztSetItemDouble(report, row, 5, &amount);
                                                              }
                                                          },
                                                          [&] {
                                                              // The host's transaction, as the bare statement has one.
                                                              DBI_StartTran(db);
                                                              updated &= report.update() == 0;
                                                              DBI_Commit(db);
                                                          }),
                                                      [&] { updateByOneStatement(odbc, 0.25 + ++bareRuns); });
    if (!updated) std::puts("the update failed");
    figures.ratio("update of 100,000 changed rows, against one prepared statement", updating, statement, 1.5);
    return figures.exitCode();
}
