// What hosts.md says of a database error: the words that find the row behind a constraint that failed, and the
// drivers' texts that name the constraint.
#include <gtest/gtest.h>
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const threeItems =
    "create table items (id integer primary key, code varchar(10) unique);"
    "insert into items values (1, 'A1'), (2, 'B2'), (3, 'C3')";

const std::string itemGrid =
    "zentable(units=1) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
    " column=(type=char(10) name=code dbname=\"code\" update=yes)"
    " retrieve=\"select id, code from items order by id\" update=\"items\")"
    "column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"20\" tabsequence=10)"
    "column(band=detail id=2 x=\"42\" y=\"0\" width=\"100\" height=\"20\" tabsequence=20)";

class ConstraintError : public testing::TestWithParam<Dbms> {};

// No word names the column or the value: words 3 and 4 give the buffer and row of the statement that failed, and the
// driver's text names the constraint, each in its own words. hosts.md's callback finds the row and goes to its code.
TEST_P(ConstraintError, TheWordsGiveTheRowAndTheDriversTextTheConstraint) {
    const Database db{GetParam(), threeItems};
    Report report{itemGrid};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    int32_t failedRow = 0;
    bool failedOnCode = false;
    intptr_t code = 0;
    std::string text;
    report.on(ZT_EVENT_DB_ERROR, [&](const ZtNotifyArgs& event) {
        code = static_cast<intptr_t>(event.words[0]);
        text = textArgument(event, 1);
        failedRow = event.words[3] == ZT_BUFFER_PRIMARY ? static_cast<int32_t>(event.words[4]) : 0;
        failedOnCode = text.find("items.code") != std::string::npos || text.find("Key (code)=") != std::string::npos;
        return 1;
    });
    EXPECT_EQ(report.set(3, "code", "A1"), ZT_OK);
    EXPECT_EQ(report.update(), -1);
    EXPECT_EQ(failedRow, 3);
    EXPECT_TRUE(failedOnCode) << text;
    if (GetParam() == Dbms::SQLite) {
        EXPECT_EQ(code, 19);
        EXPECT_NE(text.find("[SQLite]UNIQUE constraint failed: items.code (19)"), std::string::npos) << text;
    } else {
        // The PostgreSQL driver's UNIQUE violation gives 999; the SQLSTATE in the text tells it.
        EXPECT_EQ(code, 999);
        for (const char* part :
             {"SQLSTATE = 23505", "ERROR: duplicate key value violates unique constraint \"items_code_key\"",
              "DETAIL: Key (code)=(A1) already exists."})
            EXPECT_NE(text.find(part), std::string::npos) << text;
    }
    EXPECT_NE(text.find("No changes made to database."), std::string::npos);

    const int16_t codeColumn = ztGetColumnNumber(report, "code");
    EXPECT_EQ(report.text(failedRow, codeColumn), "A1");
    EXPECT_EQ(ztSetCurrentRowCol(report, failedRow, codeColumn), 0);
    EXPECT_EQ(report.currentRow(), 3);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), codeColumn);
}

INSTANTIATE_TEST_SUITE_P(BothDrivers, ConstraintError, everyDbms());

}  // namespace
