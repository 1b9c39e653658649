// What the properties page and generate.h say of generating a definition from a SELECT: the names and headings of
// its columns, and what a host hears when the text is not a SELECT.
#include <gmock/gmock.h>
#include <zentable/connection.h>
#include <zentable/generate.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const itemsTable =
    "create table items (id integer primary key, name varchar(20));"
    "insert into items values (1, 'Ann'), (2, 'Bob')";

struct Generated {
    std::string text;  // empty for none
    std::string error;
};

Generated generate(const Database& db, const char* sql, const char* style = "style(type=grid)") {
    char error[ZT_ERROR_TEXT_SIZE] = "unchanged";
    char* source = ztSyntaxFromSQL(db.heap(), 0, db, sql, nullptr, style, error);
    Generated generated{source ? source : "", error};
    if (source) ztSyntaxFree(db.heap(), source);
    return generated;
}

// A column is named for its SELECT item: its name, its alias, or compute_NNNN (its place, from 1) for an item with
// neither; a heading is that name capitalised at its first letter. An expression comes out as text.
TEST(Generating, ColumnsAreNamedForTheirItemsAndHeadingsCapitalised) {
    const Database db{itemsTable};
    const Generated generated = generate(db, "select id, name, id * 2 as doubled, max(name) from items");
    ASSERT_FALSE(generated.text.empty()) << generated.error;
    EXPECT_EQ(generated.error, "");
    for (const char* piece :
         {"column=(type=long updatewhereclause = yes name=id  dbname=\"id\")",
          "column=(type=char(20) updatewhereclause = yes name=name  dbname=\"name\")",
          "column=(type=char(255) updatewhereclause = yes name=doubled  dbname=\"doubled\")",
          "column=(type=char(255) updatewhereclause = yes name=compute_0004  dbname=\"compute_0004\")", "text=\"Id\"",
          "name=id_t", "text=\"Name\"", "text=\"Doubled\"", "text=\"Max(name)\"", "name=compute_0004_t"}) {
        EXPECT_NE(generated.text.find(piece), std::string::npos) << piece;
    }
    const Report report{generated.text, hidden};
    EXPECT_EQ(report.describe("zentable.column.count #4.name #4.dbname"), "4\ncompute_0004\ncompute_0004");
}

// A host reads a column's heading by Describe of its heading object's text, the column's name with _t, answered bare.
TEST(Generating, AHeadingIsReadByDescribeOfItsText) {
    const Database db{itemsTable};
    const Generated generated = generate(db, "select id, name as \"Full Name\" from items");
    ASSERT_FALSE(generated.text.empty()) << generated.error;
    const Report report{generated.text, hidden};
    EXPECT_EQ(report.describe("id_t.text full_name_t.text"), "Id\nFull Name");
}

// A text that names what does not exist is refused with the driver's message, a blank line and the text itself.
TEST(Generating, AFailedDescribeAnswersNullWithTheDriversMessageAndTheText) {
    const Database db{itemsTable};
    const Generated generated = generate(db, "select nothere from items");
    EXPECT_EQ(generated.text, "");
    EXPECT_THAT(generated.error, testing::HasSubstr("no such column: nothere"));
    EXPECT_THAT(generated.error, testing::EndsWith("\n\nselect nothere from items"));
}

// A statement that the connection prepares but that gives no columns (an UPDATE, a DELETE, a misspelt SELECT that
// the driver takes) answers a definition whose table has no columns, with an empty message, and is not run.
TEST(Generating, AStatementWithoutColumnsAnswersATableWithNoneAndNoMessage) {
    const Database db{itemsTable};
    for (const char* sql : {"selec id from items", "update items set name = 'x'", "delete from items"}) {
        const Generated generated = generate(db, sql);
        ASSERT_FALSE(generated.text.empty()) << sql;
        EXPECT_EQ(generated.error, "") << sql;
        EXPECT_EQ(generated.text.find("column=("), std::string::npos) << sql;
        EXPECT_NE(generated.text.find(std::string{"retrieve=\""} + sql + "\""), std::string::npos) << sql;
        const Report report{generated.text, hidden};
        EXPECT_EQ(report.describe("zentable.column.count"), "0") << sql;
    }
    EXPECT_EQ(db.query("select name from items order by id"), (QueryRows{"Ann", "Bob"}));
}

// A name is made lower case with its blanks as underscores; the dbname keeps the item's own spelling. A heading makes
// each underscore a blank and capitalises each word, the rest in lower case; a form's label adds a colon.
TEST(Generating, NamesAreLowerCaseAndHeadingsCapitaliseEachWord) {
    const Database db{itemsTable};
    const Generated grid = generate(db, "select id, name as FULL_name, name as \"two words\" from items");
    for (const char* piece : {"name=full_name  dbname=\"FULL_name\")", "name=two_words  dbname=\"two words\")",
                              "text=\"Full Name\"", "text=\"Two Words\""}) {
        EXPECT_NE(grid.text.find(piece), std::string::npos) << piece;
    }
    const Generated form = generate(db, "select id, name as FULL_name from items", "style(type=form)");
    EXPECT_NE(form.text.find("text=\"Full Name:\""), std::string::npos);
}

// Without a connection there is no definition, and no message either.
TEST(Generating, WithoutATransactionTheAnswerIsNullWithAnEmptyMessage) {
    const Database db{itemsTable};
    char error[ZT_ERROR_TEXT_SIZE] = "unchanged";
    EXPECT_EQ(ztSyntaxFromSQL(db.heap(), 0, nullptr, "select id from items", nullptr, "style(type=grid)", error),
              nullptr);
    EXPECT_STREQ(error, "");
}

// Such a definition compiles, and its retrieve runs the statement: it answers -1, but the UPDATE has been done.
TEST(Generating, TheRetrieveOfATableWithoutColumnsRunsItsStatement) {
    const Database db{itemsTable};
    const Report report{generate(db, "update items set name = 'x'").text, hidden};
    ztSetTrans(report, db);
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_EQ(db.query("select name from items order by id"), (QueryRows{"x", "x"}));
}

}  // namespace
