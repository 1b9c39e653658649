/*
 * Saves reports and their rows to compound files and loads them back, by window message, by file
 * name and through an open storage. The report and its rows travel apart: ztLoadFile or
 * ztLoadStorage gives an instance, from the compiled image or else from the source text, and
 * ztLoadData then fills its rows from the data stream. Tests overwrite single streams through
 * CompoundFile to damage the image, the rows or the index of children before the next load.
 * pairStream builds the expected bytes of the rows stream.
 */
#include <gtest/gtest.h>

#include <future>

#include "compound.h"
#include "fixtures/library.h"
#include "fixtures/report.h"
#include "sample.h"
#include "support/storage/bytes.h"

namespace {

using namespace fixtures;
using namespace std::literals;

const std::string allTypes =
    "detail(height=20) table(column=(type=char(4) name=c dbname='c') column=(type=number name=n dbname='n')"
    " column=(type=datetime name=dt dbname='dt') column=(type=date name=d dbname='d')"
    " column=(type=time name=t dbname='t') column=(type=decimal(2) name=m dbname='m')"
    " column=(type=real name=r dbname='r') column=(type=long name=l dbname='l') column=(type=ulong name=u dbname='u'))";
const std::string allValues =
    "data('longer than it was declared', 1.5, 2001-02-03 04:05:06, 1999-12-31, 23:59:58, 12.34,"
    " 2.5, -7, 7, null, null, null, null, null, null, null, null, null,)";

// pairStream spells out these two columns and the argument n byte by byte, so the two must change
// together.
const std::string pair =
    "table(column=(type=char(9) name=a dbname='a') column=(type=date name=b dbname='b')"
    " arguments=(('n', number)))";

class ReportFile : public testing::Test {
protected:
    // The message answers with the number of rows written, so zero is success for a report without
    // rows.
    LRESULT save(const Report& report) const { return report.send(ZTM_SAVEAS, 12, file.name.c_str()); }

    TempFolder folder;
    CompoundFile file{folder};
};

// The rows stream of `pair` with one row and one argument.
std::string pairStream(bool bigEndian, int32_t rows = 1, int32_t textLength = 4, int32_t dateLength = 12) {
    support::ByteWriter out;
    // The argument's type sets the width written: int16_t{96} takes two bytes, 2.5 takes eight.
    // Bytes are reversed for big-endian, which relies on a little-endian host.
    const auto number = [&](auto value) {
        auto bytes = std::bit_cast<std::array<char, sizeof value>>(value);
        if (bigEndian) std::ranges::reverse(bytes);
        out.bytes(bytes.data(), bytes.size());
    };
    out.bytes("DAT050");
    out.u8(bigEndian);
    out.u8(1);
    number(3);
    for (const auto& [name, size, type] : {std::tuple{"", 10, 16}, {"a", 10, 1}, {"b", 12, 4}}) {
        out.text(name, 41);
        number(size);
        out.u8(static_cast<uint8_t>(type));
        out.u8(0);
    }
    for (const int32_t word : {rows, -1, textLength}) number(word);
    out.text("abc");
    // Twelve bytes follow: four, two and six. The year counts from 1900 and the month from 0, so
    // 96, 5, 4 reads as 1996-06-04.
    number(dateLength);
    number(0);
    number(int16_t{96});
    out.bytes("\5\4\xFF\0\0\0"sv);
    number(uint16_t{1});
    out.u8(2);
    number(uint16_t{0xFFFF});
    number(8);
    number(2.5);
    return out.take();
}

// A load on a thread of its own, given some seconds: a load that hangs fails the test, and ends the process, as no
// thread can be stopped in the middle of the platform's work.
ZtInstance* loadWithin(const CompoundFile& file, std::chrono::seconds limit) {
    auto loading = std::async(std::launch::async, [&] { return ztLoadFile(file, nullptr); });
    if (loading.wait_for(limit) == std::future_status::ready) return loading.get();
    // Returning from here would hang as well, since the future of std::async waits for its thread
    // on destruction.
    ADD_FAILURE() << "ztLoadFile does not answer";
    // TerminateProcess flushes no stream, so the failure message could be lost without this.
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), 1);
    return nullptr;
}

