// What retrieve.md says of rows of the user's own: a retrieval argument that the host fills from its own setting, an
// arguments keyword anywhere in table(...), and a filter, set or asked for, that narrows only the rows retrieved.
#include <gtest/gtest.h>
#include <zentable/arguments.h>
#include <zentable/connection.h>
#include <zentable/rows.h>

#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The arguments keyword comes first here, before the columns and the SELECT.
const std::string ownDepartment =
    "detail(height=20) table(arguments=(('dept', string))"
    " column=(type=long name=id dbname=\"id\") column=(type=char(10) name=dept dbname=\"dept\")"
    " retrieve=\"select id, dept from staff where dept = :dept order by id\")"
    "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
    "column(band=detail id=2 x=\"64\" y=\"0\" width=\"60\" height=\"16\")";

const ReportOptions shownReport{.style = WS_VISIBLE};

class UsersOwnRows : public testing::Test {
protected:
    Database db{
        "create table staff (id integer primary key, dept varchar(10));"
        "insert into staff values (1, 'sales'), (2, 'stock'), (3, 'sales'), (4, 'stock')"};

    // As a host reads the user's department from its own settings and passes it.
    static int32_t retrieveFor(HWND report, const char* department) {
        const ZtRetrieveArgs arguments = {1, {{ZT_ARG_STRING, ZT_ARG_SINGLE, department}}};
        return ztRetrieve(report, &arguments, FALSE);
    }
};

TEST_F(UsersOwnRows, TheArgumentsKeywordMayComeFirstAndAFilterOnlyNarrows) {
    Report report{ownDepartment, hidden};
    ztSetTrans(report, db);
    EXPECT_EQ(retrieveFor(report, "sales"), 2);
    EXPECT_EQ(report.column("id"), "1 3");

    EXPECT_EQ(report.filter("1 = 1"), 0);
    EXPECT_EQ(report.column("id"), "1 3");
    EXPECT_EQ(report.filter("dept = 'stock'"), 2);
    EXPECT_EQ(report.rowCount(), 0);
    EXPECT_EQ(report.send(ZTM_FILTEREDCOUNT), 2);
    EXPECT_EQ(report.filter(""), 0);
    EXPECT_EQ(report.column("id"), "3 1");  // the rows filtered out come back after those left
}

TEST_F(UsersOwnRows, TheUsersFilterDialogOnlyNarrowsToo) {
    Report report{ownDepartment, shownReport};
    ztSetTrans(report, db);
    ASSERT_EQ(retrieveFor(report, "stock"), 2);
    NextDialog ok{[](HWND dialog) {
        SetDlgItemTextA(dialog, 103, "id > 0");
        press(dialog, IDOK);
    }};
    EXPECT_EQ(report.send(ZTM_SETFILTER), 0);
    EXPECT_EQ(report.send(ZTM_FILTER), 0);
    EXPECT_EQ(report.column("id"), "2 4");
}

}  // namespace
