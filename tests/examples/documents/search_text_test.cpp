// What retrieve.md says of a text that the user searches for: a LIKE whose pattern is a retrieval argument.
#include <gtest/gtest.h>
#include <zentable/arguments.h>
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const items =
    "create table items (id integer primary key, name varchar(30));"
    "insert into items values (1, '50% off'), (2, '50 cents'), (3, 'a_b'), (4, 'axb'), (5, 'O''Brien'),"
    " (6, 'back\\slash'), (7, 'Bang!')";

std::string searchReport(const std::string& arguments, const std::string& where) {
    return "zentable(units=1) detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\" key=yes)"
           " column=(type=char(30) name=name dbname=\"name\")"
           " retrieve=\"select id, name from items where " +
           where +
           " order by id\""
           " arguments=(" +
           arguments +
           "))"
           "column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"20\")"
           "column(band=detail id=2 x=\"42\" y=\"0\" width=\"200\" height=\"20\")";
}

// retrieve.md's function.
void containsPattern(const char* typed, char* pattern) {
    *pattern++ = '%';
    for (; *typed; ++typed) {
        if (*typed == '!' || *typed == '%' || *typed == '_') *pattern++ = '!';
        *pattern++ = *typed;
    }
    *pattern++ = '%';
    *pattern = 0;
}

class SearchText : public testing::TestWithParam<Dbms> {
protected:
    SearchText() {
        ztSetTrans(report, db);
        report.on(ZT_EVENT_SQL_PREVIEW, [this](const ZtNotifyArgs& arguments) {
            previews.push_back(textArgument(arguments, 2));
            return 0;
        });
    }

    std::string search(const char* pattern) {
        const ZtRetrieveArgs one = {1, {{ZT_ARG_STRING, ZT_ARG_SINGLE, pattern}}};
        if (ztRetrieve(report, &one, FALSE) < 0) return "failed";
        return report.column("id");
    }
    std::string searchFor(const char* typed) {
        char pattern[2 * 100 + 3];
        containsPattern(typed, pattern);
        return search(pattern);
    }

    Database db{GetParam(), items};
    Report report{searchReport("('pattern', string)", "name like :pattern escape '!'")};
    std::vector<std::string> previews;
};

// Both drivers of the bed take parameters: the pattern is bound to a ?, and what the user types is only a value.
TEST_P(SearchText, ThePatternIsBoundAndItsWildcardsAreTheDatabases) {
    // % and _ in the argument are the database's wildcards, as they stand.
    EXPECT_EQ(search("50%"), "1 2");
    EXPECT_EQ(search("a_b"), "3 4");
    // Escaped with the ESCAPE character, they are themselves; so are quotes, a backslash and the escape character.
    EXPECT_EQ(searchFor("50%"), "1");
    EXPECT_EQ(searchFor("a_b"), "3");
    EXPECT_EQ(searchFor("O'Brien"), "5");
    EXPECT_EQ(searchFor("k\\s"), "6");
    EXPECT_EQ(searchFor("g!"), "7");
    EXPECT_EQ(searchFor("' or '1'='1"), "");
    ASSERT_EQ(previews.size(), 8u);
    for (const std::string& sql : previews)
        EXPECT_EQ(sql, "select id, name from items where name like ? escape '!' order by id");
}

// With a list among the arguments every value goes into the statement as a literal, its quotes doubled and its
// backslashes as they are.
TEST_P(SearchText, BesideAListThePatternIsALiteral) {
    Report literal{searchReport("('pattern', string), ('names', stringlist)",
                                "name like :pattern escape '!' and name not in (:names)")};
    ztSetTrans(literal, db);
    std::vector<std::string> statements;
    literal.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& arguments) {
        statements.push_back(textArgument(arguments, 2));
        return 0;
    });
    static const char* const others[] = {"zzz"};
    const auto searchBeside = [&](const char* typed) {
        char pattern[2 * 100 + 3];
        containsPattern(typed, pattern);
#pragma pack(push, 1)
        const struct {
            uint16_t count;
            ZtRetrieveArg items[2];
        } two = {2, {{ZT_ARG_STRING, ZT_ARG_SINGLE, pattern}, {ZT_ARG_STRING, 1, others}}};
#pragma pack(pop)
        EXPECT_GE(ztRetrieve(literal, reinterpret_cast<const ZtRetrieveArgs*>(&two), FALSE), 0);
        return literal.column("id");
    };
    EXPECT_EQ(searchBeside("O'Brien"), "5");
    EXPECT_EQ(searchBeside("k\\s"), "6");
    EXPECT_EQ(searchBeside("50%"), "1");
    EXPECT_EQ(statements, (std::vector<std::string>{
                              "select id, name from items where name like '%O''Brien%' escape '!' and name not in "
                              "('zzz') order by id",
                              "select id, name from items where name like '%k\\s%' escape '!' and name not in "
                              "('zzz') order by id",
                              "select id, name from items where name like '%50!%%' escape '!' and name not in "
                              "('zzz') order by id"}));
}

INSTANTIATE_TEST_SUITE_P(BothDrivers, SearchText, everyDbms());

}  // namespace
