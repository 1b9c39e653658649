/*
 * Drives BGR_Import through its three kinds of source: a string, the clipboard and a file name.
 * The helper `import` fills the request and passes it to a graph; a test then compares the
 * returned row count or error code, and the text that `data()` gives for the graph.
 */
#include <gtest/gtest.h>

#include "fixtures/graph.h"

#include <cstring>

using namespace fixtures;

namespace {

// With both row bounds left at 0 the text is read from its first line with no upper limit.
int import(BgrGraph* graph, ZtImportKind kind, const char* text, int firstRow = 0, int lastRow = 0,
           int16_t firstColumn = 0) {
    ZtImportRequest request{text, static_cast<int16_t>(kind), firstRow, lastRow, firstColumn, 1, 5};
    return BGR_Import(graph, &request);
}

// Rows before a misfit still count, and the misfit is no error: "two" is no number, so the fourth
// case returns 1 and its third line is never reached. An empty line or a \x1a ends the text
// likewise.
TEST(GraphImport, ReadsLinesUntilTheFirstThatDoesNotFit) {
    const struct {
        const char* text;
        int firstRow, lastRow;
        int16_t firstColumn;
        int result;
        const char* data;
    } cases[] = {
        {"s\ta\t1\r\n\"t\tb\t2.5", 0, 0, 0, 2, "\"t: a=- b=2.5; s: a=1 b=-"},
        {"s\ta\t1\r\ns\tb\t2\r\ns\tc\t3\r\n", 0, 2, 0, 2, "s: a=1 b=2"},
        {"heading\r\nx\ts\tb\t2\tmore\r\n", 2, 0, 2, 1, "s: b=2"},
        {"s\ta\t1\r\ns\tb\ttwo\r\ns\tc\t3\r\n", 0, 0, 0, 1, "s: a=1"},
        {"s\ta\t1\r\n\x1a", 0, 0, 0, 1, "s: a=1"},
        {"s\ta\t1\r\n\r\n", 0, 0, 0, 1, "s: a=1"},
        {"", 0, 0, 0, ZT_IMPORT_NO_DATA, ""},
        {"s\ta\t1", 3, 2, 0, ZT_IMPORT_BAD_RANGE, ""},
    };
    for (const auto& test : cases) {
        const Graph graph;
        // Counted once the graph exists, so the later comparison covers just what the import
        // itself left allocated.
        const uint32_t blocks = graph.heap.live();
        EXPECT_EQ(import(graph, ZT_IMPORT_STRING, test.text, test.firstRow, test.lastRow, test.firstColumn),
                  test.result)
            << test.text;
        EXPECT_EQ(graph.data(), test.data);
        EXPECT_EQ(graph.heap.live(), blocks);
    }
}

TEST(GraphImport, TakesTheClipboardsText) {
    const Graph graph;
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(import(graph, ZT_IMPORT_CLIPBOARD, nullptr), -2);

    const char text[] = "s\ta\t1\r\n";
    // SetClipboardData needs movable memory and takes ownership of it when it succeeds, so the
    // test doesn't free the block.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    std::memcpy(GlobalLock(memory), text, sizeof text);
    GlobalUnlock(memory);
    ASSERT_TRUE(OpenClipboard(nullptr));
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
    EXPECT_EQ(import(graph, ZT_IMPORT_CLIPBOARD, nullptr), 1);
    EXPECT_EQ(graph.data(), "s: a=1");
}

TEST(GraphImport, TheFilesExtensionChoosesTheFilter) {
    const Graph graph;
    // "data.old.zzz" is refused although it ends in .zzz, and a dot in a directory name doesn't
    // count as an extension.
    for (const char* name : {"data", "data.old.zzz", "data.qqq", "v1.zzz\\data"}) {
        EXPECT_EQ(import(graph, ZT_IMPORT_FILE, name), ZT_IMPORT_NO_FILTER) << name;
    }
    EXPECT_EQ(import(graph, ZT_IMPORT_FILE, "..\\v1.2\\data.ZZZ"), 2);
    EXPECT_EQ(graph.data(), "filtered: a=1 b=2");
    // GetModuleHandleA finds only modules already loaded, so null means that none of this name
    // outlasts the import.
    EXPECT_EQ(GetModuleHandleA("vqizzz50.dll"), nullptr);
}

}  // namespace
