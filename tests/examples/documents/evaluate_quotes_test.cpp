// What reference/properties.md says of a text inside the expression of Describe's evaluate: the other quote stands as
// it is, the same quote is written ~' or ~", and a doubled quote ends the expression's text.
#include <gtest/gtest.h>

#include "fixtures/report.h"

using namespace fixtures;

TEST(EvaluateQuotes, ATextInsideTheExpressionTakesTheOtherQuoteOrATilde) {
    const Report report{
        "detail(height=20) table(column=(type=char(10) name=a dbname=\"a\")) data(\"x\", \"y\")"
        " column(band=detail id=1 x=\"0\" y=\"0\" width=\"80\" height=\"16\")",
        hidden};
    const struct {
        const char* request;
        const char* answer;
    } cases[] = {
        {R"q(evaluate('if(a = "x", 1, 2)', 1))q", "1"},
        {R"q(evaluate("if(a = 'x', 1, 2)", 2))q", "2"},
        {R"q(evaluate('if(a = ~'x~', 1, 2)', 1))q", "1"},
        {R"q(evaluate("if(a = ~"x~", 1, 2)", 1))q", "1"},
        {R"q(evaluate('"it~'s " + a', 1))q", "it's x"},
        {R"q(evaluate('if(a = ''x'', 1, 2)', 1))q", "!"},
        {R"q(evaluate('if(a = ''x'', 1, 2)', 1) zentable.units)q", "!"},
    };
    for (const auto& [request, answer] : cases) {
        EXPECT_EQ(report.describe(request), answer) << request;
    }
}
