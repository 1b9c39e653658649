// What the building page says of the test bed: the clipboard is one for all the programs that run on it.
#include <gtest/gtest.h>
#include <windows.h>

#include "fixtures/program.h"

using namespace fixtures;

namespace {

std::string clipboardText() {
    if (!OpenClipboard(nullptr)) return "(not open)";
    const auto* text = static_cast<const char*>(GetClipboardData(CF_TEXT));
    std::string copied = text ? text : "(no text)";
    CloseClipboard();
    return copied;
}

}  // namespace

// Another program (this one, running only the clipboard writer's test) puts its text on the clipboard and ends; this
// program reads that text afterwards.
TEST(TestBed, TheClipboardCarriesFromOneProgramToAnother) {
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
