// What the hosts page says of a report that logs in by itself.
#include <gtest/gtest.h>
#include <zentable/connection.h>

#include "fixtures/report.h"

// The seven log-in fields, ODBC and the connect string of the hosts page: the report logs in for its retrieve.
TEST(LogIn, AReportLogsInWithTheConnectStringOfThePage) {
    const fixtures::Report report{
        "zentable(units=1) detail(height=20)"
        "table(column=(type=long name=n dbname=\"n\") retrieve=\"select 7 as n\")",
        fixtures::hidden};
    ztSetDBvendor(report, "ODBC");
    for (const auto set :
         {ztSetDBserver, ztSetDBlogid, ztSetDBlogpass, ztSetDBdatabase, ztSetDBuserid, ztSetDBdatabasepass})
        set(report, "");
    ztSetDBparm(report, "ConnectString='DSN=zt_sqlite'");
    EXPECT_EQ(report.retrieve(), 1);
    EXPECT_EQ(report.column("n"), "7");
}
