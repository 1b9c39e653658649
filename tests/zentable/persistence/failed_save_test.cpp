// Saves that fail on a full disk: the answer says so, the file that was there keeps every byte, and no new file is
// left beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "compound.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/library.h"
#include "fixtures/report.h"

namespace {

using namespace fixtures;

constexpr uint64_t limit = 64 << 10;

// Its rows, its definition and its image each take some hundreds of kilobytes.
std::string bigReport() {
    std::string data;
    for (int row = 0; row < 4000; ++row)
        data += (row ? ", '" : "'") + std::to_string(row) + " a name that fills the most of its sixty letters'";
    return "table(column=(type=char(60) name=name dbname='name')) data(" + data + ")" +
           "detail(height=20) column(band=detail id=1 name=name x='0' y='0' width='200' height='18')";
}

const std::string small = "table(column=(type=char(9) name=name dbname='name')) data('pear', 'fig')";

class FailedSave : public testing::Test {
protected:
    void keep(const std::string& bytes) {
        old = bytes;
        writeFile(path, old);
    }

    void expectKept() const {
        EXPECT_TRUE(readFile(path) == old) << "the old file has changed";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator{folder.path()}, {}), 1) << "a file is left";
    }

    TempFolder folder;
    std::string path = folder / "saved.out";
    std::wstring widePath{path.begin(), path.end()};
    std::string old;
};

TEST_F(FailedSave, SaveRowsAsKeepsTheOldFileInEveryForm) {
    if (!underFileSizeLimit(limit)) return;
    const Report report{bigReport(), hidden};
    for (const int type : {2, -2, 14, 12}) {
        SCOPED_TRACE(type);
        keep("the user's old file, type " + std::to_string(type));
        EXPECT_EQ(report.send(ZTM_SAVEAS, type, path.c_str()), -1);
        expectKept();
    }
}

TEST_F(FailedSave, TheReportFileCallsKeepTheOldFile) {
    if (!underFileSizeLimit(limit)) return;
    const Report report{bigReport(), hidden};
    const Report smallReport{small, hidden};
    ASSERT_EQ(ztSaveFile(widePath.c_str(), small.c_str(), ztGetProgram(smallReport), nullptr, nullptr), 1);
    ASSERT_EQ(ztSaveData(widePath.c_str(), smallReport), 0);
    keep(readFile(path));

    const std::string source = bigReport();
    EXPECT_EQ(ztSaveFile(widePath.c_str(), source.c_str(), ztGetProgram(report), nullptr, nullptr), 0);
    expectKept();
    EXPECT_EQ(ztSaveData(widePath.c_str(), report), ZT_STORAGE_FAILED);
    expectKept();
    EXPECT_EQ(ztSaveObjects(widePath.c_str(), smallReport), 0);
    EXPECT_EQ(ztSaveData(widePath.c_str(), smallReport), 0);

    const Report loaded{ztLoadFile(widePath.c_str(), nullptr), hidden};
    EXPECT_EQ(ztLoadData(widePath.c_str(), loaded), 0);
    EXPECT_EQ(loaded.column("name"), "pear fig");
}

// A library is changed in place, so a failed entry must leave the others as they were.
TEST_F(FailedSave, AFailedLibraryEntryLeavesTheOthersReadable) {
    if (!underFileSizeLimit(limit)) return;
    const std::string library = folder / "reports.lib";
    writeFile(library, emptyLibrary());
    for (const char* entry : {"first.zto", "second.zto"}) {
        ZtInstance* instance = compileReport(small);
        ASSERT_EQ(ztSaveLibrary(instance, library.c_str(), entry), 1);
        ztFree(instance);
    }
    const MessageBoxes boxes{IDCANCEL};
    ZtInstance* big = compileReport(bigReport());
    EXPECT_EQ(ztSaveLibrary(big, library.c_str(), "third.zto"), 0);
    EXPECT_FALSE(boxes.texts.empty());
    const char* list[] = {library.c_str()};
    for (const char* entry : {"first", "second"}) {
        SCOPED_TRACE(entry);
        const Report loaded{ztLoadLibrary(list, 1, entry, nullptr), hidden};
        EXPECT_EQ(loaded.column("name"), "pear fig");
    }
    // The entry that is written over is lost with its write, the others are not.
    EXPECT_EQ(ztSaveLibrary(big, library.c_str(), "first.zto"), 0);
    ztFree(big);
    const Report loaded{ztLoadLibrary(list, 1, "second", nullptr), hidden};
    EXPECT_EQ(loaded.column("name"), "pear fig");
}

}  // namespace