// One byte of the directory: the sibling link that leads to an element which loading opens points back to the top of
// the root's tree, so that a search for that element goes round for ever.
std::string withDirectoryCycle(std::string bytes) {
    const auto word = [&](size_t at) {
        uint32_t value;
        bytes.copy(reinterpret_cast<char*>(&value), 4, at);
        return value;
    };
    EXPECT_EQ(bytes.substr(0, 4), "\xD0\xCF\x11\xE0"s);
    EXPECT_EQ(word(28) >> 16, 9u) << "512-byte sectors";
    // Offset 48 holds the first directory sector, and the header takes the space of one sector
    // before sector 0: sector 1 begins at byte 1024.
    const size_t directory = (word(48) + 1) * 512;
    const auto entry = [&](uint32_t index) { return directory + 128 * index; };
    const auto named = [&](std::string_view name) {
        // A directory sector of 512 bytes holds four entries of 128; later ones would have to be
        // found through the sector chain.
        for (uint32_t index = 0; index < 4; ++index) {
            std::string wide;
            for (const char c : name) wide += {c, '\0'};
            if (bytes.compare(entry(index), wide.size(), wide) == 0) return index;
        }
        return UINT32_MAX;
    };
    // Offset 76 of an entry is its child link; 68 and 72 are its left and right siblings.
    const uint32_t top = word(entry(0) + 76);
    for (const char* name : {"object", "olestg", "ztstg"}) {
        const uint32_t target = named(name);
        // Entry 0 is the root, which has no siblings. The top element is passed over, as no
        // sibling link leads to it.
        for (uint32_t index = 1; index < 4 && target != UINT32_MAX && target != top; ++index) {
            for (const size_t link : {68, 72}) {
                if (word(entry(index) + link) != target) continue;
                // One byte is enough, because a target below 4 leaves the link's other three bytes
                // zero: with target 3 and top 1, 03 00 00 00 becomes 01 00 00 00.
                bytes[entry(index) + link] = static_cast<char>(top);
                return bytes;
            }
        }
    }
    ADD_FAILURE() << "no element that loading opens lies below the top of the tree";
    return bytes;
}

TEST_F(ReportFile, ADamagedDirectoryIsRefusedInSeconds) {
    ZtInstance* compiled = compileReport(pair);
    ASSERT_EQ(ztSaveFile(file, "", compiled, nullptr, nullptr), 1);
    ztFree(compiled);
    ZtInstance* sound = loadWithin(file, std::chrono::seconds{20});
    EXPECT_TRUE(sound);
    ztFree(sound);

    writeFile(file.name, withDirectoryCycle(readFile(file.name)));
    EXPECT_FALSE(loadWithin(file, std::chrono::seconds{20}));
}

TEST_F(ReportFile, RowsOfEveryTypeComeBackUnmodified) {
    const Report original{allTypes + allValues, hidden};
    original.set(1, "l", -8);
    ASSERT_EQ(save(original), 2);

    const Report loaded{ztLoadFile(file, nullptr), hidden};
    EXPECT_EQ(loaded.rowCount(), 0);
    // Loading twice must replace the rows, as a second load that appended would double the columns
    // compared below.
    for (int round = 0; round < 2; ++round) EXPECT_EQ(ztLoadData(file, loaded), 0);
    for (int column = 1; column <= 9; ++column) EXPECT_EQ(loaded.column(column), original.column(column));
    EXPECT_EQ(loaded.text(2, "m"), null);
    EXPECT_EQ(loaded.status(1), 0);

    const std::string script = "import olefile; print(olefile.OleFileIO('" + unixPath(file.name) +
                               "', raise_defects=olefile.DEFECT_INCORRECT).listdir(storages=True))";
    EXPECT_EQ(shell("/usr/bin/python3 -c \"" + script + "\""),
              "[['data'], ['neststg'], ['object'], ['olestg'], ['source'], ['ztstg'], ['ztstg', 'ztlookup']]\n");
    EXPECT_EQ(file.read(L"ztstg/ztlookup"), "");
}

TEST_F(ReportFile, TheRowsStreamIsReadInEitherByteOrderAndWrittenExactly) {
    const Report report{pair, hidden};
    for (const bool bigEndian : {false, true}) {
        file.write(L"data", pairStream(bigEndian));
        EXPECT_EQ(ztLoadDataStorage(file.open().get(), report), 0);
        EXPECT_EQ(report.describe("evaluate('a + string(b, ~'yyyy-mm-dd~') + string(n)', 1)"), "abc1996-06-042.5");
        file.write(L"data", std::string(5000, 'x'));  // rows saved before, which the save writes over
        EXPECT_EQ(ztSaveDataStorage(file.open().get(), report), 0);
        // The save writes little-endian whichever order was read; a leftover of the 5000 bytes
        // would show at the end of some 200.
        EXPECT_EQ(file.read(L"data"), pairStream(false));
    }
}

TEST_F(ReportFile, ADamagedOrForeignRowsStreamIsRefused) {
    const Report report{pair, hidden};
    const std::string sound = pairStream(false);
    std::vector damaged{pairStream(false, -1), pairStream(false, 1 << 30), pairStream(false, 1, 3),
                        pairStream(false, 1, -2), pairStream(false, 1, 4, 8)};
    for (size_t size = 0; size < sound.size(); size += 7) damaged.push_back(sound.substr(0, size));
    for (const std::string& bytes : damaged) {
        file.write(L"data", bytes);
        EXPECT_EQ(ztLoadData(file, report), -8) << bytes.size();
    }
    file.write(L"data", sound);
    EXPECT_EQ(ztLoadData(file, Report{allTypes, hidden}), -8);
    EXPECT_EQ(ztLoadData(file, nullptr), -5);
}

