/*
 * Pins exact results of the byte and string routines, including where they part from the C
 * runtime, and of the classes that write and read binary records.
 */
#include "support/storage/bytes.h"

#include <gtest/gtest.h>
#include <zentable/byte_order.h>

#include "fixtures/heap.h"

using namespace std::literals;

TEST(GrowableString, CapacitiesFollowTheGrowthRules) {
    const fixtures::Heap heap;
    char* buffer = nullptr;
    uint32_t capacity = 0, length = 0;
    qxstg_str_build(heap, 0, &buffer, &capacity, &length, "abc");
    EXPECT_EQ(capacity, 515u);
    qxstg_str_build(heap, 0, &buffer, &capacity, &length, std::string(511, 'x').c_str());
    EXPECT_EQ(capacity, 515u);
    // 514 characters and their terminator fill all 515 bytes, so one more makes the buffer grow.
    qxstg_str_build_char(heap, 0, &buffer, &capacity, &length, '!');
    EXPECT_EQ(capacity, 1016u);
    qxstg_str_build_huge(heap, 0, &buffer, &capacity, &length, std::string(2472, 'y').c_str());
    EXPECT_EQ(capacity, 4000u);
    // 2987 + 1013 characters are exactly 4000, which leaves no byte for the terminator.
    qxstg_str_build(heap, 0, &buffer, &capacity, &length, std::string(1013, 'z').c_str());
    EXPECT_EQ(capacity, 4000u + 1000 + 1013);
    EXPECT_EQ(buffer, "abc" + std::string(511, 'x') + "!" + std::string(2472, 'y') + std::string(1013, 'z'));
}

TEST(ByteRoutines, DifferFromTheRuntimeWhereHostsExpectIt) {
    EXPECT_STREQ(qxstg_str_wordcap("first_name-and  LAST"s.data()), "First Name And  Last");
    EXPECT_STREQ(qxstg_str_trim_char("xxx"s.data(), 'x'), "");
    EXPECT_STREQ(qxstg_str_remove_char("a,b,,c"s.data(), ','), "abc");
    EXPECT_EQ(qxstg_atou("  42x"), 42u);
    EXPECT_EQ(qxstg_atou("-5"), 0u);
    // Bytes compare as signed values: -128 - 1 is -129.
    EXPECT_EQ(qxstg_huge_memcmp("\x80", "\x01", 1), -129);
    // Unlike strchr, the search does not find the terminator.
    EXPECT_EQ(qxstg_huge_strchr("abc", 0), nullptr);
    EXPECT_EQ(qxstg_ansitoupper('\xE9'), '\xC9');

    std::string text = "......";
    // A terminator follows the three characters and replaces the fourth dot.
    qxstg_huge_strncpy(text.data(), "abcdef", 3);
    EXPECT_EQ(text, "abc\0.."s);
    // The copy runs upwards byte by byte, so the overlap repeats "ab".
    qxstg_huge_memcpy(text.data() + 2, text.data(), 4);
    EXPECT_EQ(text, "ababab");
}

TEST(ExchangeBlock, IsFoundAgainThroughItsHandle) {
    void* data = qxstg_dde_alloc(10);
    const HGLOBAL handle = qxstg_dde_get_handle(data);
    EXPECT_EQ(qxstg_dde_lock(handle), data);
    qxstg_dde_unlock(handle);
    qxstg_dde_free(data);
}

TEST(ByteOrder, FlipsChainAlongARecord) {
    std::string record = "ab12345678ABCDEFGHIJKLMNOP";
    // Each call returns the address after what it flipped: 2 + 2 * 4 + 16 = 26.
    EXPECT_EQ(shFlipSHDEC(shFlipDataLoop(shFlipShort(record.data()), shFlipTimeT, 2, nullptr)), record.data() + 26);
    EXPECT_EQ(record, "ba43218765BADCFEHGJILKNMOP");
}

TEST(ByteReader, ReadsWhatWasWrittenAndFailsForGoodAtTheEnd) {
    support::ByteWriter writer;
    writer.u16(0);
    writer.text("name");
    // Cut to three bytes, the text gets no terminator, so reading it back below runs into the end
    // and fails.
    writer.text("toolong", 3);
    writer.patch<uint16_t>(0, 0x0102);
    EXPECT_EQ(writer.data(), "\x02\x01name\0too"s);

    support::ByteReader reader{writer.data()};
    EXPECT_EQ(reader.u16(), 0x0102);
    EXPECT_EQ(reader.text(), "name");
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.text(), "");
    EXPECT_EQ(reader.u8(), 0);
    EXPECT_FALSE(reader.ok());
}
