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
