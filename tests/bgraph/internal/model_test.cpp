// What the renderer relies on, and no export shows.

#include <gtest/gtest.h>

#include "bgraph/graph.h"
#include "bgraph/keywords.h"
#include "bgraph/numbers.h"
#include "bgraph/statistics.h"
#include "bgraph/text_escapes.h"
#include "bgraph/text_layout.h"
#include "fixtures/canvas.h"
#include "fixtures/graph.h"
#include "support/locale/date_time.h"

using namespace bgraph;
using namespace support;
using fixtures::Canvas;

namespace {

// `graph` and `attr` refer to what `handle` owns, so the order of these members matters.
class GraphModel : public testing::Test {
protected:
    const fixtures::Graph handle;
    BgrGraph& graph = *static_cast<BgrGraph*>(handle);
    const TextAttrRef attr = graph.valueTextAttr;
};

// A tilde takes exactly three decimal digits, so "~0655" is character 65 followed by a plain 5; h
// introduces hexadecimal and o octal. An unknown letter stands for itself, and a lone tilde at the
// end is dropped.
TEST(GraphText, Escapes) {
    const std::pair<const char*, const char*> cases[] = {
        {"a~nb~~c", "a\nb~c"}, {"~065~h41~o101~0655", "AAAA5"}, {"~f~q~\"", "\vq\""}, {"end~", "end"}};
    for (const auto& [text, expanded] : cases) EXPECT_EQ(bgrTextExpand(text), expanded);
}

// A quote always comes out escaped, even after a tilde: `~"` becomes an escaped tilde and an
// escaped quote. A pair of tildes is kept as it is, while a single one at the end is doubled,
// since it would otherwise escape the closing quote that follows the value.
TEST(GraphText, QuotingLeavesNoWayOutOfTheValue) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(a"b)", R"(a~"b)"}, {R"(~")", R"(~~~")"}, {R"(~~")", R"(~~~")"}, {"a~", "a~~"}, {"a~n~~", "a~n~~"}};
    for (const auto& [text, quoted] : cases) EXPECT_EQ(bgrQuoteForSyntax(text), quoted);
}

TEST(GraphText, NumbersAndRotationNames) {
    const std::pair<const char*, int> numbers[] = {{"", 0}, {"12.5", 0}, {"12.5x", -2}, {"nan", -2}, {"1e999", -3}};
    double number = 0;
    for (const auto& [text, result] : numbers) EXPECT_EQ(bgrParseDouble(number, text), result) << text;
    // The three failing texts came after "12.5", so a failed parse leaves the number as it was.
    EXPECT_EQ(number, 12.5);

    // Angles are tenths of a degree. They wrap into one turn first, so -900 is 2700 and -4000 is
    // 3200, which gets the name for 3150. The named angle needn't be the nearest: 451 goes to 900.
    const std::pair<int, int> rotations[] = {{3600, 0},    {450, 450},   {451, 900},
                                             {1801, 2700}, {-900, 2700}, {-4000, 3150}};
    for (const auto& [given, named] : rotations) {
        EXPECT_EQ(escapementOf(rotationNames.code(*rotationNames.text(rotationCode(given)))), named);
    }
}

TEST_F(GraphModel, TextsAreMeasuredAndCutInTheirOwnFont) {
    const Canvas canvas{200, 100};
    attr->font.lfHeight = 40;
    SIZE one, two, turned;
    bgrTextExtent(*attr, canvas.dc(), "abc", one);
    bgrTextExtent(*attr, canvas.dc(), "ab~nabc", two);
    EXPECT_NEAR(bgrTextLineHeight(*attr, canvas.dc()), 41, 1);
    // The second text breaks into "ab" and "abc"; its width is that of the longer line, its height
    // that of two.
    EXPECT_EQ(two.cx, one.cx);
    EXPECT_EQ(two.cy, 2 * bgrTextLineHeight(*attr, canvas.dc()));
    EXPECT_EQ(bgrTextFit(*attr, canvas.dc(), {}, {0, 0, one.cx, 1}, "abcd"), "abc");

    // 4500 is one full turn plus 900. At a right angle the text's width becomes its height, and
    // the call also writes the reduced angle back to the font.
    attr->font.lfEscapement = 4500;
    bgrTextExtentRotated(*attr, canvas.dc(), "abc", turned);
    EXPECT_EQ(turned.cy, one.cx);
    EXPECT_EQ(attr->font.lfEscapement, 900);

    // A diagonal through a box that is 100 high.
    attr->font.lfEscapement = 450;
    // Between edges 100 apart a line at 45 degrees is 100 / sin 45 = 141.4 long, cut to 141; the
    // sides, 1000 apart, don't limit it.
    EXPECT_EQ(bgrTextSpan(*attr, canvas.dc(), {500, 50}, {0, 0, 1000, 100}), 141);
}

