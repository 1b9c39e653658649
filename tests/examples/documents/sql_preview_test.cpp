// What the hosts page says of the SQL preview: an event for each statement sent, one per row also when rows share a
// statement's text, and the row whose values are bound to its markers.
#include <gmock/gmock.h>
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;
using testing::ElementsAre;

namespace {

const std::string orders =
    "detail(height=20) table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
    " column=(type=long name=quantity dbname=\"quantity\" update=yes)"
    " column=(type=char(20) name=buyer dbname=\"buyer\" update=yes)"
    " retrieve=\"select id, quantity, buyer from orders order by id\" update=\"orders\")"
    "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
    "column(band=detail id=2 x=\"64\" y=\"0\" width=\"60\" height=\"16\")"
    "column(band=detail id=3 x=\"128\" y=\"0\" width=\"60\" height=\"16\")";

}  // namespace

// A host that logs every statement with its values reads them from the row of words 3 and 4: the current values for
// the markers of VALUES and SET, the original ones for those of WHERE. Two inserts of one text give two events.
TEST(SqlPreview, EachStatementSentRaisesItWithTheRowWhoseValuesAreBound) {
    Database db{
        "create table orders (id integer primary key, quantity integer, buyer varchar(20));"
        "insert into orders values (1, 6, 'Ann'), (2, 2, 'Bob')"};
    Report report{orders, hidden};
    ztSetTrans(report, db);
    std::vector<std::string> log;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& event) {
        const char* sql = ztSQLGetSyntax(report);
        EXPECT_EQ(textArgument(event, 2), sql);
        std::string line = std::to_string(event.words[0]) + " " + std::to_string(event.words[1]) + " " + sql;
        if (event.words[0] == 3) {
            const int buffer = static_cast<int>(event.words[3]), row = static_cast<int>(event.words[4]);
            EXPECT_EQ(buffer, ztUpdateSQLGetQ(report));
            EXPECT_EQ(row, ztUpdateSQLGetRow(report));
            line += "| " + std::to_string(buffer) + " " + std::to_string(row) + ": " +
                    report.text(row, "id", buffer, true) + " " + report.text(row, "quantity", buffer) + " " +
                    report.text(row, "buyer", buffer);
        }
        log.push_back(line);
        return 0;
    });
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_THAT(log, ElementsAre("1 1 select id, quantity, buyer from orders order by id"));

    log.clear();
    ASSERT_EQ(report.set(1, "quantity", 8), 0);
    ASSERT_EQ(report.deleteRow(2), 1);
    for (const int id : {3, 4}) {
        const int row = static_cast<int>(report.insertRow());
        ASSERT_EQ(report.set(row, "id", id), 0);
        ASSERT_EQ(report.set(row, "quantity", id * 10), 0);
    }
    EXPECT_EQ(report.update(), 0);
    const char* insert = "3 2 INSERT INTO orders ( id, quantity, buyer ) VALUES ( ?, ?, ? )";
    EXPECT_THAT(log,
                ElementsAre("3 3 DELETE FROM orders WHERE id = ? | 1 1: 2 2 Bob",
                            "3 4 UPDATE orders SET quantity = ? WHERE id = ? | 0 1: 1 8 Ann",
                            insert + std::string{"| 0 2: 3 30 <null>"}, insert + std::string{"| 0 3: 4 40 <null>"}));
    EXPECT_EQ(db.query("select id, quantity, buyer from orders order by id"),
              (QueryRows{"1|8|Ann", "3|30|null", "4|40|null"}));
}

// A WHERE that compares a column whose original value is null writes IS NULL, with no marker.
TEST(SqlPreview, ANullComparedInTheWhereHasNoMarker) {
    Database db{
        "create table orders (id integer primary key, quantity integer, buyer varchar(20));"
        "insert into orders values (1, null, 'Ann')"};
    std::string withWhere = orders;
    withWhere.replace(withWhere.find("update=\"orders\")"), 16, "update=\"orders\" updatewhere=2)");
    Report report{withWhere, hidden};
    ztSetTrans(report, db);
    std::string sent;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs&) { return sent = ztSQLGetSyntax(report), 0; });
    ASSERT_EQ(report.retrieve(), 1);
    ASSERT_EQ(report.set(1, "quantity", 4), 0);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(sent, "UPDATE orders SET quantity = ? WHERE id = ? AND quantity IS NULL ");
    EXPECT_EQ(db.query("select quantity from orders"), QueryRows{"4"});
}

