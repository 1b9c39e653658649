// What the definition reference says of PostgreSQL's boolean, uuid and json columns.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/generate.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const gadgets =
    "create table gadgets (id uuid primary key, ok boolean, data jsonb, note json);"
    "insert into gadgets values ('a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11', true, '{\"city\":\"Lund\"}', '{\"a\":1}'),"
    " ('b1eebc99-9c0b-4ef8-bb6d-6bb9bd380a22', false, null, null),"
    " ('c2eebc99-9c0b-4ef8-bb6d-6bb9bd380a33', null, '[1, 2]', '[]')";

const std::string gadgetReport =
    "detail(height=20)"
    "table(column=(type=char(36) name=id dbname=\"id\" key=yes)"
    " column=(type=char(5) name=ok dbname=\"ok\" update=yes)"
    " column=(type=char(-1) name=data dbname=\"data\" update=yes)"
    " column=(type=char(-1) name=note dbname=\"note\" update=yes)"
    " column=(type=char(20) name=city dbname=\"city\")"
    " retrieve=\"select id, ok, data, note, data->>'city' as city from gadgets order by id\" update=\"gadgets\")"
    "column(band=detail id=2 x=\"0\" y=\"2\" width=\"20\" height=\"16\" tabsequence=10"
    " checkbox.text=\"\" checkbox.on=\"1\" checkbox.off=\"0\")"
    "column(band=detail id=3 x=\"24\" y=\"2\" width=\"200\" height=\"16\")";

}  // namespace

// A boolean arrives as 1 and 0, a uuid in upper case, json and jsonb as their text (jsonb as the server writes it);
// each goes back as a text that the server converts, and the update's WHERE finds the row by the upper-case uuid.
TEST(PostgreSqlTypes, BooleanUuidAndJsonRoundTrip) {
    const Database db{Dbms::PostgreSQL, gadgets};
    Report report{gadgetReport, hidden};
    ztSetTrans(report, db);
    std::string error;
    report.on(ZT_EVENT_DB_ERROR, [&](const ZtNotifyArgs& event) { return error = textArgument(event, 1), 1; });
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.column("id"),
              "A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11 B1EEBC99-9C0B-4EF8-BB6D-6BB9BD380A22 "
              "C2EEBC99-9C0B-4EF8-BB6D-6BB9BD380A33");
    EXPECT_EQ(report.text(1, "ok"), "1");
    EXPECT_EQ(report.text(2, "ok"), "0");
    EXPECT_EQ(report.text(3, "ok"), null);
    EXPECT_EQ(report.text(1, "data"), "{\"city\": \"Lund\"}");
    EXPECT_EQ(report.text(1, "note"), "{\"a\":1}");
    EXPECT_EQ(report.text(2, "data"), null);
    EXPECT_EQ(report.text(3, "data"), "[1, 2]");
    EXPECT_EQ(report.text(1, "city"), "Lund");

    report.set(1, "ok", "0");
    report.set(2, "ok", "1");
    report.set(3, "ok", "0");
    report.set(2, "data", "{\"city\":\"Ystad\"}");
    report.set(2, "note", "{\"b\": [true]}");
    EXPECT_EQ(report.update(), 0) << error;
    EXPECT_EQ(db.query("select ok::text, data::text, note::text from gadgets order by id"),
              (QueryRows{"false|{\"city\": \"Lund\"}|{\"a\":1}", "true|{\"city\": \"Ystad\"}|{\"b\": [true]}",
                         "false|[1, 2]|[]"}));

    // A text that is no boolean or no json is the server's to refuse.
    report.set(1, "ok", "maybe");
    EXPECT_EQ(report.update(), -1);
    EXPECT_NE(error.find("boolean"), std::string::npos) << error;
}

// A definition generated from the SELECT gives a uuid 37 characters, and the json types 255: too few for a long text.
TEST(PostgreSqlTypes, TheGeneratorsColumnTypes) {
    const Database db{Dbms::PostgreSQL, gadgets};
    char error[ZT_ERROR_TEXT_SIZE] = "";
    char* source =
        ztSyntaxFromSQL(db.heap(), 0, db, "select id, ok, data, note from gadgets", nullptr, "style(type=grid)", error);
    ASSERT_NE(source, nullptr) << error;
    const std::string text = source;
    ztSyntaxFree(db.heap(), source);
    for (const char* column : {"type=char(37) update=yes key=yes updatewhereclause = yes name=id ",
                               "type=char(5) update=yes updatewhereclause = yes name=ok ",
                               "type=char(255) update=yes updatewhereclause = yes name=data ",
                               "type=char(255) update=yes updatewhereclause = yes name=note "})
        EXPECT_NE(text.find(column), std::string::npos) << column << "\n" << text;
}
