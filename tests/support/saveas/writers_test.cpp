/*
 * Writes small tables in each save format through its begin, column, item and end functions, then
 * checks the bytes or lets another program read the file back. The fixture holds the locale, heap,
 * folder and sample cells that the tests share, and `save` drives one whole table through a family
 * of functions. `path` remembers the last file, and the readers work on that. The later tests make
 * saves fail and check that the end function answers 0, that an old file keeps its bytes and that
 * the folder gains no other file.
 */
#include <gmock/gmock.h>
#include <zentable/decimal.h>
#include <zentable/save_as.h>

#include <cfloat>
#include <charconv>
#include <filesystem>
#include <limits>

#include "fixtures/files.h"
#include "fixtures/heap.h"
#include "fixtures/intl.h"
#include "families.h"
#include "support/locale/date_time.h"
#include "support/os/owners.h"

using namespace fixtures;
using namespace std::literals;

namespace {

struct Column {
    const char* name;
    int width;
    int type;
};

class Writers : public testing::Test {
protected:
    // Members are initialized before this body runs, so the zeroed `price` gets its value here.
    Writers() { ConvAsciiToDecimal(&price, "19.75"); }

    // Runs a complete save and returns the file's bytes. The cells come row by row, so `columns`
    // must not be empty and the number of cells should be a multiple of its size: 6 cells in 2
    // columns make 3 rows. A null cell stands for a missing value.
    std::string save(const Family& family, const char* file, const std::vector<Column>& columns,
                     const std::vector<const void*>& cells, uint32_t flags = OS_SAVE_HEADINGS) {
        path = folder / file;
        const auto count = static_cast<int32_t>(columns.size());
        OsSaveContext* writer =
            family.begin(heap, 0, path.c_str(), static_cast<int32_t>(cells.size()) / count, count, flags);
        for (const Column& column : columns)
            EXPECT_EQ(family.column(writer, column.name, column.width, column.type), 1);
        for (const void* cell : cells) EXPECT_EQ(family.item(writer, cell), 1);
        EXPECT_EQ(family.end(writer), 1);
        // The writer lives on this heap, so the end function has to give back all that the save
        // allocated.
        EXPECT_EQ(heap.live(), 0u);
        return readFile(path);
    }

    // Two rows of four cells. The second has only a name, which shows how each format writes a
    // missing number, decimal and date.
    std::string saveSample(const Family& family, const char* file) {
        return save(family, file,
                    {{"name", 8, OS_SAVE_TEXT},
                     {"n", 0, OS_SAVE_NUMBER},
                     {"price", 2, OS_SAVE_DECIMAL},
                     {"at", 0, OS_SAVE_DATE_TIME}},
                    {"O'a, b", &number, &price, &moment, "x", nullptr, nullptr, nullptr});
    }

    // The file as a spreadsheet program understands it, with bars between the cells.
    std::string asSpreadsheet() const {
        return shell("ssconvert -T Gnumeric_stf:stf_assistant -O 'separator=| quoting-mode=never eol=unix' " +
                     unixPath(path) + " fd://1 2>/dev/null");
    }

    // The same for the rows that a Python module reads from `path`.
    std::string python(const std::string& module, const std::string& rows) const {
        // Both arguments are pasted into a script that the shell sees between double quotes, so
        // they may hold single quotes only.
        return shell("/usr/bin/python3 -c \"import " + module + "\npath = '" + unixPath(path) + "'\nfor row in " +
                     rows + ": print(*row, sep='|')\"");
    }

