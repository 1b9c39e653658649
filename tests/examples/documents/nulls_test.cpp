// What expressions.md says of null: what each operator and function gives for a null operand, and what a computed
// field that comes out null reads and shows.
#include <gtest/gtest.h>

#include <zentable/columns.h>
#include <zentable/items.h>

#include <cstdio>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

struct Case {
    const char* expression;
    const char* text;  // ztGetItemString's text for a row of nulls; empty for a null field
    bool isNull;
};

const Case cases[] = {
    {"year(d)", "", true},
    {"n + 1", "", true},
    {"s + 'x'", "", true},
    {"string(n)", "", true},
    {"string(d, 'yyyy')", "", true},
    {"len(s)", "", true},
    {"if(n > 0, 1, 2)", "2", false},
    {"if(n = 0, 1, 2)", "2", false},
    {"if(not (n > 0), 1, 2)", "1", false},
    {"if(isnull(n), 0, n)", "0", false},
    {"if(isnull(d), -1, year(d))", "-1", false},
    {"if(n > 0, n, n + 1)", "", true},
};

std::string definitionOf(const char* expression) {
    return std::string{
               "zentable(units=1) detail(height=20) table(column=(type=number name=n dbname='n')"
               " column=(type=date name=d dbname='d') column=(type=char(10) name=s dbname='s'))"
               " data(null, null, null, 4, 2026-05-10, 'ab')"
               " column(band=detail id=1 x='0' y='0' width='60' height='16')"
               " compute(band=detail name=c x='70' y='0' width='60' height='16' expression=\""} +
           expression + "\")";
}

// A null operand makes arithmetic, the + of texts and a function null; a relation with it is false, so if() takes its
// second branch; isnull() is the way to a value of the host's choosing. A field that comes out null reads
// ZT_NULL_ITEM with an empty text.
TEST(Nulls, EachOperatorAndFunctionGivesWhatThePageSays) {
    for (const auto& [expression, text, isNull] : cases) {
        SCOPED_TRACE(expression);
        const Report report{definitionOf(expression)};
        ASSERT_EQ(ztGetColumnNumber(report, "c"), 1001);
        char shown[32] = "unread";
        EXPECT_EQ(ztGetItemString(report, 1, 1001, shown, sizeof shown, ZT_BUFFER_PRIMARY, 0), ZT_OK);
        EXPECT_STREQ(shown, text);
        double value = 0;
        EXPECT_EQ(ztGetItemDouble(report, 1, 1001, &value, ZT_BUFFER_PRIMARY, 0), isNull ? ZT_NULL_ITEM : ZT_OK);
        char second[32] = "";
        EXPECT_EQ(ztGetItemString(report, 2, 1001, second, sizeof second, ZT_BUFFER_PRIMARY, 0), ZT_OK);
    }
}

// A getter takes a computed field's number once ztGetColumnNumber has answered it for the field's name; before that
// the number is no column.
TEST(Nulls, AComputedFieldsNumberServesOnceItsNameHasBeenAskedFor) {
    const Report report{definitionOf("n + 1")};
    char text[16] = "";
    EXPECT_EQ(ztGetItemString(report, 2, 1001, text, sizeof text, ZT_BUFFER_PRIMARY, 0), ZT_BAD_COLUMN);
    EXPECT_EQ(ztGetColumnNumber(report, "c"), 1001);
    EXPECT_EQ(ztGetItemString(report, 2, 1001, text, sizeof text, ZT_BUFFER_PRIMARY, 0), ZT_OK);
    EXPECT_STREQ(text, "5");
}

// A computed number with no display format reads in its general form; today() is the machine's local date.
TEST(Nulls, AComputedNumberWithoutAFormatReadsInItsGeneralForm) {
    for (const auto& [expression, text] : {std::pair{"n * 6.25", "25"},
                                           {"n / 8", "0.5"},
                                           {"n * -1000000", "-4000000"},
                                           {"n / 3", "1.333333333333333"}}) {
        SCOPED_TRACE(expression);
        const Report report{definitionOf(expression)};
        EXPECT_EQ(report.text(2, "c"), text);
    }
    SYSTEMTIME local;
    GetLocalTime(&local);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%04d-%02d-%02d", local.wYear, local.wMonth, local.wDay);
    const Report report{definitionOf("string(today(), 'yyyy-mm-dd')")};
    EXPECT_EQ(report.text(1, "c"), expected);
}

}  // namespace

// ztGetItemString answers ZT_NULL_ITEM for a null item of a column, as the other getters do, and empties the text it
// was given; for a computed field that comes out null it answers ZT_OK with the same empty text.
TEST(Nulls, TheTextGetterAnswersNullItemAndWritesAnEmptyText) {
    const Report report{definitionOf("n + 1")};
    ASSERT_EQ(ztGetColumnNumber(report, "c"), 1001);
    for (const int16_t column : {1, 2, 3, 1001}) {
        SCOPED_TRACE(column);
        char text[16] = "unread";
        EXPECT_EQ(ztGetItemString(report, 1, column, text, sizeof text, ZT_BUFFER_PRIMARY, 0),
                  column == 1001 ? ZT_OK : ZT_NULL_ITEM);
        EXPECT_STREQ(text, "");
    }
}
