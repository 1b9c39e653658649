/*
 * Checks the string functions under code page 932, where 0x95 begins a two-byte character whose
 * second byte may look like a backslash. The page is set before each test and put back after it.
 */
#include "support/text/multibyte.h"

#include <gtest/gtest.h>

namespace {

class Multibyte : public testing::Test {
    void SetUp() override { support::useLeadBytesOf(932); }
    void TearDown() override { support::useLeadBytesOf(CP_ACP); }
};

TEST_F(Multibyte, TrailBytesAreNoCharacters) {
    // Lead bytes stand at 1 and 5, so the backslash at 4 is the only real one.
    const char* text = "a\x95\\b\\\x95\\";
    EXPECT_EQ(fjstrchr(text, '\\'), text + 4);
    EXPECT_EQ(fjstrrchr(text, '\\'), text + 4);
    EXPECT_EQ(fjstrchr(text, 0x955C), text + 1);
    EXPECT_EQ(fjstrrchr(text, 0x955C), text + 5);
    EXPECT_EQ(fjstrrchr(text, 0), text + 7);
    EXPECT_EQ(fjstrchr("", 0), nullptr);
    // The backslash in the set is a trail byte too, so `b` is the first match.
    EXPECT_EQ(fjstrmatch(text, "\x96\\b"), text + 3);
    EXPECT_EQ(fjstrstr(text, "\\b"), nullptr);
    EXPECT_EQ(fjstrstr(text, "b\\"), text + 3);

    char letters[] = "x\x83zY";
    EXPECT_STREQ(fjstrupr(letters), "X\x83zY");
    EXPECT_STREQ(fjstrlwr(letters), "x\x83zy");
}

TEST_F(Multibyte, CountsCharactersAgainstBytes) {
    const char* text = "xy\x95\x95";
    EXPECT_EQ(fmbslen(text), 3);
    EXPECT_EQ(fmbsnbcnt(text, 3), 4);
    EXPECT_EQ(fmbsnccnt(text, 3), 2);
    // Positions count from one, so 3 is the first \x95.
    EXPECT_EQ(fmbsbtype(text, 3), SH_BYTE_LEAD);
    EXPECT_EQ(fmbsbtype(text, 9), SH_BYTE_TRAIL);
}

TEST_F(Multibyte, WalksStopAtALeadByteBeforeTheTerminator) {
    const char* text = "x\x95\0yz";
    EXPECT_EQ(fmbslen(text), 1);
    EXPECT_EQ(fjstrchr(text, 'y'), nullptr);
}

}  // namespace