    // Fixes the separators and the date order that the expected texts rely on, whatever the
    // machine's own settings are.
    const Intl locale{{"sShortDate", "yyyy-MM-dd"}, {"sTime", ":"}, {"sDecimal", "."}};
    const Heap heap;
    const TempFolder folder;
    std::string path;
    const double number = -1.5;
    SHDEC price{};
    const ShDateTime moment = support::makeDateTime(1996, 6, 4, 9, 30, 5, 500'000);
    // The 500'000 at the end of `moment` appears as the last 5, without its trailing zeros.
    const std::string momentText = "1996-06-04 09:30:05:5";
};

}  // namespace

TEST_F(Writers, DelimitedTextQuotesWhatWouldBreakAField) {
    const std::vector<Column> columns{{"a,b", 0, OS_SAVE_TEXT}, {"c", 0, OS_SAVE_TEXT}};
    // A field is quoted when it starts with a quote or holds a line break or the format's own
    // separator. A quote further in, as in the second cell, needs nothing, and null and "" both
    // give an empty field.
    const std::vector<const void*> cells{"\"q\" x", "in\"side", "two\nlines", "tab\t", nullptr, ""};
    const std::string tabs = "a,b\tc\r\n\"\"\"q\"\" x\"\tin\"side\r\n\"two\nlines\"\t\"tab\t\"\r\n\t\r\n";
    // The tab forces quotes here and the comma in the heading does not; in the CSV file it is the
    // other way round.
    EXPECT_EQ(save(FAMILY(Text), "t.txt", columns, cells), tabs);
    EXPECT_EQ(save(FAMILY(Csv), "t.csv", columns, cells),
              "\"a,b\",c\r\n\"\"\"q\"\" x\",in\"side\r\n\"two\nlines\",tab\t\r\n,\r\n");

    // This family puts its result on the clipboard, so the file name plays no part in the checks
    // below.
    save(FAMILY(Clip), "unused", columns, cells);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The clipboard owns the handle, so the text must be read before CloseClipboard.
    EXPECT_EQ(support::Locked{GetClipboardData(CF_TEXT)}.get(), tabs);
    CloseClipboard();
    // With no rows and no headings there is no text, and what the save before left on the
    // clipboard must be gone too.
    save(FAMILY(Clip), "unused", columns, {}, 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(Writers, ASpreadsheetProgramReadsWhatIsWrittenForIt) {
    const std::string row = "O'a, b|-1.5|19.75|" + momentText + "\n", headings = "name|n|price|at\n";
    // The formats differ in what a missing value becomes: Wk leaves the cell empty, while Sylk and
    // Dif write 0 for numbers and nothing for a date. Dif also leaves out the headings although
    // the flag asks for them.
    const std::tuple<Family, const char*, std::string> cases[] = {
        {FAMILY(Wk), "t.wk1", headings + row + "x|||\n"},
        {FAMILY(Sylk), "t.slk", headings + row + "x|0|0|\n"},
        {FAMILY(Dif), "t.dif", row + "x|0|0|\n"},
    };
    for (const auto& [family, file, cells] : cases) {
        saveSample(family, file);
        EXPECT_EQ(asSpreadsheet(), cells) << file;
    }
    saveSample(FAMILY(Csv), "t.csv");
    EXPECT_EQ(python("csv", "csv.reader(open(path))"), headings + row + "x|||\n");
    saveSample(FAMILY(Excel), "t.xls");
    EXPECT_EQ(python("xlrd",
                     "([c.value for c in r] for r in xlrd.open_workbook(path, "
                     "encoding_override='cp1252').sheet_by_index(0).get_rows())"),
              headings + row + "x|||\n");
}

// Every finite double is written so that a reader gets the same double back, and where the usual digits already do
// that they are what is written.
TEST_F(Writers, EveryNumberReadsBackAsItself) {
    // A null text means that only the round trip is checked, not the digits.
    const std::pair<double, const char*> numbers[] = {
        {DBL_MAX, "1.7976931348623157E+308"},
        {-DBL_MAX, "-1.7976931348623157E+308"},
        {DBL_MIN, nullptr},
        {std::numeric_limits<double>::denorm_min(), nullptr},
        {0.1 + 0.2, nullptr},
        {12345678901234567890.0, nullptr},
        {1.0 / 3, nullptr},
        {0.1, "0.1"},
        {-1.5, "-1.5"},
        {1e100, "1.0E+100"},
        {1e-5, "0.00001"},
        {123456789.123456, "123456789.123456"},
    };
    std::vector<const void*> cells;
    std::string exact;
    for (const auto& [number, text] : numbers) {
        // The binding refers to the array element itself, so the pointer stays valid for both
        // saves; a copy would be gone after each turn.
        cells.push_back(&number);
        char hex[32];
        // Hexadecimal digits give the double exactly, so the comparison in Python does not depend
        // on a second decimal conversion.
        exact += std::string{hex, std::to_chars(hex, std::end(hex), number, std::chars_format::hex).ptr} + ' ';
    }
    for (const auto& [family, file] : {std::pair{FAMILY(Text), "n.txt"}, {FAMILY(Csv), "n.csv"}}) {
        const std::string written = save(family, file, {{"n", 0, OS_SAVE_NUMBER}}, cells, 0);
        // Python prints True for each equal pair and the text as written for any other, so a
        // mismatch shows itself in the output.
        EXPECT_EQ(python("sys", "[[float(t) == float.fromhex(h) or t for t, h in zip(open(path).read().split(), '" +
                                    exact + "'.split())]]"),
                  "True|True|True|True|True|True|True|True|True|True|True|True\n")
            << written;
        std::vector<std::string> lines;
        // Each line ends in "\r\n", so the step after the last one lands on written.size() and
        // ends the loop.
        for (size_t at = 0; at < written.size(); at = written.find('\n', at) + 1)
            lines.push_back(written.substr(at, written.find('\r', at) - at));
        // The loop below indexes `numbers` by line, so the counts must agree before it runs.
        ASSERT_EQ(lines.size(), std::size(numbers)) << written;
        for (size_t at = 0; at < lines.size(); ++at) {
            if (numbers[at].second) {
                EXPECT_EQ(lines[at], numbers[at].second) << file;
            }
        }
    }
}

TEST_F(Writers, DbaseTablesHaveFixedFields) {
    saveSample(FAMILY(Dbase3), "t.dbf");
    // The date field has no room for the time of day, and missing numbers read as 0.0 where a
    // missing date reads as None.
    EXPECT_EQ(python("dbfread", "(r.values() for r in dbfread.DBF(path))"),
              "O'a, b|-1.5|19.75|1996-06-04\nx|0.0|0.0|None\n");

    // No reader of the older format is at hand.
    const std::string older = saveSample(FAMILY(Dbase2), "t.db2");
    // The version, two records, a record length of 0x33 = 51 and the first field's 16 bytes. The
    // length is 1 for the deletion mark + 8 + 16 + 16 + 10. Bytes 3 to 5 hold the date of the save
    // and are skipped. The s suffix keeps the zero bytes in the literal.
    EXPECT_EQ(older.substr(0, 3) + older.substr(6, 18), "\2\2\0\x33\0NAME\0\0\0\0\0\0\0C\x08\0\0\0"s);
    // The end mark follows the 8 header bytes and four field descriptions of 16 bytes.
    EXPECT_EQ(older[8 + 4 * 16], '\x0D');
    // The header always has room for 32 fields, so the records start at 8 + 32 * 16 + 1 = 521.
    EXPECT_EQ(older.substr(521),
              " O'a, b              -1.5           19.751996/06/04"
              " x                      0             0.0          \x1A");
    // One column more than the 32 that the header can describe.
    EXPECT_EQ(osSaveDbase2Begin(heap, 0, path.c_str(), 1, 33, 0), nullptr);
}

TEST_F(Writers, AScriptRunsInADatabaseWhateverTheLocale) {
    // With a decimal comma set, SQL must still get 19.75, while the CSV file follows the locale
    // and has to quote "-1,5" because of its comma.
    const Intl german{{"sDecimal", ","}};
    // The table is named after the file name up to its first dot. The quote in the name is
    // doubled, and the date cell arrives with its quotes and goes out unchanged.
    EXPECT_EQ(save(FAMILY(Sql), "sales.1996.sql",
                   {{"name", 8, OS_SAVE_TEXT}, {"price", 2, OS_SAVE_DECIMAL}, {"d", 0, OS_SAVE_DATE}},
                   {"O'a", &price, "'1996-06-04'", nullptr, nullptr, nullptr}),
              "CREATE TABLE sales (\r\n\tname char(8),\r\n\tprice decimal(16, 2),\r\n\td date);\r\n"
              "INSERT INTO sales VALUES (\r\n\t'O''a',\r\n\t19.75,\r\n\t'1996-06-04');\r\n"
              "INSERT INTO sales VALUES (\r\n\tNULL,\r\n\tNULL,\r\n\tNULL);\r\n");
    EXPECT_EQ(shell("sqlite3 :memory: '.read " + unixPath(path) + "' 'select * from sales'"),
              "O'a|19.75|1996-06-04\n||\n");
    EXPECT_EQ(save(FAMILY(Csv), "t.csv", {{"n", 0, OS_SAVE_NUMBER}}, {&number}, 0), "\"-1,5\"\r\n");
}

TEST_F(Writers, ANarrowFieldLosesOnlyFractionDigitsAndRoundsThem) {
    const double third = 1000.0 / 3, huge = -1.234567890123e100, wide = 123456789.123456;
    const std::vector<Column> columns{{"n", 0, OS_SAVE_NUMBER}};
    const std::string table = save(FAMILY(Dbase3), "t.dbf", columns, {&third, &huge, &wide});
    // Skips 32 header bytes, one field description of 32 and the end mark. Each record is 17
    // bytes: the deletion mark and a field of 16, in which the number takes 15 at most. So
    // 123456789.123456 is rounded to 123456789.12346, and `huge` gives up digits but keeps its
    // exponent.
    EXPECT_EQ(table.substr(65), "  333.33333333333  -1.2345679E+100  123456789.12346\x1A");
    EXPECT_EQ(table[32 + 17], 7) << "the fraction digits that the field declares";
    EXPECT_THAT(save(FAMILY(Dbase2), "t.db2", columns, {&wide}), testing::EndsWith(" 123456789.12346\x1A"));
    const std::string dif = save(FAMILY(Dif), "t.dif", columns, {&huge, &wide});
    // The exponent form goes out with all its digits here, though it is longer than the 16
    // characters of a dBase field.
    EXPECT_THAT(dif, testing::HasSubstr("0,-1.234567890123E+100\r\nV"));
    EXPECT_THAT(dif, testing::HasSubstr("0,123456789.12346\r\nV"));
}

TEST_F(Writers, FailuresAreReported) {
    EXPECT_EQ(osSaveCsvBegin(heap, 0, (folder / "missing\\t.csv").c_str(), 0, 1, 0), nullptr);

    // A worksheet's rows are numbered up to 65535, whatever count the host gave.
    OsSaveContext* sheet = osSaveWkBegin(heap, 0, (folder / "t.wk1").c_str(), 10, 1, OS_SAVE_HEADINGS);
    osSaveWkColumn(sheet, "n", 0, OS_SAVE_NUMBER);
    int written = 0;
    while (written < 70000 && osSaveWkItem(sheet, &number)) ++written;
    // The headings take row 0, which leaves rows 1 to 65535 for the numbers.
    EXPECT_EQ(written, 65535);
    EXPECT_EQ(osSaveWkEnd(sheet), 0);

    // Z: is the Unix root under Wine, and /dev/full can be opened but fails each write for lack of
    // space. The failure may therefore surface only when the buffer is written out, so the answer
    // that counts is that of the end function.
    OsSaveContext* full = osSaveTextBegin(heap, 0, "Z:\\dev\\full", 1, 1, 0);
    ASSERT_NE(full, nullptr);
    osSaveTextColumn(full, "n", 0, OS_SAVE_NUMBER);
    osSaveTextItem(full, &number);
    EXPECT_EQ(osSaveTextEnd(full), 0);
}

// The disk fills part way through: every family answers the failure, and the file that was there stays as it was.
TEST_F(Writers, AFailedSaveKeepsTheFileThatWasThere) {
    if (!underFileSizeLimit(64 << 10)) return;
    const std::string old = "the user's old file\r\n";
    // Clip is left out because it writes no file.
    const std::vector<Family> families = {FAMILY(Text), FAMILY(Csv),  FAMILY(Sql),   FAMILY(Dbase2), FAMILY(Dbase3),
                                          FAMILY(Dif),  FAMILY(Sylk), FAMILY(Excel), FAMILY(Wk)};
    for (size_t i = 0; i < families.size(); ++i) {
        const Family& family = families[i];
        SCOPED_TRACE(i);
        path = folder / "kept.out";
        writeFile(path, old);
        OsSaveContext* writer = family.begin(heap, 0, path.c_str(), 16000, 2, OS_SAVE_HEADINGS);
        ASSERT_NE(writer, nullptr);
        // A family may refuse an item as soon as a write fails or take them all and fail at the
        // end. Either way the end function must be called, and must answer 0.
        bool accepted =
            family.column(writer, "name", 40, OS_SAVE_TEXT) && family.column(writer, "n", 8, OS_SAVE_NUMBER);
        // 16000 names of 39 letters are 624,000 bytes, far more than the limit of 65,536.
        for (int row = 0; accepted && row < 16000; ++row)
            accepted = family.item(writer, "a name of forty letters, or near enough") && family.item(writer, &number);
        EXPECT_EQ(family.end(writer), 0);
        EXPECT_EQ(readFile(path), old);
        // The only entry is kept.out; a temporary file left behind would make it two.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator{folder.path()}, {}), 1);
    }
    EXPECT_EQ(heap.live(), 0u);
}

// A dBase record is 4000 bytes at most: a table without its last field cannot be read, so the save fails whole.
TEST_F(Writers, AColumnTheFormatCannotHoldFailsTheSave) {
    const std::string old = "the user's old file\r\n";
    path = folder / "wide.dbf";
    writeFile(path, old);
    OsSaveContext* writer = osSaveDbase3Begin(heap, 0, path.c_str(), 1, 16, 0);
    ASSERT_NE(writer, nullptr);
    // Fifteen fields and the deletion mark take 15 * 255 + 1 = 3826 bytes; a sixteenth would bring
    // the record to 4081.
    for (int c = 0; c < 15; ++c) EXPECT_EQ(osSaveDbase3Column(writer, "c", 255, OS_SAVE_TEXT), 1);
    EXPECT_EQ(osSaveDbase3Column(writer, "last", 255, OS_SAVE_TEXT), 0);
    // The refused column is remembered: the host may go on sending items, and the end function
    // still reports the failure.
    for (int c = 0; c < 16; ++c) osSaveDbase3Item(writer, "x");
    EXPECT_EQ(osSaveDbase3End(writer), 0);
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{folder.path()}, {}), 1);
    EXPECT_EQ(heap.live(), 0u);
}

TEST_F(Writers, ASaveReplacesTheFileThatWasThere) {
    path = folder / "replaced.txt";
    // The old file is much longer than the new one, so any of its bytes left at the end would
    // show.
    writeFile(path, std::string(100'000, 'x'));
    OsSaveContext* writer = osSaveTextBegin(heap, 0, path.c_str(), 1, 1, 0);
    osSaveTextColumn(writer, "n", 8, OS_SAVE_NUMBER);
    osSaveTextItem(writer, &number);
    EXPECT_EQ(osSaveTextEnd(writer), 1);
    EXPECT_EQ(readFile(path), "-1.5\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{folder.path()}, {}), 1);
}

// A file that may not be replaced: the save answers its failure, the file keeps its bytes, and nothing is left.
TEST_F(Writers, AFileThatMayNotBeReplacedIsKept) {
    const std::string old = "the user's old file\r\n";
    // Uses `path` as it is at the time of the call. Any of the four steps may be the one that
    // refuses.
    const auto saveOver = [&] {
        OsSaveContext* writer = osSaveTextBegin(heap, 0, path.c_str(), 1, 1, 0);
        return writer && osSaveTextColumn(writer, "n", 8, OS_SAVE_NUMBER) && osSaveTextItem(writer, &number) &&
               osSaveTextEnd(writer) == 1;
    };
    path = folder / "read-only.txt";
    writeFile(path, old);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(saveOver()) << "read-only";
    EXPECT_EQ(readFile(path), old);
    // Windows does not delete a read-only file, so the attribute must go before the folder can be
    // cleared.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{folder.path()}, {}), 1);

    path = folder / "held.txt";
    writeFile(path, old);
    {
        // The handle shares reading only, so nobody can replace the file until the scope closes
        // it.
        const support::KernelHandle held{
            CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};
        ASSERT_TRUE(held);
        EXPECT_FALSE(saveOver()) << "held open";
    }
    EXPECT_EQ(readFile(path), old);
    // read-only.txt from the first half and held.txt.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{folder.path()}, {}), 2);
    EXPECT_EQ(heap.live(), 0u);
}