TEST_F(ReportFile, TheSourceIsCompiledOnlyWhenTheImageIsUnreadable) {
    EXPECT_FALSE(ztLoadFile(file, nullptr));
    file.write(L"source", "release 5;" + pair);
    EXPECT_FALSE(ztLoadFile(file, nullptr));
    // The source counts only once an object stream exists, even one with no more than a signature.
    file.write(L"object", "QZT0505");
    EXPECT_EQ(Report(ztLoadFile(file, nullptr), hidden).describe("zentable.column.count"), "2");

    ZtInstance* instance = compileReport(allTypes + allValues);
    // The source is rubbish here, so a successful load must come from the image.
    EXPECT_EQ(ztSaveStorage(file.open().get(), "rubbish", instance, nullptr, nullptr), 1);
    ztFree(instance);
    const Report report{ztLoadStorage(file.open().get(), nullptr), hidden};
    EXPECT_EQ(ztLoadData(file, report), -8);
    // The refused load leaves the rows that came with the image.
    EXPECT_EQ(report.column("l"), "-7 <null>");
}

TEST_F(ReportFile, AFailedCopyLeavesPlaceholdersAndKeepsOleObjects) {
    const Report report{pair + "data('x', null,)", hidden};
    ASSERT_EQ(save(report), 1);
    const CompoundFile copy{folder, "copy.vqr"};
    copy.open();
    EXPECT_EQ(ztSaveDataCopy(copy, file, nullptr, 0), 0);
    EXPECT_EQ(copy.read(L"data"), file.read(L"data"));

    file.write(L"olestg/ole_1", "kept");
    EXPECT_EQ(ztSaveDataCopy(file, CompoundFile{folder, "missing"}, nullptr, 0), -8);
    // A failed copy leaves four zero bytes as the rows stream, which ztLoadData refuses below.
    EXPECT_EQ(file.read(L"data"), "\0\0\0\0"s);
    EXPECT_EQ(file.read(L"olestg/ole_1"), "kept");
    EXPECT_EQ(ztLoadData(file, report), -8);
}

TEST_F(ReportFile, AChildIsFoundByItsCutNameUnlessTheIndexIsDamaged) {
    ASSERT_EQ(save(Report{allTypes, hidden}), 0);
    file.write(L"ztstg/object_3", file.read(L"object"));
    const std::string name(45, 'k');
    // The index is a 32-bit count, then 42 bytes of name and a 16-bit number per child, here 3 for
    // object_3. With one child that is 48 bytes, so a count of 2 claims 92 bytes where 48 exist.
    for (const uint32_t count : {1, 2}) {
        support::ByteWriter index;
        index.u32(count);
        index.text(name, 42);
        index.u16(3);
        file.write(L"ztstg/ztlookup", index.data());
        ZtInstance* parent = ztLoadFile(file, nullptr);
        ZtInstance* child = ztLoadZT(parent, name.c_str());
        EXPECT_EQ(child != nullptr, count == 1);
        EXPECT_FALSE(ztLoadZT(parent, "other"));
        ztFree(child);
        ztFree(parent);
    }
}

TEST_F(ReportFile, ADropDownReportIsSavedWithItsRows) {
    const std::string place = " x='0' y='0' width='90' height='20')";
    const std::string library = folder / "children.lib";
    writeFile(library, emptyLibrary());
    ZtInstance* kids = compileReport(
        "detail(height=20) table(column=(type=char(9) name=a dbname='a')"
        " column=(type=char(9) name=b dbname='b')) data('x', 'Shown',)"
        " column(band=detail id=1" +
        place + " column(band=detail id=2" + place);
    ASSERT_EQ(ztSaveLibrary(kids, library.c_str(), "kids.zto"), 1);
    ztFree(kids);

    ZtInstance* parent = compileReport("detail(height=20)" + pair +
                                       "data('x', null,) column(band=detail id=1"
                                       " tabsequence=10 ddzt.name=kids ddzt.datacolumn=a ddzt.displaycolumn=b" +
                                       place);
    const char* libraries[] = {library.c_str()};
    ztSetLibrary(parent, libraries, 1);
    ASSERT_EQ(save(Report{parent, hidden}), 1);
    EXPECT_EQ(file.read(L"ztstg/ztlookup"), "\1\0\0\0kids"s + std::string(38, '\0') + "\1\0"s);
    EXPECT_TRUE(file.read(L"neststg/dataddzt_0_10_0").starts_with("DAT050"));

    // No library is set for this instance, so the text Shown must come from the child saved in the
    // file.
    const Report loaded{ztLoadFile(file, nullptr), hidden};
    EXPECT_EQ(ztLoadData(file, loaded), 0);
    EXPECT_EQ(loaded.describe("evaluate('lookupdisplay(a)', 1)"), "Shown");
}

TEST_F(ReportFile, TheNameIsAnAnsiName) {
    const Report report{pair, hidden};
    EXPECT_EQ(report.send(ZTM_SAVEAS, 12, (folder / "caf\xE9.vqr").c_str()), 0);
    EXPECT_TRUE(fileExists(folder / "caf\xE9.vqr"));
    EXPECT_EQ(report.send(ZTM_SAVEAS, 12, (folder / "none\\a.vqr").c_str()), -1);
    // One part of a path holds at most 255 characters, so 256 fail.
    EXPECT_EQ(report.send(ZTM_SAVEAS, 12, (folder / std::string(256, 'a')).c_str()), -1);
}

}  // namespace
