// persistence.md's clipboard: rows copied with the clipboard writer and pasted with ZTM_IMPORT, driven as a host drives
// them; and building.md's test bed, whose clipboard is one for all its programs.
#include <gtest/gtest.h>
#include <windows.h>
#include <zentable/date_time.h>
#include <zentable/import.h>
#include <zentable/items.h>
#include <zentable/messages.h>
#include <zentable/save_as.h>
#include <zentable/storage.h>

#include <cstring>

#include "fixtures/program.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

std::string clipboardText() {
    if (!OpenClipboard(nullptr)) return "(not open)";
    const auto* text = static_cast<const char*>(GetClipboardData(CF_TEXT));
    std::string copied = text ? text : "(no text)";
    CloseClipboard();
    return copied;
}

// The writer puts CF_TEXT on the clipboard at End: tab-separated, CR LF, a date as the short date, a number in its
// general form, a null as an empty field. It takes no file name and the pool 0.
TEST(Clipboard, TheClipboardWriterPutsTabSeparatedTextAtItsEnd) {
    QxstgHeap* heap = qxstg_begin(0);
    OsSaveContext* copy = osSaveClipBegin(heap, 0, nullptr, 2, 3, OS_SAVE_HEADINGS);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(osSaveClipColumn(copy, "id", 0, OS_SAVE_NUMBER), 1);
    EXPECT_EQ(osSaveClipColumn(copy, "name", 0, OS_SAVE_TEXT), 1);
    EXPECT_EQ(osSaveClipColumn(copy, "due", 0, OS_SAVE_DATE), 1);
    ShDateTime due;
    shdtBuildTime(&due, 2027, 3, 1, 0, 0, 0, 0);
    const double first = 1234.5, second = 2;
    EXPECT_EQ(osSaveClipItem(copy, &first), 1);
    EXPECT_EQ(osSaveClipItem(copy, "Al"), 1);
    EXPECT_EQ(osSaveClipItem(copy, &due), 1);
    EXPECT_EQ(osSaveClipItem(copy, &second), 1);
    EXPECT_EQ(osSaveClipItem(copy, nullptr), 1);
    EXPECT_EQ(osSaveClipItem(copy, &due), 1);
    EXPECT_EQ(osSaveClipEnd(copy), 1);
    qxstg_end(heap);
    EXPECT_EQ(clipboardText(), "id\tname\tdue\r\n1234.5\tAl\t3/1/2027\r\n2\t\t3/1/2027\r\n");
}

// ZTM_IMPORT of kind 1 reads the clipboard's CF_TEXT, with no text in the request; the rows are new.
TEST(Clipboard, AnImportOfKindOneAddsTheClipboardsLinesAsNewRows) {
    Report report{
        "detail(height=20) table(column=(type=long name=id dbname=\"id\")"
        " column=(type=char(10) name=name dbname=\"name\") column=(type=date name=due dbname=\"due\"))",
        hidden};
    const std::string lines = "1\tAl\t3/1/2027\r\n2\tBo\t2027-03-07\r\n";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, lines.size() + 1);
    std::memcpy(GlobalLock(block), lines.c_str(), lines.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();

    ZtImportRequest request{};
    request.text = nullptr;
    request.kind = 1;
    request.firstRow = 1;
    EXPECT_EQ(report.send(ZTM_IMPORT, 0, &request), 2);
    EXPECT_EQ(report.column("name"), "Al Bo");
    EXPECT_EQ(report.column("due"), "3/1/2027 3/7/2027");
    EXPECT_EQ(report.status(2), ZT_STATUS_NEW_MODIFIED);
}

// Another program (this one, running only the clipboard writer's test) puts its text on the clipboard and ends; this
// program reads that text afterwards.
TEST(Clipboard, TheClipboardCarriesFromOneProgramToAnother) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    const ProgramRun writer = runProgram(
        "\"" + std::string{self} + "\" --gtest_filter=Clipboard.TheClipboardWriterPutsTabSeparatedTextAtItsEnd", ".");
    ASSERT_EQ(writer.exitCode, 0u) << writer.output;
    EXPECT_EQ(clipboardText(), "id\tname\tdue\r\n1234.5\tAl\t3/1/2027\r\n2\t\t3/1/2027\r\n");
}

}  // namespace