TEST_F(GraphModel, AFormatsColourReplacesTheTexts) {
    const Canvas canvas{200, 100};
    attr->font.lfHeight = 40;
    BgrValue value{attr, -8.0};
    // -8 takes the second section of the format, the one for negative numbers, and so its red. The
    // format belongs to this value: the shared attribute keeps [General], and the canvas gets its
    // text colour back.
    value.setFormat("0;[red]0");
    bgrValueDrawTextRotated(value, canvas.dc(), canvas.dc(), {10, 10}, {BGR_ALIGN_LEFT, alignTop}, {});
    EXPECT_GT(canvas.count(RGB(255, 0, 0), {10, 10, 40, 50}), 50);
    EXPECT_EQ(canvas.count(RGB(0, 0, 0)), 0);
    EXPECT_EQ(GetTextColor(canvas.dc()), 0u);
    EXPECT_EQ(attr->format(), "[General]");
}

TEST_F(GraphModel, EverySymbolIsDrawnAsAMask) {
    const Canvas canvas{280, 20};
    // Symbol n is centred at x = 20n and drawn in red, 0xFF being the low byte of a COLORREF.
    // Pixel 20 is the centre of symbol 1, which is hollow, 14 lies on its left edge, and 160 is
    // the filled centre of symbol 8.
    for (int code = 1; code <= 13; ++code) {
        bgrBitmapDrawCentered(*graph.symbols.symbol(code).bitmap, canvas.dc(), canvas.dc(), {code * 20, 10}, {16, 16},
                              0xFF);
    }
    EXPECT_EQ(canvas.pixel(20, 10), RGB(255, 255, 255));
    EXPECT_EQ(canvas.pixel(14, 10), RGB(255, 0, 0));
    EXPECT_EQ(canvas.pixel(160, 10), RGB(255, 0, 0));
    EXPECT_EQ(graph.symbols.symbol(14).bitmap, nullptr);
}

// Minutes carry into hours, but hours of a plain time don't wrap at 24: 1 + 100 gives 101. An
// amount that is refused, such as 1 + 150 hours, returns -1 and leaves the value untouched.
TEST_F(GraphModel, DatesAndTimesCarryUpwards) {
    const struct {
        ShDateTime from;
        int unit, amount, result;
        ShDateTime to;
    } cases[] = {
        {makeTime(10, 50, 0), BGR_UNIT_MINUTES, 70, 0, makeTime(12, 0, 0)},
        {makeTime(1, 0, 0), BGR_UNIT_HOURS, 100, 0, makeTime(101, 0, 0)},
        {makeTime(1, 0, 0), BGR_UNIT_HOURS, 150, -1, makeTime(1, 0, 0)},
        {makeDate(1995, 3, 1), BGR_UNIT_MONTHS, 14, 0, makeDate(1996, 5, 1)},
        {makeDateTime(1999, 12, 31, 23, 59, 59), BGR_UNIT_MICROSECONDS, 1'000'000, 0,
         makeDateTime(2000, 1, 1, 0, 0, 0)},
    };
    for (const auto& test : cases) {
        BgrValue value{attr, test.from};
        EXPECT_EQ(bgrDateTimeAdd(value, test.unit, test.amount), test.result);
        EXPECT_EQ(value.Compare({attr, test.to}), 0) << test.amount;
    }
}

TEST_F(GraphModel, ATextShowsItsType) {
    const std::pair<const char*, int> cases[] = {{"12:30", BGR_DATA_TIME},
                                                 {"1995-03-04", BGR_DATA_DATE},
                                                 {"1995-03-04 10:00", BGR_DATA_DATETIME},
                                                 {"12", BGR_DATA_NUMBER},
                                                 {"abc", BGR_DATA_STRING}};
    for (const auto& [text, type] : cases)
        EXPECT_EQ(bgrValueFromText(attr, text, BGR_DATA_DEFAULT)->GetType(), type) << text;
    EXPECT_FALSE(bgrValueFromText(attr, "abc", BGR_DATA_NUMBER));
}

TEST_F(GraphModel, Statistics) {
    EXPECT_EQ(bgrMinDataValue(graph), nullptr);
    handle.add("1", "a", 5);
    handle.add("2", "a", -3);
    handle.add("2", "b", -4);
    handle.add("3", "a", 2);
    // Gives series 3 an item at position 4 with an empty category; position 3 is never filled but
    // still counts as a slot.
    BGR_SetItem(handle, 3, 4, 1, "");
    BGR_SetSeriesOverlay(handle, 1, 1);
    BGR_SetSeriesOverlay(handle, 3, 1);

    EXPECT_EQ(bgrCategorySlotCount(graph), 4);
    // Series 3 is an overlay too, but series 2 isn't and ends the leading run.
    EXPECT_EQ(bgrLeadingOverlayCount(graph), 1);
    EXPECT_EQ(bgrStackedMinimum(graph), -4);
    // Positive and negative values stack apart: category a has 5 + 2 = 7 above zero and -3 below,
    // and b has -4.
    EXPECT_EQ(bgrStackedMaximum(graph), 7);
    EXPECT_EQ(*bgrMinDataValue(graph)->GetNumber(), -4);
    EXPECT_EQ(*bgrMinNonNegativeDataValue(graph)->GetNumber(), 1);
    EXPECT_EQ(*bgrMaxDataValue(graph)->GetNumber(), 5);
    EXPECT_STREQ(bgrMaxCategoryValue(graph)->GetString(), "b");
}

}  // namespace
