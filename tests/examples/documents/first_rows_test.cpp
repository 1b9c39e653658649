// What retrieve.md says of a host that keeps at most the first rows of a SELECT: the row event counts the rows
// stored, a cancel keeps the row it was told of, and the driver reads no row after the cancel.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/row_transfer.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// 5,000 numbers, whose SELECT fails at the 601st row: a row that is read after it ends the retrieve. The division
// by a column's zero keeps the database from working it out before the first row.
std::string numbers(Dbms dbms) {
    return dbms == Dbms::SQLite
               ? "create table numbers (id integer primary key, zero integer);"
                 "insert into numbers with recursive c(n) as (select 1 union all select n + 1 from c where n < 5000)"
                 " select n, 0 from c"
               : "create table numbers (id integer primary key, zero integer);"
                 "insert into numbers select n, 0 from generate_series(1, 5000) as n";
}

std::string numberReport(Dbms dbms) {
    const std::string failing = dbms == Dbms::SQLite ? "abs(-9223372036854775807 - (id > 600))" : "1 / zero";
    return "detail(height=20) table(column=(type=long name=id dbname=\"id\")"
           " column=(type=long name=checked dbname=\"checked\")"
           " retrieve=\"select id, case when id > 600 then " +
           failing +
           " else id end as checked from numbers order by id\")"
           "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")";
}

// A connection whose connect string and DBPARM have more than the bed's.
struct Connection {
    Connection(const Database& db, const std::string& connectString, const std::string& dbParm)
        : transaction{DBI_LogIn(db.heap(), "ODBC", "", "", "",
                                ("ConnectString='" + db.connectString() + connectString + "'" + dbParm).c_str())} {
        DBI_Connect(transaction, nullptr, db.owner().c_str(), nullptr, nullptr);
    }
    ~Connection() { DBI_Disconnect(transaction); }
    DbiTransaction* transaction;
};

void keepErrors(Report& report, std::vector<std::string>& errors) {
    report.on(ZT_EVENT_DB_ERROR, [&errors](const ZtNotifyArgs& event) {
        errors.push_back(textArgument(event, 1));
        return 1;
    });
}

// The report reads the rows from the interface a block at a time: 1,000 rows, or the DBPARM's Block. A retrieve that
// fails keeps the blocks before the one that failed. Both drivers read the whole result when the SELECT runs, unless
// their connect string says otherwise.
TEST(FirstRows, RowsAreReadABlockAtATime) {
    const struct {
        Dbms dbms;
        const char* connectString;
        const char* dbParm;
        int rows;
    } cases[] = {
        {Dbms::SQLite, "", "", 0},
        {Dbms::SQLite, "", ",Block=100", 0},
        {Dbms::SQLite, ";StepAPI=1", ",Block=100", 600},
        {Dbms::PostgreSQL, "", ",Block=100", 0},
        {Dbms::PostgreSQL, ";UseDeclareFetch=1", "", 0},
        {Dbms::PostgreSQL, ";UseDeclareFetch=1", ",Block=100", 600},
        {Dbms::PostgreSQL, ";UseDeclareFetch=1", ",Block=250", 500},
    };
    for (const auto& [dbms, connectString, dbParm, rows] : cases) {
        SCOPED_TRACE(std::string{connectString} + dbParm);
        const Database db{dbms, numbers(dbms)};
        const Connection connection{db, connectString, dbParm};
        Report report{numberReport(dbms), hidden};
        std::vector<std::string> errors;
        keepErrors(report, errors);
        ztSetTrans(report, connection.transaction);
        EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), -1);
        EXPECT_EQ(report.rowCount(), rows);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(dbms == Dbms::SQLite ? "integer overflow" : "division by zero"), std::string::npos)
            << errors[0];
    }
}

// The host keeps the first 500 rows: the row event's word 0 counts the rows stored, the reply 1 at row 501 ends the
// retrieve and keeps that row, and no block after the one that holds it is read: row 601 would fail.
TEST(FirstRows, ACancelAtOneRowMoreKeepsItAndReadsNoFurtherBlock) {
    const Database db{Dbms::PostgreSQL, numbers(Dbms::PostgreSQL)};
    const Connection connection{db, ";UseDeclareFetch=1", ",Block=100"};
    Report report{numberReport(Dbms::PostgreSQL), hidden};
    std::vector<std::string> errors;
    keepErrors(report, errors);
    ztSetTrans(report, connection.transaction);
    std::vector<intptr_t> counts;
    report.on(ZT_EVENT_RETRIEVE_ROW, [&](const ZtNotifyArgs& event) {
        counts.push_back(event.words[0]);
        return event.words[0] > 500 ? 1 : 0;
    });
    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 501);
    ASSERT_EQ(counts.size(), 501u);
    EXPECT_EQ(counts.front(), 1);
    EXPECT_EQ(counts.back(), 501);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
    EXPECT_TRUE(errors.empty());

    // The host knows that more rows exist, and takes the 501st out for good.
    EXPECT_EQ(ztRowsDiscard(report, 501, 501, ZT_BUFFER_PRIMARY), ZT_OK);
    EXPECT_EQ(report.rowCount(), 500);
    EXPECT_EQ(report.send(ZTM_DELETEDCOUNT), 0);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 0);
    EXPECT_EQ(report.text(500, "id"), "500");
}

}  // namespace
