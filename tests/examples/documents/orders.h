// The order lines that the pages for hosts take as their example, and a text entered into a cell as a user enters it.
#pragma once

#include <gtest/gtest.h>
#include <zentable/connection.h>

#include <string>

#include "fixtures/database.h"
#include "fixtures/report.h"

namespace documents_test {

// Its quantity must be above 0; the report has no detail band of its own.
inline const std::string orders =
    "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
    " column=(type=long name=quantity dbname=\"quantity\" update=yes validation=\"long(gettext()) > 0\""
    " validationmsg=\"'Give a quantity above 0'\")"
    " retrieve=\"select id, quantity from orders\" update=\"orders\")"
    "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 x=\"64\" y=\"0\" width=\"60\" height=\"16\" tabsequence=20)";

// Makes the cell current, puts the text into its editor and accepts it: 1 taken, -1 refused.
inline LRESULT typeInto(const fixtures::Report& report, int row, int column, const char* text) {
    ztSetCurrentRowCol(report, row, static_cast<int16_t>(column));
    ztSetCurrentText(report, text);
    return report.send(ZTM_ACCEPTTEXT);
}

// The order lines in an SQLite table, retrieved into a report of `orders` that is never shown.
class OrderLines : public testing::Test {
protected:
    // The rows are the table's values, as in "(1, 6), (2, 5)"; `count` is how many the retrieve answers.
    OrderLines(const std::string& rows, int count)
        : db{"create table orders (id integer primary key, quantity integer); insert into orders values " + rows} {
        ztSetTrans(report, db);
        EXPECT_EQ(report.retrieve(), count);
    }

    fixtures::Database db;
    fixtures::Report report{"detail(height=20)" + orders, fixtures::hidden};
};

}  // namespace documents_test
