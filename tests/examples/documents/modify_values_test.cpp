// What the pages say of a Modify value: a quote inside a quoted value, a plain value after an expression, and the
// one font an object draws its whole text in.
#include <gtest/gtest.h>

#include "fixtures/canvas.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// Two names in a grid, each cell in 10 point Arial.
const std::string names =
    "zentable(units=1 processing=1 color=16777215) header(height=20) detail(height=20)"
    " table(column=(type=char(20) name=name dbname='name'))"
    " data('Bob Smith', 'Ann Lee')"
    " text(band=header name=name_t text='Name' x='2' y='2' width='150' height='16')"
    " column(band=detail id=1 name=name x='2' y='2' width='200' height='16' font.face='Arial' font.height='-10')";

// The first row's cell, as the window shows it after the statements. Each report is shown alone, so that no other
// window covers it.
std::vector<COLORREF> firstCell(const std::string& statements = "") {
    const Report report{names};
    EXPECT_EQ(report.modify(statements), "") << statements;
    return Canvas::afterPaint(report).pixelsIn({2, 22, 202, 38});
}

}  // namespace

// Inside a double-quoted Modify value a `"` is written ~", in a text as in an expression's text.
TEST(ModifyStatements, AQuoteInsideADoubleQuotedValueIsWrittenWithATilde) {
    {
        const Report report{names};
        EXPECT_EQ(report.modify(R"(name_t.text="Say ~"hi~"")"), "");
        EXPECT_EQ(report.describe("name_t.text"), R"(Say "hi")");
    }
    const std::vector<COLORREF> bold = firstCell("name.font.weight=700");
    EXPECT_NE(bold, firstCell());
    EXPECT_EQ(firstCell(R"q(name.font.weight="400~tif(pos(name, ~"Bob~") > 0, 700, 400)")q"), bold);
}

// A plain value given by Modify replaces the expression the attribute had: every row then has it, and Describe
// answers it bare.
TEST(ModifyStatements, APlainValueReplacesAnExpression) {
    const std::vector<COLORREF> regular = firstCell();
    const std::string expression = R"q(name.font.weight="400~tif(getrow() = 1, 700, 400)")q";
    EXPECT_NE(firstCell(expression), regular);
    const Report report{names};
    EXPECT_EQ(report.modify(expression), "");
    EXPECT_EQ(report.describe("name.font.weight"), "\"400\tif(getrow() = 1, 700, 400)\"");
    EXPECT_EQ(report.modify("name.font.weight=400"), "");
    EXPECT_EQ(report.describe("name.font.weight"), "400");
    EXPECT_EQ(Canvas::afterPaint(report).pixelsIn({2, 22, 202, 38}), regular);
}

// An object draws its whole text in one font: a font.weight expression that finds "smi" in "Bob Smith" makes the
// whole cell bold, every letter of it, as the same weight given plainly does.
TEST(ModifyStatements, AnObjectDrawsItsWholeTextInOneFont) {
    const std::vector<COLORREF> searched =
        firstCell(R"q(name.font.weight="400~tif(pos(lower(name), lower('smi')) > 0, 700, 400)")q");
    EXPECT_EQ(searched, firstCell("name.font.weight=700"));
    EXPECT_NE(searched, firstCell());
}
