/*
 * Takes the compiled form of a report apart into numbered blocks, so that tests can check, alter
 * and reassemble it byte by byte. Image compiles a definition, saves it to a compound file and
 * splits the stream it finds there; the numbers stored in the blocks lead from one block to the
 * next. After a change the blocks are joined again and handed to ztLoadMemory(). The tests pin the
 * layout, compare loaded reports with compiled ones, and then feed the loader damaged images and
 * one in the other byte order.
 */
#include <gtest/gtest.h>

#include <random>

#include "compound.h"
#include "fixtures/guard_page.h"
#include "fixtures/report.h"
#include "sample.h"
#include "support/storage/bytes.h"

namespace {

using namespace fixtures;

// The blocks of an image, read by their documented offsets alone.
struct Image {
    // The stream holds 8 bytes of signature, a 32-bit count of blocks, then a 32-bit size and the
    // bytes of each block. Nothing may follow the last one.
    explicit Image(const std::string& definition) {
        const TempFolder folder;
        const CompoundFile file{folder};
        ZtInstance* instance = compileReport(definition);
        EXPECT_EQ(ztSaveFile(file, "", instance, nullptr, nullptr), 1);
        ztFree(instance);
        const std::string stored = file.read(L"object");
        support::ByteReader reader{stored};
        EXPECT_EQ(reader.bytes(8), std::string("QZT0500\0", 8));
        for (uint32_t left = reader.u32(); left > 0; --left) blocks.emplace_back(reader.bytes(reader.u32()));
        EXPECT_EQ(reader.remaining(), 0u);
    }

    // References count from 1. A reference of 0 wraps round to 0xFFFFFFFF here, so that at()
    // throws instead of giving some block.
    std::string& operator[](uint32_t number) { return blocks.at(number - 1); }
    template <class T = uint32_t>
    T at(uint32_t number, size_t offset) {
        // Copied out rather than read in place, since a field need not be aligned: a double may
        // lie at offset 4.
        T value;
        (*this)[number].copy(reinterpret_cast<char*>(&value), sizeof value, offset);
        return value;
    }
    // Follows references from the first block.
    uint32_t path(std::initializer_list<size_t> offsets, uint32_t number = 1) {
        // For example, path({table, 84, root}) reads the number at 28 in block 1, the one at 84 in
        // the block so found, and the one at 8 in the next, and returns that last number.
        for (const size_t offset : offsets) number = at(number, offset);
        return number;
    }
    // The field holds the number of another block, whose text ends at its first zero byte.
    std::string text(uint32_t number, size_t offset) { return (*this)[at(number, offset)].c_str(); }
    template <class T>
    void set(uint32_t number, size_t offset, T value) {
        (*this)[number].replace(offset, sizeof value, reinterpret_cast<const char*>(&value), sizeof value);
    }

    // Swaps only the count and the sizes between the blocks. Numbers within the blocks stay as
    // they are, so a caller who asks for the other order must have reversed them already.
    std::string bytes(bool bigEndian = false) const {
        const auto word = [&](size_t value) {
            return bigEndian ? __builtin_bswap32(uint32_t(value)) : uint32_t(value);
        };
        support::ByteWriter out;
        out.bytes("QZT0500");
        // The eighth byte of the signature tells the byte order: 0 completes the signature that
        // the constructor expects, 1 announces big-endian numbers.
        out.u8(bigEndian);
        out.u32(word(blocks.size()));
        for (const std::string& block : blocks) {
            out.u32(word(block.size()));
            out.bytes(block);
        }
        return out.take();
    }
    // The loader gets a bare pointer and no length, so it has only the counts and sizes in the
    // image to tell it where to stop.
    ZtInstance* load(bool bigEndian = false) const { return ztLoadMemory(bytes(bigEndian).data()); }

