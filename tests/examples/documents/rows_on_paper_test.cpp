// What the printing page says of rows on paper: a row that does not fit goes whole to the next page, printed rows
// follow the printer's fonts, and newspaper columns fill down, then across, each with the header and the footer.
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <set>

#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string arial = " font.face=\"Arial\" font.height=\"-10\"";

// R01 to R<count>, as the row's first column.
std::string names(int count) {
    std::string data;
    for (int row = 1; row <= count; ++row) {
        data += std::string(row > 1 ? ", " : "") + "\"R" + (row < 10 ? "0" : "") + std::to_string(row) + "\"";
    }
    return data;
}

}  // namespace

// Every row's note holds its own word w<row>, 12 to 44 times; the detail band and the note grow. No row's words are
// parted between two sheets: a row that does not fit goes whole to the next. The note wraps in the printer's font,
// which may take another number of lines than the window's, so a printed row may be taller than rowheight() says.
TEST(RowsOnPaper, AGrownRowIsNeverSplitAndFollowsThePrintersFonts) {
    std::string data;
    for (int row = 1; row <= 30; ++row) {
        std::string note;
        const std::string word = "w" + std::to_string(row);
        for (int line = 0; line < 3 + row % 9; ++line) note += word + " " + word + " " + word + " " + word + " ";
        data += std::string(row > 1 ? ", " : "") + "\"R" + (row < 10 ? "0" : "") + std::to_string(row) + "\", \"" +
                note + "\"";
    }
    const Report report{
        "zentable(units=1 print.paper.size=1) detail(height=20 height.autosize=yes)"
        " table(column=(type=char(9) name=name dbname=\"name\")"
        " column=(type=char(900) name=note dbname=\"note\")) data(" +
        data +
        ")"
        " column(band=detail id=1 x=\"2\" y=\"2\" width=\"40\" height=\"16\"" +
        arial +
        ")"
        " column(band=detail id=2 x=\"50\" y=\"2\" width=\"120\" height=\"16\" height.autosize=yes" +
        arial + ")"};
    const Printout paper{report};
    ASSERT_EQ(paper.result, 0);
    const std::vector<PrintedSheet> sheets = paper.placedWords();
    ASSERT_GT(sheets.size(), 2u);
    std::map<std::string, std::set<size_t>> sheetsOfWord;
    for (size_t sheet = 0; sheet < sheets.size(); ++sheet) {
        for (const PrintedWord& word : sheets[sheet].words) sheetsOfWord[word.text].insert(sheet);
    }
    for (int row = 1; row <= 30; ++row) {
        const std::string name = std::string("R") + (row < 10 ? "0" : "") + std::to_string(row);
        ASSERT_EQ(sheetsOfWord[name].size(), 1u) << name;
        EXPECT_EQ(sheetsOfWord["w" + std::to_string(row)], sheetsOfWord[name]) << name;
    }

    // The distance from a row's name to the next row's, in report units.
    const auto printed = [&](size_t sheet, const char* name, const char* next) {
        const PrintedWord* top = sheets[sheet].find(name);
        const PrintedWord* below = sheets[sheet].find(next);
        return top && below ? std::lround((below->top - top->top) * 96 / 72) : -1L;
    };
    // Sixteen words "w1" take three lines in the window and four on paper; 24 words "w12" take six in both.
    EXPECT_EQ(report.describe("evaluate('rowheight()', 1)"), "49");
    EXPECT_EQ(printed(0, "R01", "R02"), 64);
    EXPECT_EQ(report.describe("evaluate('rowheight()', 12)"), "94");
    EXPECT_EQ(printed(1, "R12", "R13"), 94);
}

// 90 names in two newspaper columns of 336 units: 46 rows down the first column under its header, the rest down the
// second, which starts 336 units (252 points) right of the first. The header's "Name" prints over each column, and the
// footer's page number too, unless it is hidesnaked.
TEST(RowsOnPaper, NewspaperColumnsFillDownThenAcrossEachWithTheHeaderAndFooter) {
    const auto report = [](const char* hidesnaked) {
        return Report{
            "zentable(units=1 print.paper.size=1 print.columns=2 print.columns.width=336)"
            " header(height=20) detail(height=20) footer(height=20)"
            " table(column=(type=char(9) name=name dbname=\"name\")) data(" +
            names(90) +
            ")"
            " text(band=header text=\"Name\" x=\"2\" y=\"2\" width=\"60\" height=\"16\"" +
            arial +
            ")"
            " compute(band=footer name=number expression=\"'Page ' + page()\" x=\"2\" y=\"2\" width=\"90\""
            " height=\"16\" hidesnaked=" +
            hidesnaked + arial +
            ")"
            " column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\"" +
            arial + ")"};
    };
    for (const char* hidesnaked : {"0", "1"}) {
        const Printout paper{report(hidesnaked)};
        ASSERT_EQ(paper.result, 0);
        const std::vector<PrintedSheet> sheets = paper.placedWords();
        ASSERT_EQ(sheets.size(), 1u);
        const PrintedSheet& sheet = sheets[0];
        std::vector<double> names, pages;
        for (const PrintedWord& word : sheet.words) {
            if (word.text == "Name") names.push_back(word.left);
            if (word.text == "Page") pages.push_back(word.left);
        }
        EXPECT_EQ(names.size(), 2u);
        EXPECT_EQ(pages.size(), std::string(hidesnaked) == "1" ? 1u : 2u) << hidesnaked;

        const PrintedWord* first = sheet.find("R01");
        const PrintedWord* last = sheet.find("R48");
        const PrintedWord* across = sheet.find("R49");
        ASSERT_TRUE(first && last && across);
        EXPECT_NEAR(last->left, first->left, 1);
        EXPECT_GT(last->top, first->top);
        EXPECT_NEAR(across->left - first->left, 252, 1);
        EXPECT_NEAR(across->top, first->top, 1);
    }
}
