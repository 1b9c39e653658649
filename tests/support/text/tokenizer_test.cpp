/*
 * Cuts texts into tokens in two ways: through the Tokenizer class, whose results are flattened
 * into one string for comparison, and through the shtoken calls that a host makes with its own
 * heap. In both, a token can be tested before it is taken. The host calls also let a value be put
 * back, and the last test follows one tokenizer through taking, rejecting and ending, so its steps
 * depend on their order.
 */
#include "support/text/tokenizer.h"

#include "fixtures/heap.h"

#include <gtest/gtest.h>

namespace {

using support::Tokenizer;

// "kind:text" for each token, up to the end or the first invalid one.
std::string tokensOf(std::string_view text) {
    Tokenizer tokens{text};
    std::string list;
    while (!tokens.atEnd()) {
        if (!list.empty()) list += '|';
        // Tested before next() takes it. With nothing before it the result is exactly "invalid",
        // which the test of bad texts compares with.
        if (tokens.at(SH_TOKEN_INVALID)) return list + "invalid";
        const support::Token token = tokens.next();
        list += std::to_string(token.kind) + ':' + token.text;
    }
    return list;
}

TEST(Tokenizer, CutsTextIntoKinds) {
    const std::pair<const char*, const char*> cases[] = {
        {"t.c>=1.5e3 'a~tb' #12 1996-06-04 12:30:45 // x", "0:t.c|1:>=|4:1.5e3|5:a\tb|14:12|17:1996-06-04 12:30:45"},
        {"a.b.c a. b .5 5.", "0:a.b.c|0:a|6:.|0:b|4:.5|4:5."},
        {"x=-1", "0:x|1:=|1:-|3:1"},
        {"a,-5 x*-1 ,, </**/>", "0:a|1:,-|3:5|0:x|1:*-|3:1|1:,|1:,|1:<|1:>"},
        {"_a b_#$ \xE9t\xE9", "1:_|0:a|0:b_#$|0:\xE9t\xE9"},
        {"{(:`)}", "12:{|8:(|7::|2:`|9:)|13:}"},
        {"1996-06-04 12 9:30:00.5 123:45 199-1", "15:1996-06-04|3:12|16:9:30:00.5|3:123|7::|3:45|3:199|1:-|3:1"},
        {"12e+3 1.5E-2", "4:12e+3|4:1.5E-2"},
        {R"('~h41~o102~067~"~~"' "~300~x'")", R"(5:ABC"~"|5:~300~x')"},
        {"a #include <c:\\no.such> b", "0:a|0:b"},
    };
    for (const auto& [text, tokens] : cases) EXPECT_EQ(tokensOf(text), tokens);
}

TEST(Tokenizer, RefusesBadText) {
    // A tilde code must give a byte from 1 to 255: ~h00 and ~000 are zero, while ~256 and ~o400
    // are both 256.
    for (const char* text : {"9:30", "1996-6-4", "1996-02-30", "24:00:00", "12e", "#define", "#include ", "'open", "'~",
                             "/* open", "'~h00'", "'~000'", "'~256'", "'~h4'", "'~o400'", "'~1"}) {
        EXPECT_EQ(tokensOf(text), "invalid") << text;
    }
}

// The column counts from 1 and is that of the character after the token: "abc" ends in column 3,
// so 4 is expected.
TEST(Tokenizer, PositionIncludesTheLookAheadAndIgnoresLinesInBlockCommentsAndAfterIncludes) {
    Tokenizer tokens{"abc def // x\n/*\n*/ gh\n i #include f\nj"};
    for (const auto& position : {std::pair{1, 4}, {1, 8}, {2, 9}, {3, 3}, {3, 16}}) {
        tokens.next();
        EXPECT_EQ(std::pair(tokens.line(), tokens.column()), position);
    }
}

TEST(Tokenizer, HostsGetTokensOfAnyLengthInTheirHeap) {
    const fixtures::Heap heap;
    const std::string body(100'000, 'x');
    const std::string text = "a '" + body + "' :name rest";
    ShTokenizer* tokenizer = shtokenInit(heap, 0, text.c_str());

    // Asking for the wrong kind gives null and leaves the token, so the identifier can still be
    // taken next.
    EXPECT_EQ(shtoken(tokenizer, SH_TOKEN_STRING), nullptr);
    EXPECT_EQ(shtokenCheck(tokenizer, SH_TOKEN_IDENTIFIER), 1);
    ShTokenValue* string = shtoken(tokenizer, SH_TOKEN_STRING);
    EXPECT_EQ(string->text, body);
    EXPECT_EQ(string->references, 1);
    EXPECT_EQ(shtokenColumn(tokenizer), 100'005);

    EXPECT_EQ(shtokenCheck(tokenizer, SH_TOKEN_IDENTIFIER), 0);
    ShTokenValue* rest = shtoken(tokenizer, SH_TOKEN_REST);
    EXPECT_STREQ(rest->text, ":name rest");
    // Taking the rest leaves the colon that was already looked ahead, and the end follows it at
    // once.
    EXPECT_EQ(shtokenCheck(tokenizer, SH_TOKEN_COLON), 1);
    EXPECT_EQ(shtokenCheck(tokenizer, SH_TOKEN_END), 1);

    // Six values go back, but taking starts at kind 4 and runs down to 0: the last one back comes
    // out first, and the sixth, of kind 5, is not kept.
    for (ShTokenKind kind = 0; kind < 6; ++kind) shtokenReject(tokenizer, rest, kind);
    for (ShTokenKind kind = 5; kind-- > 0;) EXPECT_EQ(shtoken(tokenizer, kind), rest);
    shtokenReject(tokenizer, rest, SH_TOKEN_OTHER);
    EXPECT_EQ(shtokenCheck(tokenizer, SH_TOKEN_ANY), 1);
    shtokenEnd(tokenizer);
    // The string taken above was never handed back, and one block outlives the tokenizer.
    EXPECT_EQ(heap.live(), 1u);
}

}  // namespace
