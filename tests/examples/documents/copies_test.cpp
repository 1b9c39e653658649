// What persistence.md says of copying rows as an HTML table (ZTM_SAVEAS type 14's exact output, put on the clipboard
// as "HTML Format" by the page's function) and hosts.md of the heading line that a negated type writes.
#include <gtest/gtest.h>
#include <windows.h>
#include <zentable/messages.h>

#include <string>

#include "fixtures/files.h"
#include "fixtures/report.h"

using namespace fixtures;

extern "C" int copyRowsAsTable(HWND report, const char* scratch);

namespace {

// Headings whose texts are not the columns' names, and a column that no heading names.
const char* const customers =
    "zentable(units=1 processing=1) header(height=20) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\")"
    " column=(type=char(1) name=chk dbname=\"chk\")) data(1, \"Ann & Bob\", \"7\", 2, \"Cy\", \"4\")"
    "text(band=header name=id_t text=\"Number\" x=\"2\" y=\"2\" width=\"60\" height=\"16\")"
    "text(band=header name=name_t text=\"Customer\" x=\"70\" y=\"2\" width=\"100\" height=\"16\")"
    "column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\")"
    "column(band=detail id=2 x=\"70\" y=\"2\" width=\"100\" height=\"16\")"
    "column(band=detail id=3 x=\"180\" y=\"2\" width=\"20\" height=\"16\")";

TEST(Copies, TypeFourteenWritesABareTableWithTheHeadingTexts) {
    TempFolder folder;
    Report report{customers, hidden};
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_HTML, (folder / "rows.htm").c_str()), 2);
    // No closing tag of a cell or a row, and an empty heading over the column that the header band does not name.
    EXPECT_EQ(readFile(folder / "rows.htm"),
              "<table border>\r\n"
              "<tr><th align=left>Number<th align=left>Customer<th>\r\n"
              "<tr><td align=left>1<td align=left>Ann &amp; Bob<td align=left>7\r\n"
              "<tr><td align=left>2<td align=left>Cy<td align=left>4\r\n"
              "</table>");

    // A letter beyond ASCII is written as the ANSI code page's byte, which "HTML Format" does not take.
    ASSERT_EQ(report.set(2, "name", "J\xFCrgen"), 0);
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_HTML, (folder / "ansi.htm").c_str()), 2);
    EXPECT_NE(readFile(folder / "ansi.htm").find("<td align=left>J\xFCrgen<td"), std::string::npos);
}

TEST(Copies, ANegatedTextTypeHeadsItsLinesWithTheColumnsNames) {
    TempFolder folder;
    Report report{customers, hidden};
    const std::string rows = "1\tAnn & Bob\t7\r\n2\tCy\t4\r\n";
    const struct {
        int type;
        std::string written;
    } cases[] = {{ZT_SAVEAS_TEXT, rows},
                 {-ZT_SAVEAS_TEXT, "id\tname\tchk\r\n" + rows},
                 {-ZT_SAVEAS_TEXT_NO_DIALOG, "id\tname\tchk\r\n" + rows}};
    for (const auto& [type, written] : cases) {
        SCOPED_TRACE(type);
        const std::string path = folder / ("rows" + std::to_string(-type) + ".txt");
        EXPECT_EQ(report.send(ZTM_SAVEAS, type, path.c_str()), 2);
        EXPECT_EQ(readFile(path), written);
    }
}

}  // namespace

namespace {

std::string clipboardHtml() {
    if (!OpenClipboard(nullptr)) return "(not open)";
    const HANDLE block = GetClipboardData(RegisterClipboardFormatA("HTML Format"));
    const char* text = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    std::string copied = text ? text : "(no HTML)";
    if (text) GlobalUnlock(block);
    CloseClipboard();
    return copied;
}

int offset(const std::string& html, const std::string& name) {
    const size_t at = html.find(name + ":");
    return at == std::string::npos ? -1 : std::stoi(html.substr(at + name.size() + 1, 10));
}

// The page's function: the header's offsets lead to the HTML and to the table that the save wrote, whole.
TEST(Copies, ThePagesFunctionPutsTheTableOnTheClipboardAsHtmlFormat) {
    TempFolder folder;
    Report report{customers};
    ASSERT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_HTML, (folder / "saved.htm").c_str()), 2);
    const std::string table = readFile(folder / "saved.htm");
    ASSERT_EQ(copyRowsAsTable(report, (folder / "copy.htm").c_str()), 1);
    EXPECT_FALSE(fileExists(folder / "copy.htm"));
    const std::string html = clipboardHtml();
    ASSERT_EQ(html.rfind("Version:0.9\r\n", 0), 0u) << html;
    const int start = offset(html, "StartFragment"), end = offset(html, "EndFragment");
    ASSERT_GT(start, 0);
    EXPECT_EQ(html.substr(start, end - start), table);
    EXPECT_EQ(html.substr(offset(html, "StartHTML"), 12), "<html><body>");
    EXPECT_EQ(offset(html, "EndHTML"), static_cast<int>(html.size()));
}

}  // namespace
