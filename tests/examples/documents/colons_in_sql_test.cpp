// What the page on retrieving says of colons in a report's SELECT: a colon before a letter names a retrieval argument,
// outside quoted texts, so PostgreSQL's `::text` cast is read as an argument named `text`.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/generate.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

std::string towns(const std::string& select, const std::string& arguments = "") {
    return "detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\" key=yes)"
           " column=(type=char(20) name=t dbname=\"t\")"
           " retrieve=\"" +
           select + "\"" + arguments +
           ")"
           "column(band=detail id=2 x=\"0\" y=\"2\" width=\"160\" height=\"16\")";
}

const char* const townRows =
    "create table towns (id integer primary key, name varchar(20));"
    "insert into towns values (1, 'Lund'), (2, 'Ystad')";

}  // namespace

TEST(ColonsInSql, ACastWithTwoColonsIsAnArgumentWhileCastAndQuotedColonsReachTheDatabase) {
    const Database db{Dbms::PostgreSQL, townRows};
    char error[ZT_ERROR_TEXT_SIZE] = "";
    // Without an argument of that name, and with one, the definition does not compile; nor with a colon in a name
    // between double quotes, which are no quotes to the argument scan.
    for (const auto& [select, arguments] :
         {std::pair{"select id, id::text as t from towns order by id", ""},
          std::pair{"select id, id::text as t from towns order by id", " arguments=(('low', number))"},
          std::pair{"select id, name as ~\"t:x~\" from towns order by id", ""}}) {
        SCOPED_TRACE(select);
        const std::string definition = "release 5;\r\n" + towns(select, arguments);
        EXPECT_EQ(ztCompile(definition.c_str(), error, nullptr, nullptr), nullptr);
        EXPECT_NE(std::string{error}.find(": incorrect syntax."), std::string::npos) << error;
    }

    // cast() says the same, and a colon in a quoted text, or not before a letter, is copied as it stands.
    for (const auto& [select, column] :
         {std::pair{"select id, cast(id as text) as t from towns order by id", "1 2"},
          std::pair{"select id, '12:30' || name as t from towns order by id", "12:30Lund 12:30Ystad"},
          std::pair{"select id, 'a:' || name || ':1' as t from towns order by id", "a:Lund:1 a:Ystad:1"}}) {
        SCOPED_TRACE(select);
        Report report{towns(select), hidden};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 2);
        EXPECT_EQ(report.column("t"), column);
    }

    // A SELECT set at run time into a report without arguments is sent as it stands, its casts included.
    Report report{towns("select id, cast(id as text) as t from towns order by id"), hidden};
    ztSetTrans(report, db);
    std::string cast = "select id, (id * 10)::text as t from towns order by id";
    ASSERT_EQ(report.send(ZTM_SETSQLSELECT, 0, cast.data()), 1);
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.column("t"), "10 20");

    // A definition generated from a SELECT reads the cast as an argument too, and answers no definition.
    EXPECT_EQ(
        ztSyntaxFromSQL(db.heap(), 0, db, "select id, id::text as t from towns", nullptr, "style(type=grid)", error),
        nullptr);
    EXPECT_STREQ(error, "Arguments for select are invalid or incomplete.");
}