    std::vector<std::string> blocks;
};

// The offsets from table to groups belong to block 1. The others belong to the blocks reached from
// there: first leads from a band to its first object, next to the following block in a chain, and
// root from an expression to its top node.
constexpr size_t table = 28, header = 32, detail = 40, summary = 44, groups = 56, first = 16, next = 0, root = 8;
// The table's record has 252 fixed bytes and then 64 for each slot. In the sample the slots run
// from 0 to 7, so slot(8), 764, is the size of the whole record.
constexpr size_t slot(int column) { return 252 + 64 * column; }

// Saving and loading could agree with each other on a wrong layout, and a round trip would not
// notice; the literal offsets and sizes here would.
TEST(Image, RecordsLieAtTheirOffsets) {
    Image image{everything};
    EXPECT_EQ(image[1].size(), 852u);
    EXPECT_EQ(image[1].substr(0, 28), "qzt" + std::string(25, '\0'));
    EXPECT_EQ(image.path({48}), 2u) << "the background band is met first";
    EXPECT_EQ(image.at(1, 324), 700u);
    EXPECT_EQ(image.at(1, 412), 14u);
    EXPECT_EQ(image.text(1, 556), "Title");
    EXPECT_EQ(image.at(1, 840), 0x00204008u);
    EXPECT_EQ(image.at(1, 836), 0x10020400u);
    EXPECT_EQ(image.at(image.path({header, next}), 8), 21u);

    const uint32_t data = image.path({table});
    EXPECT_EQ(image[data].size(), slot(8));
    EXPECT_EQ(image.text(data, 104), "select * from t where pay > \1 and dept in (\1)");
    EXPECT_EQ(image.text(data, slot(1) + 16), "t.dept");
    EXPECT_EQ(image.at(data, slot(1) + 60), 0x0003C000u);
    EXPECT_EQ(image.at<uint16_t>(data, slot(3) + 58), 0x020A);
    EXPECT_EQ(image.at(image.path({200, 4, 8}, data), 0), 30u);
    // Each holder has the number of a list of expressions and, 4 bytes on, that of a block for
    // their results. The list begins with a 16-bit count, and its references start at offset 4, 4
    // bytes apart.
    for (const auto& [holder, list] : {std::pair<uint32_t, size_t>{data, 152}, {1, 296}, {1, 304}}) {
        const uint32_t nodes = image.at(holder, list), results = image.at(holder, list + 4);
        const uint16_t count = image.at<uint16_t>(nodes, 0);
        EXPECT_GT(count, 0);
        EXPECT_GT(results, image.at(nodes, 4 + 4 * (count - 1))) << "after the list and its trees";
        // With a count of 2 this is 12 bytes: a 2 and eleven zeros.
        const std::string room = std::string(1, char(count)) + std::string(3 + 4 * count, '\0');
        EXPECT_EQ(image[results], room) << "no results, only room for them";
    }
    EXPECT_EQ(image.at(image.path({groups}), 24), 0u) << "a group has none";

    // Two neighbours in the detail band: dept leads to pay at offset 0, and pay leads back to dept
    // at offset 4.
    const uint32_t dept = image.path({detail, first}), pay = image.at(dept, next);
    EXPECT_EQ(image.at(data, slot(1) + 8), dept);
    EXPECT_EQ(image[pay].size(), 116u);
    EXPECT_EQ(image.at(pay, 4), dept);
    EXPECT_EQ(image.at(dept, 92), 0x80000002u);
    EXPECT_EQ(image.at<uint16_t>(dept, 112), 0x80);
    EXPECT_EQ(image.at(pay, 36), image.at(dept, 36)) << "one font";
    EXPECT_EQ(image.at<uint16_t>(image.at(pay, 36), 54), 1);
    EXPECT_EQ(image.at(image.at(pay, 64), 20), 50u);

    const uint32_t condition = image.path({84, root}, data);
    EXPECT_EQ(image.at(condition, 0), 4u);
    // The length is given because the literal contains zero bytes, and without it the string would
    // end at the first.
    EXPECT_EQ(image[image.at(condition, 4)], std::string("\x18\0\0\0\2\0\0\0\0\0", 10));
    EXPECT_EQ(image.at<uint16_t>(image.path({groups, 20, 4}), 0), 53);

    const uint32_t graph = image.path({summary, first, next});
    EXPECT_EQ(image[graph].size(), 1176u);
    EXPECT_EQ(image.at(image.at(graph, 1056), 20), 8u);
    EXPECT_EQ(image.at<uint16_t>(image.at(graph, 264 + 40), 0), 41);
    EXPECT_EQ(image.at<double>(image.path({784 + 32, root}, graph), 4), 99);
    EXPECT_EQ(image.text(image.at(graph, 1072 + 4), 20), "Arial");
}

TEST(Image, ALoadedReportIsDescribedAndModifiedLikeTheCompiledOne) {
    const Report compiled{everything, hidden};
    const Report loaded{Image{everything}.load(), hidden};
    EXPECT_EQ(loaded.describe("zentable.syntax"), compiled.describe("zentable.syntax"));
    EXPECT_EQ(loaded.describe("zentable.data"), compiled.describe("zentable.data"));
    // Both objects refer to one font block in the image, so this also shows that a change to one
    // loaded object's font does not reach the other.
    EXPECT_EQ(loaded.modify("pay.font.face='Other' destroy label"), "");
    EXPECT_EQ(loaded.describe("dept.font.face"), "Arial");
}

TEST(Image, ALoadedReportIsSavedAsTheSameImage) {
    const TempFolder folder;
    const CompoundFile first{folder, "first.vqr"}, second{folder, "second.vqr"};
    ZtInstance* compiled = compileReport(everything);
    ASSERT_EQ(ztSaveFile(first, "", compiled, nullptr, nullptr), 1);
    ztFree(compiled);
    ZtInstance* loaded = ztLoadFile(first, nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ztSaveFile(second, "", loaded, nullptr, nullptr), 1);
    ztFree(loaded);
    EXPECT_EQ(second.read(L"object"), first.read(L"object"));
}

TEST(Image, RunTimeFieldsOfAnotherWriterAreIgnored) {
    Image image{everything};
    // No block has such a number, so a loader that followed one of these fields would have to
    // refuse the image.
    for (const size_t offset : {4, 16, 332, 392, 396, 564, 712, 784}) image.set(1, offset, 0xDEADBEEF);
    const uint32_t graph = image.path({summary, first, next});
    image.set(graph, 28, 0xDEADBEEF);
    image.set(graph, 264 + 40, 0xDEADBEEF);
    // This number does exist but leads to a record of another type, which would show up if the
    // field were followed as a reference.
    image.set(graph, 264 + 44, image.path({table}));
    const Report report{image.load(), hidden};
    EXPECT_EQ(report.column("pay"), "60 30 10");
}

TEST(Image, DamageIsRefused) {
    const Image sound{everything};
    using Damage = void (*)(Image&);
    // Each case damages a fresh copy of the sound image in one way, so a refusal can only come
    // from that damage.
    const std::pair<const char*, Damage> cases[] = {
        {"no blocks", [](Image& i) { i.blocks.clear(); }},
        {"number too high", [](Image& i) { i.set(1, 556, 100'000); }},
        {"short block", [](Image& i) { i[i.path({table})].resize(slot(7)); }},
        {"unterminated", [](Image& i) { i[i.path({556})].back() = 'x'; }},
        {"two types", [](Image& i) { i.set(1, 556, i.path({detail})); }},
        {"kind",
         [](Image& i) {
             i.set<uint16_t>(i.path({detail, first}), 32, 13);
         }},
        {"opcode",
         [](Image& i) {
             i.set<uint16_t>(i.path({table, 84, root}), 0, 272);
         }},
        {"no table", [](Image& i) { i.set(1, table, 0); }},
        {"no summary", [](Image& i) { i.set(1, summary, 0); }},
        {"tree cycle",
         [](Image& i) {
             // The node becomes its own operand, and a walk down the tree without a check would
             // never end.
             i.set(i.path({table, 84, root}), 4, i.path({table, 84, root}));
         }},
        {"chain cycle",
         [](Image& i) {
             i.set(i.path({detail, first, next}), next, i.path({detail, first}));
         }},
        {"column",
         [](Image& i) {
             // The slots end at 7, so 8 is the first column number past the record.
             i.set<uint16_t>(i.path({table, 84, root, 4}), 4, 8);
         }},
        {"object's column",
         [](Image& i) {
             i.set<uint16_t>(i.path({detail, first}), 88, 0);
         }},
        {"group",
         [](Image& i) {
             i.set<uint16_t>(i.path({groups, 20, 4}), 12, 2);
         }},
        {"argument",
         [](Image& i) {
             i.set<uint16_t>(i.path({table, 8}), 8, 2);
         }},
        {"aggregate",
         [](Image& i) {
             i.set<uint16_t>(i.path({groups, 20}), 0, 0);
         }},
        {"graph's column",
         [](Image& i) {
             // The graph holds an index into the list at 296 of block 1, not a block number. Index
             // 2, for instance, means the reference at 4 + 4 * 2 = 12.
             const uint32_t graph = i.path({summary, first, next}), first = i.at(graph, 1156);
             i.set<uint16_t>(i.path({4 + 4 * first, 4}, i.at(1, 296)), 4, 8);
         }},
        {"row count", [](Image& i) { i.set(i.path({table}), 196, 0x7FFFFFFF); }},
    };
    for (const auto& [name, damage] : cases) {
        Image image = sound;
        damage(image);
        EXPECT_FALSE(image.load()) << name;
    }
}

TEST(Image, ADamagedImageInMemoryIsRefusedBeforeAnyReadPastItsEnd) {
    const std::string sound = Image{everything}.bytes();
    // The second block's size follows 8 bytes of signature, 4 of count, 4 of the first block's
    // size and its 852 bytes, at offset 868.
    const uint32_t secondSizeField = 16 + 852;
    ASSERT_EQ(sound[14], 0) << "the first block's size, 852, has no third byte";
    // The numbers are little-endian: 852 is 54 03 00 00 at offsets 12 to 15. So 0x55 at 12 makes
    // it 853, and 0xfd at 14 adds 0xFD0000.
    const std::pair<size_t, char> damages[] = {
        {14, '\xfd'},                   // the first block grows by 16 MB
        {12, '\x55'},                   // and by one byte
        {11, '\x01'},                   // more blocks than any report has
        {secondSizeField + 1, '\x01'},  // a band grows beyond its record
        {secondSizeField + 3, '\x7f'},  // a later block grows beyond any record
    };
    {
        // The image ends right where the inaccessible page begins, so reading a single byte too
        // many faults instead of passing unnoticed.
        const BeforeAnInaccessiblePage placed{sound};
        ZtInstance* loaded = ztLoadMemory(placed.data());
        EXPECT_TRUE(loaded) << "the whole image is read, and nothing after it";
        ztFree(loaded);
    }
    for (const auto& [offset, value] : damages) {
        std::string damaged = sound;
        damaged[offset] = value;
        const BeforeAnInaccessiblePage placed{damaged};
        EXPECT_FALSE(ztLoadMemory(placed.data())) << offset;
    }
    // A count above the blocks is not read beyond the last block that a reference reaches.
    std::string moreBlocks = sound;
    moreBlocks[8] = '\xfd';
    const BeforeAnInaccessiblePage placed{moreBlocks};
    // Whether this image loads is left open; what counts is that the attempt stays within the
    // data.
    ztFree(ztLoadMemory(placed.data()));
}

TEST(Image, WhatLoadsAfterRandomDamageIsUsable) {
    const Image sound{everything};
    // Seeded by default, so every run makes the same damage and a failure can be repeated.
    std::minstd_rand random;
    int loaded = 0;
    for (int round = 0; round < 400; ++round) {
        Image image = sound;
        for (int change = 0; change < 3; ++change) {
            std::string& block = image.blocks[random() % image.blocks.size()];
            // About half the changes write a zero, which cuts references and counts short, and the
            // rest write a random byte.
            block[random() % block.size()] = static_cast<char>(random() % 2 ? random() : 0);
        }
        ZtInstance* instance = image.load();
        if (!instance) continue;
        const Report report{instance, hidden};
        loaded += report.describe("zentable.syntax").starts_with("release");
        // The answer does not matter here, only that working it out from damaged records does not
        // crash.
        report.describe("zentable.data.htmltable");
    }
    // Guards against a loader that refuses nearly everything, with which the loop would check next
    // to nothing.
    EXPECT_GT(loaded, 50);
}

TEST(Image, TheOtherByteOrderIsReadByTheWidthOfEachNumber) {
    Image image{
        "zentable(units=1 timer_interval=700 row.resize=3 print.prompt=yes) detail(height=20)"
        "table(column=(type=real name=a dbname='a') filter='a > 1.75') data(1.5, 2.5,)"};
    // All references are collected before any byte is reversed, because at() reads them in the
    // machine's own order.
    const uint32_t data = image.path({table}), filter = image.at(data, 84), greater = image.at(filter, root);
    const uint32_t rows = image.at(data, 200), row1 = image.at(rows, 0), row2 = image.at(rows, 4);
    // Block, offset and width of each number to turn round. One left out would be misread: 700,
    // stored as BC 02 00 00, would come out as 0xBC020000.
    std::vector<std::tuple<uint32_t, size_t, size_t>> numbers;
    const auto add = [&](uint32_t block, size_t width, std::initializer_list<size_t> offsets) {
        for (const size_t offset : offsets) numbers.emplace_back(block, offset, width);
    };
    add(1, 4, {28, 32, 36, 40, 44, 152, 324, 380, 504, 828, 836});
    add(1, 2, {258, 436, 496, 674});
    add(image.path({detail}), 4, {8});
    add(data, 4, {84, 196, 200, slot(0) + 52, slot(1) + 12, slot(1) + 16, slot(1) + 48, slot(1) + 52});
    add(data, 2, {226, 234});
    add(filter, 4, {4, 8});
    add(greater, 4, {4, 8});
    for (const uint32_t node : {filter, greater, image.at(greater, 4), image.at(greater, 8)}) add(node, 2, {0});
    add(image.at(greater, 4), 2, {4});
    // The constant 1.75 is a double and must be reversed as 8 bytes; as two halves of 4 it would
    // be another number.
    add(image.at(greater, 8), 8, {4});
    add(rows, 4, {0, 4});
    for (const uint32_t row : {row1, row2}) {
        add(row, 4, {4});
        add(image.at(row, 4), 4, {0});
    }
    for (const auto& [block, offset, width] : numbers) {
        std::reverse(image[block].begin() + offset, image[block].begin() + offset + width);
    }

    const Report report{image.load(true), hidden};
    // The filter a > 1.75 drops the row with 1.5, so the answer depends on the expression, its
    // constant and the rows all being read in the right order.
    EXPECT_EQ(report.column("a"), "2.5");
    EXPECT_EQ(report.describe("zentable.timer_interval zentable.row.resize zentable.print.prompt"), "700\n3\nyes");
}

}  // namespace
