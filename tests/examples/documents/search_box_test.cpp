// What expressions.md says of a search box: the user's text escaped into a filter over several text columns, case
// ignored, and what the reference says of ~" and of pos, which has no wildcards.
#include <gtest/gtest.h>
#include <zentable/messages.h>

#include <cstdio>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const people =
    "zentable(units=1) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(30) name=name dbname=\"name\")"
    " column=(type=char(30) name=title dbname=\"title\"))"
    "data(1, 'Ann O~'Hara', 'Clerk', 2, 'Bob', '100% wool', 3, 'Cy', 'K\\S', 4, 'Di ~\"QUOTE~\"', 'Boss',"
    " 5, 'Ed', 'tilde~~end', 6, 'Flo', 'a_b', 7, 'Gus', 'axb', 8, 'Hal', '100 x', 9, 'Ivy', null)"
    "column(band=detail id=1 x=\"0\" y=\"0\" width=\"30\" height=\"16\")"
    "column(band=detail id=2 x=\"32\" y=\"0\" width=\"100\" height=\"16\")"
    "column(band=detail id=3 x=\"134\" y=\"0\" width=\"100\" height=\"16\")";

// expressions.md's function.
int searchBox(HWND report, const char* typed) {
    char text[2 * 100 + 1], condition[2 * sizeof text + 100];
    char* to = text;
    for (; *typed && to < text + sizeof text - 2; ++typed) {
        if (*typed == '~' || *typed == '\'') *to++ = '~';
        *to++ = *typed;
    }
    *to = 0;
    if (!*text) {
        condition[0] = 0;
    } else {
        snprintf(condition, sizeof condition, "pos(lower(name), lower('%s')) > 0 or pos(lower(title), lower('%s')) > 0",
                 text, text);
    }
    if (SendMessageA(report, ZTM_SETFILTER, 0, (LPARAM)condition) < 0) return -1;
    return SendMessageA(report, ZTM_FILTER, 0, 0) < 0 ? -1 : 0;
}

class SearchBox : public testing::Test {
protected:
    std::string search(const char* typed) {
        if (searchBox(report, typed) < 0) return "failed";
        return report.column("id");
    }

    // The rows that a filter lets back in come after the ones it kept, unless the report has sort keys.
    void SetUp() override { ASSERT_EQ(report.sort("id A"), 1); }

    Report report{people, hidden};
};

TEST_F(SearchBox, TheUsersTextIsItselfWhateverItHolds) {
    EXPECT_EQ(report.column("name"), "Ann O'Hara Bob Cy Di \"QUOTE\" Ed Flo Gus Hal Ivy");
    EXPECT_EQ(report.column("title"), "Clerk 100% wool K\\S Boss tilde~end a_b axb 100 x <null>");
    // Case is ignored, in either column.
    EXPECT_EQ(search("o'h"), "1");
    EXPECT_EQ(search("BO"), "2 4");
    // A null title is no match, and the name still is.
    EXPECT_EQ(search("IVY"), "9");
    // pos has no wildcards: % and _ are plain characters, as are a backslash and a double quote.
    EXPECT_EQ(search("100%"), "2");
    EXPECT_EQ(search("_"), "6");
    EXPECT_EQ(search("k\\s"), "3");
    EXPECT_EQ(search("\"quote\""), "4");
    EXPECT_EQ(search("~"), "5");
    EXPECT_EQ(search("tilde~"), "5");
    EXPECT_EQ(search("' or 'a' = 'a"), "");
    // An empty box lets every row back in.
    EXPECT_EQ(search(""), "1 2 3 4 5 6 7 8 9");
}

// Without the ~, a quote ends the text early and a ~ at the end takes the closing quote: neither compiles, and the
// filter before stays.
TEST_F(SearchBox, AnUnescapedQuoteOrTildeDoesNotCompile) {
    ASSERT_EQ(report.filter("pos(lower(name), 'bob') > 0"), 8);
    for (const char* condition : {"pos(lower(name), 'o'h') > 0", "pos(lower(title), 'tilde~') > 0"}) {
        SCOPED_TRACE(condition);
        EXPECT_EQ(report.send(ZTM_SETFILTER, 0, condition), -1);
        EXPECT_EQ(report.send(ZTM_FILTER), 8);
        EXPECT_EQ(report.column("id"), "2");
    }
}

// ~" is a double quote in a text of either quote, and pos looks for the text as it stands, case and all.
TEST_F(SearchBox, TheEscapesOfATextAndPos) {
    EXPECT_EQ(report.filter("name = \"Di ~\"QUOTE~\"\""), 8);
    EXPECT_EQ(report.column("id"), "4");
    EXPECT_EQ(report.filter("name = 'Di ~\"QUOTE~\"'"), 8);
    EXPECT_EQ(report.column("id"), "4");
    EXPECT_EQ(report.filter(""), 0);
    EXPECT_EQ(report.describe("evaluate('len(~'a~\"b~')', 1) evaluate('pos(~'a_b%c~', ~'%~')', 1)"
                              " evaluate('pos(~'axb~', ~'_~')', 1) evaluate('pos(~'Bob~', ~'b~')', 1)"),
              "3\n4\n0\n3");
}

}  // namespace
