#include <zentable/files.h>
#include <zentable/paths.h>

#include <gtest/gtest.h>
#include <objbase.h>

#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/heap.h"
#include "support/os/file.h"
#include "support/os/owners.h"

using namespace fixtures;

namespace {

class Files : public testing::Test {
protected:
    ~Files() override { EXPECT_EQ(heap.live(), 0u); }

    Heap heap;
    TempFolder folder;
    std::string path = folder / "data.bin";
};

TEST_F(Files, AMegabyteInSmallPiecesComesBackWhole) {
    std::string bytes(7 * 150'000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
    OsFile file;
    ASSERT_EQ(osFileOpenNew(heap, 0, &file, path.c_str(), 0), 1);
    for (size_t at = 0; at < bytes.size(); at += 7) ASSERT_EQ(osFileWrite(&file, &bytes[at], 7), 7u);
    EXPECT_EQ(osFileSize(&file), 0u);
    EXPECT_EQ(osFileClose(&file, 1), 1);

    uint32_t size = 0;
    auto* loaded = static_cast<char*>(osLoadFileData(heap, 0, path.c_str(), &size));
    EXPECT_TRUE(std::string_view(loaded, size) == bytes);
    qxstg_free(heap, loaded);
}

TEST_F(Files, AFullBufferWaitsAndIsDroppedWithoutTheFlushFlag) {
    OsFile file;
    osFileOpenNew(heap, 0, &file, path.c_str(), 4);
    osFileWrite(&file, "abcd", 4);
    EXPECT_EQ(readFile(path), "");
    osFileWrite(&file, "e", 1);
    EXPECT_EQ(osFileClose(&file, 0), 0);

    char text[11] = "";
    osFileOpenRead(heap, 0, &file, path.c_str(), 3);
    EXPECT_EQ(osFileSize(&file), 4u);
    EXPECT_EQ(osFileRead(&file, text, 10), 4u);
    EXPECT_EQ(osFileRead(&file, text, 10), 0u);
    EXPECT_EQ(osFileWrite(&file, "x", 1), 0u);
    EXPECT_STREQ(text, "abcd");
    osFileClose(&file, 0);
}

TEST_F(Files, OpeningTellsWhyItFailed) {
    OsOpenInfo info;
    EXPECT_EQ(osOpenFileEx(path.c_str(), &info, OF_READ), -1);
    EXPECT_EQ(info.errorCode, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(osOpenFileEx(std::string(300, 'x').c_str(), &info, OF_PARSE), -1);
    EXPECT_EQ(info.errorCode, 111);
    {
        const support::OpenedFile exclusive{path.c_str(), OF_CREATE | OF_SHARE_EXCLUSIVE};
        EXPECT_EQ(osOpenFileEx(path.c_str(), &info, OF_READ), -1);
        EXPECT_EQ(info.errorCode, ERROR_SHARING_VIOLATION);
    }
    EXPECT_EQ(osOpenFileEx(path.c_str(), &info, OF_DELETE), 1);
    EXPECT_EQ(osFileExists(path.c_str()), 0);
    EXPECT_EQ(osFileExists("kernel32.dll"), 1);
}

TEST_F(Files, StreamsAreBufferedLikeFiles) {
    support::ComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
    char buffer[4];
    OsStgFile writer{buffer, stream.get(), 4, 0, 4};
    EXPECT_EQ(osStgFileWrite(&writer, "0123456789", 10), 10u);
    EXPECT_EQ(osStgFileWrite(&writer, nullptr, 0), 1u);

    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    OsStgFile reader{buffer, stream.get(), 0, 0, 4};
    char text[16] = "";
    EXPECT_EQ(osStgFileRead(&reader, text, 15), 10u);
    EXPECT_STREQ(text, "0123456789");
}

TEST_F(Files, LineEndsAreCompletedOnReadingAndReducedOnWriting) {
    {
        const support::OpenedFile file{path.c_str(), OF_CREATE};
        EXPECT_EQ(osTextFileWrite(heap, file.handle(), "a\r\nb", 4, OS_LINE_END_CR), 4);
        EXPECT_EQ(osTextFileWrite(heap, file.handle(), "\r\nc", 3, OS_LINE_END_LF), 3);
        EXPECT_EQ(osTextFileWrite(heap, file.handle(), "\r\n", 2, 0), 2);
        EXPECT_EQ(osTextFileWrite(heap, file.handle(), "x", 1, 5), -1);
    }
    EXPECT_EQ(readFile(path), "a\rb\nc\r\n");
    EXPECT_EQ(osConvTextLen("a\rb\nc\r\n", 7, OS_TEXT_READING, OS_LINE_END_CRLF), 9u);
    EXPECT_EQ(osConvText("a\r\n", 3, nullptr, 0, OS_TEXT_READING, OS_LINE_END_LF), 0);

    const support::OpenedFile file{path.c_str(), OF_READ};
    auto* text = static_cast<char*>(qxstg_alloc(heap, 7, 0));
    ASSERT_EQ(osTextFileRead(heap, 0, file.handle(), &text, 7, 0), 9);
    EXPECT_EQ(std::string(text, 9), "a\r\nb\r\nc\r\n");
    qxstg_free(heap, text);
}

TEST_F(Files, FormattedOutputHasNoLengthLimit) {
    const std::string words(5000, 'w');
    {
        const support::OpenedFile file{path.c_str(), OF_CREATE};
        EXPECT_EQ(_os_fprintf(file.handle(), "%-4d|", 7), 5);
        EXPECT_EQ(_os_fprintf(file.handle(), "%s %04X%%", words.c_str(), 0xAB), 5006);
    }
    EXPECT_EQ(readFile(path), "7   |" + words + " 00AB%");
}

TEST_F(Files, TheBlockStoreGivesBlocksBackAndDistrustsPositions) {
    QxfstgStore* store = qxfstg_begin(heap, 0);
    const std::string name = store->fileName;
    EXPECT_EQ(qxfstg_alloc(store, "0123456789", 10), 0u);
    EXPECT_EQ(qxfstg_alloc(store, "second", 7), 14u);

    void* block = qxfstg_get(store, 14);
    EXPECT_STREQ(static_cast<char*>(block), "second");
    qxstg_free(heap, block);
    EXPECT_EQ(qxfstg_get(store, 4), nullptr);
    EXPECT_EQ(qxfstg_get(store, 25), nullptr);
    qxfstg_end(store);
    EXPECT_FALSE(fileExists(name));
}

TEST(Assertion, ShowsItsPlaceAndReturnsOnIgnore) {
    MessageBoxes boxes{IDIGNORE};
    osAssert("a < b", "host.c", 12);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"a < b,\nfile host.c, line 12\n\nAbort, Debug Break, Ignore?"});
}

TEST(Paths, SplitAndJoin) {
    const char* cases[][3] = {{"D:\\r.txt", "D:\\", "r.txt"},
                              {"D:\\data\\r.txt", "D:\\data", "r.txt"},
                              {"\\r.txt", "\\", "r.txt"},
                              {"D:r.txt", "D:", "r.txt"},
                              {"r.txt", "", "r.txt"}};
    char out[32];
    for (const auto& [path, directory, file] : cases) {
        EXPECT_EQ(osPathGetDir(path, out, sizeof out), lstrlenA(directory));
        EXPECT_STREQ(out, directory);
        osPathGetFile(path, out, sizeof out);
        EXPECT_STREQ(out, file);
    }
    EXPECT_EQ(osPathJoin("D:\\", "a", out, 5), -1);
    EXPECT_EQ(osPathJoin("D:\\", "a", out, 6), 4);
    EXPECT_TRUE(osFileIsModule("a.dll"));
    EXPECT_FALSE(osFileIsModule("a.DLL") || osFileIsExe("exe"));
}

TEST_F(Files, APeriodInADirectoryIsNoExtension) {
    OsPath* record = osPathCreate(heap, 0, "C:\\v1.2\\readme");
    EXPECT_STREQ(record->name, "readme");
    EXPECT_STREQ(record->extension, "");
    osPathAddExtension(record, "html");
    EXPECT_STREQ(record->fullPath, "C:\\v1.2\\readme.html");
    EXPECT_STREQ(record->extension, "htm");
    osPathRemExtension(record);
    osPathRemExtension(record);
    EXPECT_STREQ(record->fullPath, "C:\\v1.2\\readme");
    EXPECT_STREQ(record->name, "readme.html");
    osPathSetAttrs(record, "1234567", 8);
    EXPECT_GE(osPathGetAttrSize(record), 8u);  // the usable size of its block
    osPathDestroy(record);
}

}  // namespace
