#include "support/text/text_end.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Against the byte-by-byte answer, for every place of the zero in and around the words, and for bytes that look
// like a zero to a careless word test (0x01 and 0x80 just above or below it, 0xff all around).
TEST(TextEnd, FindsTheFirstZeroWhereverItIs) {
    for (const char filler : {'a', '\x01', '\x80', '\xff'}) {
        for (size_t most = 0; most <= 27; ++most) {
            for (size_t zero = 0; zero <= most + 1; ++zero) {
                std::string buffer(32, filler);
                if (zero < buffer.size()) buffer[zero] = '\0';
                if (zero + 2 < buffer.size()) buffer[zero + 2] = '\0';  // a second zero never wins
                const size_t expected = strnlen(buffer.data(), most);
                EXPECT_EQ(support::textLength(buffer.data(), most), expected)
                    << "filler " << int{filler} << ", most " << most << ", zero at " << zero;
            }
        }
    }
}

TEST(TextEnd, KeepsWhatComesBeforeTheZero) {
    EXPECT_EQ(support::beforeZero(std::string_view{"Customer number 12\0tail", 23}), "Customer number 12");
    EXPECT_EQ(support::beforeZero("no zero here, sixteen+"), "no zero here, sixteen+");
    EXPECT_EQ(support::beforeZero(std::string_view{"\0", 1}), "");
    EXPECT_EQ(support::beforeZero({}), "");
}

// A fetched value's buffer can end where readable memory ends: the measuring must stop at the buffer's last byte.
TEST(TextEnd, ReadsNothingPastTheBuffer) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    auto* const pages = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    DWORD previous = 0;
    ASSERT_TRUE(VirtualProtect(pages + page, page, PAGE_NOACCESS, &previous));
    char* const end = pages + page;
    for (size_t most = 0; most <= 40; ++most) {
        char* const text = end - most;
        std::memset(text, 'x', most);
        EXPECT_EQ(support::textLength(text, most), most) << most;
        EXPECT_EQ(support::beforeZero({text, most}).size(), most) << most;
        if (most > 0) {
            end[-1] = '\0';
            EXPECT_EQ(support::textLength(text, most), most - 1) << most;
        }
    }
    VirtualFree(pages, 0, MEM_RELEASE);
}

}  // namespace
