// What the page on definitions says of a PostgreSQL bigint: which column type keeps it exact, and where each stops.
#include <gtest/gtest.h>
#include <zentable/connection.h>

#include "fixtures/dialogs.h"
#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string bigints =
    "create table counts (id integer primary key, n bigint);"
    "insert into counts values (1, 9007199254740993), (2, 999999999999999999), (3, 9221120237041090559),"
    " (4, 9221120237041090560), (5, 9223372036854775807), (6, -9223372036854775808)";

std::string countsAs(const char* type) {
    return std::string{
               "zentable(units=1) detail(height=20)"
               "table(column=(type=long name=id dbname=\"id\" key=yes)"
               " column=(type="} +
           type +
           " name=n dbname=\"n\" update=yes)"
           " retrieve=\"select id, n from counts order by id\" update=\"counts\")"
           "column(band=detail id=2 x=\"0\" y=\"2\" width=\"200\" height=\"16\" tabsequence=10)";
}

}  // namespace

// A decimal(0) holds every integer of up to 18 digits, and of 19 up to 9221120237041090559. A larger value is read as
// null, never as a neighbour of itself, and typed it is refused.
TEST(BigIntegers, ADecimalKeepsThemExactUpToItsLimitAndReadsNoneAsAnother) {
    const Database db{Dbms::PostgreSQL, bigints};
    Report report{countsAs("decimal(0)"), {.style = WS_VISIBLE}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 6);
    EXPECT_EQ(report.text(1, "n"), "9007199254740993");
    EXPECT_EQ(report.text(2, "n"), "999999999999999999");
    EXPECT_EQ(report.text(3, "n"), "9221120237041090559");
    for (const int beyond : {4, 5, 6}) EXPECT_EQ(report.text(beyond, "n"), "<null>") << "row " << beyond;
    EXPECT_EQ(report.raised(ZT_EVENT_DB_ERROR), 0);
    // An expression takes a decimal as a double.
    EXPECT_EQ(report.describe("evaluate('string(n)', 1)"), "9007199254740992");
    EXPECT_EQ(report.describe("evaluate('string(n)', 2)"), "1.0E+18");

    // Typed into the cell's editor and accepted.
    report.on(ZT_EVENT_ITEM_ERROR, [](const ZtNotifyArgs&) { return 1; });
    SetForegroundWindow(report.frame());
    SetFocus(report);
    const auto type = [&](int row, const char* text) {
        ztSetCurrentRowCol(report, row, 2);
        pumpMessages();
        SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
        for (const char* key = text; *key; ++key) SendMessageA(GetFocus(), WM_CHAR, *key, 0);
        return report.send(ZTM_ACCEPTTEXT);
    };
    EXPECT_EQ(type(1, "9007199254740995"), 1);
    EXPECT_EQ(type(3, "-9221120237041090559"), 1);
    EXPECT_EQ(type(2, "9221120237041090560"), -1);
    // The last text is left in the editor: the update accepts it first.
    ztSetCurrentRowCol(report, 2, 2);
    pumpMessages();
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    for (const char key : std::string{"999999999999999998"}) SendMessageA(GetFocus(), WM_CHAR, key, 0);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select n from counts where id in (1, 2, 3) order by id"),
              (QueryRows{"9007199254740995", "999999999999999998", "-9221120237041090559"}));
}

// A char column takes the driver's text, and gives it back, over the whole range; a number is a double and keeps
// 53 bits.
TEST(BigIntegers, ACharColumnKeepsTheWholeRangeAndANumberFiftyThreeBits) {
    const Database db{Dbms::PostgreSQL, bigints};
    Report asText{countsAs("char(20)"), hidden};
    ztSetTrans(asText, db);
    ASSERT_EQ(asText.retrieve(), 6);
    EXPECT_EQ(asText.text(5, "n"), "9223372036854775807");
    EXPECT_EQ(asText.text(6, "n"), "-9223372036854775808");
    EXPECT_EQ(asText.set(5, "n", "9223372036854775806"), ZT_OK);
    EXPECT_EQ(asText.update(), 0);
    EXPECT_EQ(db.query("select n from counts where id = 5"), QueryRows{"9223372036854775806"});

    Report asNumber{countsAs("number"), hidden};
    ztSetTrans(asNumber, db);
    ASSERT_EQ(asNumber.retrieve(), 6);
    EXPECT_EQ(asNumber.number(1, "n"), 9007199254740992.0);
}

// A value read as null is not written back: an update of the row's other column leaves it as the database holds it,
// on either database.
class BigIntegersOnEach : public testing::TestWithParam<Dbms> {};

TEST_P(BigIntegersOnEach, AValueReadAsNullIsNotWrittenBack) {
    const Database db{GetParam(),
                      "create table wide (id integer primary key, n bigint, d numeric(22,2), note varchar(10));"
                      "insert into wide values (1, 9223372036854775807, 12345678901234567.89, 'a'),"
                      " (2, -9223372036854775808, 92233720368547758.07, 'b'), (3, 5, -1.5, 'c')"};
    Report report{
        "zentable(units=1) detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\" key=yes)"
        " column=(type=decimal(0) name=n dbname=\"n\" update=yes)"
        " column=(type=decimal(2) name=d dbname=\"d\" update=yes)"
        " column=(type=char(10) name=note dbname=\"note\" update=yes)"
        " retrieve=\"select id, n, d, note from wide order by id\" update=\"wide\")",
        hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.text(1, "n"), "<null>");
    EXPECT_EQ(report.text(2, "n"), "<null>");
    if (GetParam() == Dbms::PostgreSQL) {  // SQLite keeps these two as doubles
        EXPECT_EQ(report.text(1, "d"), "12345678901234567.89");
        // A fraction that runs past the decimal's digits is rounded, not refused.
        EXPECT_EQ(report.text(2, "d"), "92233720368547758.1");
    }
    EXPECT_EQ(report.set(1, "note", "x"), ZT_OK);
    EXPECT_EQ(report.set(2, "note", "y"), ZT_OK);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select cast(n as varchar(30)) || ' ' || note from wide where id < 3 order by id"),
              (QueryRows{"9223372036854775807 x", "-9223372036854775808 y"}));
}

INSTANTIATE_TEST_SUITE_P(BigIntegers, BigIntegersOnEach, everyDbms());
