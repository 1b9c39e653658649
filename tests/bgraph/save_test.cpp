/*
 * Saves graphs as tab-separated text and checks the bytes, the return codes and the files left in
 * the folder. One test reads the text back into a second graph, one answers the save dialog
 * through a callback that is installed before the call, and one makes the write fail halfway.
 */
#include <gtest/gtest.h>

#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/graph.h"
#include "fixtures/intl.h"
#include "resources/graph_ids.h"
#include "support/os/scope.h"

#include <dlgs.h>

#include <filesystem>

using namespace fixtures;

namespace {

TEST(GraphSave, WritesALineForEachPoint) {
    const Intl intl;
    const TempFolder folder;
    const std::string file = folder / "graph.txt";
    const Graph graph;
    graph.add("North", "b", 2.5);
    graph.add("South", "a", 1);
    BGR_SetAxisLabel(graph, BGR_AXIS_SERIES, "Region");
    BGR_SetAxisLabel(graph, BGR_AXIS_CATEGORY, "Letter");
    BGR_SetAxisLabel(graph, BGR_AXIS_VALUES, "Sales");

    EXPECT_EQ(BGR_SaveAs(graph, file.c_str(), 0, 1), 1);
    EXPECT_EQ(readFile(file), "North\tb\t2.5\r\nSouth\ta\t1\r\n");
    // With -1 the three axis labels form a first line; with 1 above they are left out.
    EXPECT_EQ(BGR_SaveAs(graph, file.c_str(), 0, -1), 1);
    EXPECT_EQ(readFile(file), "Region\tLetter\tSales\r\nNorth\tb\t2.5\r\nSouth\ta\t1\r\n");

    BGR_SetItem(graph, 1, 3, 9, "");
    EXPECT_EQ(BGR_SaveAs(graph, file.c_str(), 0, 0), -1);
}

TEST(GraphSave, WhatItWritesCanBeImported) {
    const Intl intl;
    const TempFolder folder;
    const Graph saved;
    const Graph imported;
    // Both graphs must treat categories as dates, or the text of one would not be read back as the
    // same data.
    BGR_SetCategoryDataType(saved, BGR_DATA_DATE);
    BGR_SetCategoryDataType(imported, BGR_DATA_DATE);
    BGR_CreateTestData(saved);
    BGR_SaveAs(saved, (folder / "graph.txt").c_str(), 0, 0);

    const std::string text = readFile(folder / "graph.txt");
    ZtImportRequest request{text.c_str(), ZT_IMPORT_STRING, 0, 0, 0, 0, 0};
    EXPECT_EQ(BGR_Import(imported, &request), 15);
    EXPECT_EQ(imported.data(), saved.data());
}

TEST(GraphSave, AsksForTheFileAndForHeadings) {
    // Declared before goBack and so destroyed after it, when the process is back in its old
    // folder.
    const TempFolder folder;
    const Graph graph;
    graph.add("s", "a", 1);
    // The dialog leaves the process in the folder that was chosen.
    const support::OnExit goBack{[start = std::filesystem::current_path()] { std::filesystem::current_path(start); }};
    {
        // Cancelling returns 1 just like a save. The block removes this callback before the next
        // one is installed.
        const NextDialog cancel{[](HWND dialog) { press(dialog, IDCANCEL); }};
        EXPECT_EQ(BGR_SaveAs(graph, nullptr, 0, 0), 1);
    }
    const NextDialog choose{[&](HWND dialog) {
        EXPECT_EQ(windowText(dialog), "Save Graph Data As");
        SetDlgItemTextA(dialog, edt1, (folder / "chosen.txt").c_str());
        CheckDlgButton(dialog, IDC_GRAPH_HEADINGS, BST_CHECKED);
        // CheckDlgButton sends no notification, so the click is reported to the dialog by hand.
        SendMessageA(dialog, WM_COMMAND, IDC_GRAPH_HEADINGS, 0);
        press(dialog, IDOK);
    }};
    EXPECT_EQ(BGR_SaveAs(graph, "", 0, 0), 1);
    // No axis label was set, so the heading line is just its two tabs.
    EXPECT_EQ(readFile(folder / "chosen.txt"), "\t\t\r\ns\ta\t1\r\n");
}

}  // namespace

namespace {

TEST(GraphSave, AFailedSaveKeepsTheFileThatWasThere) {
    if (!underFileSizeLimit(64 << 10)) return;
    const Intl intl;
    const TempFolder folder;
    const std::string file = folder / "graph.txt";
    writeFile(file, "the old graph data\r\n");
    const Graph graph;
    // Each line takes at least 49 bytes, 43 of them for the series name, so 5000 lines need some
    // 245,000 bytes against a limit of 65,536.
    for (int point = 0; point < 5000; ++point)
        graph.add("A series with a long name, longer than most", std::to_string(point).c_str(), point);

    EXPECT_LT(BGR_SaveAs(graph, file.c_str(), 0, 1), 1);
    EXPECT_EQ(readFile(file), "the old graph data\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{folder.path()}, {}), 1);
}

}  // namespace
