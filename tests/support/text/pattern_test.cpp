/*
 * Compiles patterns with shregExprCmpl into a buffer of the caller's and runs the program over a
 * text with shregExprMatch, which answers how many matches it found. Bad patterns are told apart
 * by the code that compiling returns. One program is also compared byte by byte, so a change to
 * the compiled format fails here.
 */
#include <zentable/patterns.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Pattern, CountsMatches) {
    const struct {
        const char* pattern;
        std::string text;
        int count;
    } cases[] = {
        {"ab*", "abbbxab", 2},
        {"a*", "bbb", 1},
        {"a*", "aabaa", 2},
        {"^a", "aaa", 1},
        {"a$", "aaa", 1},
        {"^$", "", 0},
        {"[a-c]+", "xxbcaxx", 1},
        {"[^a-c]", "abc", 0},
        {"b[^a]", "b", 0},
        {"\\.", "a.b", 1},
        {"a?ab", "abaab", 2},
        {"a.*b", "abab", 1},
        {"a+a", "a", 0},
        {"[\nab]", "\nab", 3},
        {"[a-]", "-a", 2},
        {"[]a", "]a", 0},
        {"[a-\xE9]", "b\xE0", 0},
        {"[\\]]", "]", 1},
        {"a*a*a*a*a*b", std::string(20'000, 'a'), 0},
    };
    for (const auto& [pattern, text, count] : cases) {
        char program[100];
        // A pattern that does not compile ends the test here, since the match below would
        // otherwise run over an unfilled buffer.
        ASSERT_EQ(shregExprCmpl(program, pattern, sizeof program), 0) << pattern;
        EXPECT_EQ(shregExprMatch(program, text.c_str()), count) << pattern;
    }
}

TEST(Pattern, ReportsFaults) {
    char program[400];
    for (const char* pattern : {"+", "a**", "^*", "$?"}) EXPECT_EQ(shregExprCmpl(program, pattern, 400), 5) << pattern;
    for (const char* pattern : {"[abc", "[a\\", "a\\"}) EXPECT_EQ(shregExprCmpl(program, pattern, 400), 2) << pattern;
    EXPECT_EQ(shregExprCmpl(program, ('[' + std::string(254, 'x') + ']').c_str(), 400), 0);
    EXPECT_EQ(shregExprCmpl(program, ('[' + std::string(255, 'x') + ']').c_str(), 400), 3);

    // The program is ten bytes and a closing zero, so a size of 10 is refused and 11 just fits.
    EXPECT_EQ(shregExprCmpl(program, "x[a-c]+", 10), 1);
    EXPECT_EQ(shregExprCmpl(program, "x[a-c]+", 11), 0);
    EXPECT_STREQ(program, "\1x\10\5\4\12ac\13\13");
}

}  // namespace