// A row that the filter holds out is written too, after the primary rows: its statement's event gives buffer 2
// (ZT_BUFFER_FILTER) and its row in that buffer, as does the database error of a statement that fails there.
TEST(SqlPreview, ARowTheFilterHoldsOutComesWithTheFilterBuffer) {
    Database db{
        "create table orders (id integer primary key, quantity integer check (quantity < 100), buyer varchar(20));"
        "insert into orders values (1, 6, 'Ann'), (2, 2, 'Bob'), (3, 7, 'Cy')"};
    Report report{orders, hidden};
    ztSetTrans(report, db);
    std::vector<std::string> log;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& event) {
        if (event.words[0] == 3)
            log.push_back(std::to_string(event.words[3]) + " " + std::to_string(event.words[4]) + " " +
                          std::to_string(ztUpdateSQLGetQ(report)) + " " + std::to_string(ztUpdateSQLGetRow(report)));
        return 0;
    });
    ASSERT_EQ(report.retrieve(), 3);
    ASSERT_EQ(report.set(1, "quantity", 8), 0);
    ASSERT_EQ(report.set(3, "quantity", 1), 0);
    ASSERT_EQ(report.filter("quantity < 5"), 1);
    ASSERT_EQ(report.rowCount(), 2);
    ASSERT_EQ(report.send(ZTM_FILTEREDCOUNT), 1);
    EXPECT_EQ(report.text(1, "id", ZT_BUFFER_FILTER), "1");
    EXPECT_EQ(report.update(), 0);
    EXPECT_THAT(log, ElementsAre("0 2 0 2", "2 1 2 1"));
    EXPECT_EQ(db.query("select id, quantity from orders order by id"), (QueryRows{"1|8", "2|2", "3|1"}));

    log.clear();
    std::vector<int> failed;
    report.on(ZT_EVENT_DB_ERROR, [&](const ZtNotifyArgs& event) {
        failed = {static_cast<int>(event.words[3]), static_cast<int>(event.words[4])};
        return 1;
    });
    ASSERT_EQ(report.filter(""), 0);
    ASSERT_EQ(report.text(3, "id"), "1");
    ASSERT_EQ(report.set(3, "quantity", 500), 0);
    ASSERT_EQ(report.filter("quantity < 5"), 1);
    EXPECT_EQ(report.update(), -1);
    EXPECT_THAT(log, ElementsAre("2 1 2 1"));
    EXPECT_THAT(failed, ElementsAre(ZT_BUFFER_FILTER, 1));

    // A changed key is written as a DELETE by the old key and an INSERT, both with the row's own buffer.
    Report keys{orders, hidden};
    ztSetTrans(keys, db);
    log.clear();
    keys.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& event) {
        if (event.words[0] == 3)
            log.push_back(std::to_string(event.words[1]) + " " + std::to_string(event.words[3]) + " " +
                          std::to_string(event.words[4]));
        return 0;
    });
    ASSERT_EQ(keys.retrieve(), 3);
    ASSERT_EQ(keys.set(2, "id", 20), 0);
    EXPECT_EQ(keys.update(), 0);
    EXPECT_THAT(log, ElementsAre("3 0 2", "2 0 2"));
    EXPECT_EQ(db.query("select id from orders order by id"), (QueryRows{"1", "3", "20"}));
}

// hosts.md's dry run: an update with lParam 1 whose every statement is skipped by reply 2 sends nothing and keeps
// every change pending, the deleted row too, so the host can show the statements and then send them; a plain update
// skipped whole forgets the changes without writing them.
TEST(SqlPreview, ADryRunThatSkipsEveryStatementKeepsEveryChangePending) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "lParam 1" : "lParam 0");
        Database db{
            "create table orders (id integer primary key, quantity integer, buyer varchar(20));"
            "insert into orders values (1, 6, 'Ann'), (2, 2, 'Bob')"};
        Report report{orders, hidden};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 2);
        ASSERT_EQ(report.set(1, "quantity", 8), 0);
        ASSERT_EQ(report.deleteRow(2), 1);
        const int row = static_cast<int>(report.insertRow());
        ASSERT_EQ(report.set(row, "id", 3), 0);

        std::vector<std::string> shown;
        LRESULT reply = 2;
        report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& event) {
            shown.push_back(std::string{ztSQLGetSyntax(report)} + "| " + std::to_string(event.words[3]) + " " +
                            std::to_string(event.words[4]));
            return reply;
        });
        EXPECT_EQ(report.send(ZTM_UPDATE, 0, keep ? 1 : 0), 0);
        EXPECT_THAT(shown, ElementsAre("DELETE FROM orders WHERE id = ? | 1 1",
                                       "UPDATE orders SET quantity = ? WHERE id = ? | 0 1",
                                       "INSERT INTO orders ( id, quantity, buyer ) VALUES ( ?, ?, ? )| 0 2"));
        EXPECT_EQ(db.query("select id, quantity from orders order by id"), (QueryRows{"1|6", "2|2"}));
        const std::string pending = std::to_string(report.send(ZTM_MODIFIEDCOUNT)) + " modified " +
                                    std::to_string(report.send(ZTM_DELETEDCOUNT)) + " deleted, statuses " +
                                    std::to_string(report.status(1)) + std::to_string(report.status(2));
        EXPECT_EQ(pending, keep ? "2 modified 1 deleted, statuses 13" : "0 modified 0 deleted, statuses 00");

        // The real update: reply 0.
        reply = 0;
        const std::vector<std::string> dry = std::move(shown);
        shown.clear();
        EXPECT_EQ(report.update(), 0);
        EXPECT_EQ(shown, keep ? dry : std::vector<std::string>{});
        const QueryRows written = keep ? QueryRows{"1|8", "3|null"} : QueryRows{"1|6", "2|2"};
        EXPECT_EQ(db.query("select id, quantity from orders order by id"), written);
    }
}
