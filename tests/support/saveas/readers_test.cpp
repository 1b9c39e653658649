// Other people's spreadsheet and table programs open what the writers wrote, and find every value in its cell.
#include <gmock/gmock.h>
#include <zentable/save_as.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <variant>

#include "fixtures/files.h"
#include "fixtures/heap.h"
#include "fixtures/intl.h"
#include "families.h"
#include "support/locale/date_time.h"

using namespace fixtures;
using support::makeDate;
using support::makeDateTime;

namespace {

using Value = std::variant<std::monostate, std::string, double, ShDateTime>;

struct Row {
    Value name, amount, at, day;
};

const std::string longText = std::string(150, 'x') + std::string(150, 'y');

// Every awkward thing that a report's rows may hold.
const Row awkward[] = {
    {"a, b", -2147483647.0, makeDateTime(1600, 1, 1, 0, 0, 0), makeDate(1600, 1, 1)},
    {"say \"hi\"", 12345678901234567890.0, makeDateTime(9999, 12, 31, 23, 59, 59, 500'000), makeDate(9999, 12, 31)},
    {"tab\there", 1e-7, makeDateTime(1996, 6, 4, 9, 30, 5, 250'000), {}},
    {"two\nlines", 123456789.123456, {}, makeDate(2000, 2, 29)},
    {"M\xFCller", 0.5, makeDateTime(2024, 2, 29, 12, 0, 0), makeDate(1999, 12, 31)},
    {"<b>&", 0.1, {}, {}},
    {"caf\xE9; na\xEFve", {}, {}, {}},
    {longText, -1.5, {}, {}},
    {{}, 2.0, {}, {}},
};

// How a reader shows a date: as the text that was written, or as the date of a table's date field.
enum class Dates { Text, Iso, Serial, American };

// What a reader is expected to find where a value was written.
struct Expect {
    size_t longestText;
    bool nullNumberIsZero = false;
    Dates dates = Dates::Text;
    // Readers print 15 digits.
    double precision = 1e-14;
    // The cells, by row and column, that the format or its reader cannot hold: the format reference lists them.
    std::function<bool(size_t, size_t)> unheld = [](size_t, size_t) { return false; };
};

enum Columns { nameColumn, amountColumn, atColumn, dayColumn };

// The rows of `awkward` that hold what a text file writes as it stands, and what has no code page.
constexpr size_t quotes = 1, tab = 2, lineBreak = 3, umlaut = 4, accents = 6;

std::string dateText(const ShDateTime& value, Dates form) {
    const int year = value.year + SH_YEAR_BASE, month = value.month + 1;
    char text[64];
    if (form == Dates::Serial) {
        using namespace std::chrono;
        const auto day =
            year_month_day{std::chrono::year{year}, std::chrono::month(month), std::chrono::day{value.day}};
        // Spreadsheets count a 29 February 1900 that never was.
        const bool beforeLeapDay = sys_days{day} < sys_days{1900y / March / 1};
        return std::to_string((sys_days{day} - sys_days{1899y / December / 30}).count() - beforeLeapDay);
    }
    if (form == Dates::American) {
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", month, value.day, year);
        return text;
    }
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, value.day);
    std::string result = text;
    if (form != Dates::Text || value.hour == SH_NO_TIME) return result;
    std::snprintf(text, sizeof text, " %02d:%02d:%02d", value.hour, value.minute, value.second);
    result += text;
    // The fraction of a second is a fourth field of the time.
    if (value.microseconds != 0) {
        std::snprintf(text, sizeof text, ":%06u", value.microseconds);
        std::string fraction = text;
        result += fraction.substr(0, fraction.find_last_not_of('0') + 1);
    }
    return result;
}

// The reader's text of one cell, checked against the value written there.
void expectCell(const std::string& read, const Value& written, const Expect& expect, const std::string& where) {
    if (const auto* text = std::get_if<std::string>(&written)) {
        EXPECT_EQ(read, text->substr(0, expect.longestText)) << where;
    } else if (const auto* number = std::get_if<double>(&written)) {
        char* end = nullptr;
        const double value = std::strtod(read.c_str(), &end);
        EXPECT_TRUE(!read.empty() && *end == '\0') << where << ": " << read;
        EXPECT_LE(std::abs(value - *number), std::abs(*number) * expect.precision) << where << ": " << read;
    } else if (const auto* date = std::get_if<ShDateTime>(&written)) {
        EXPECT_EQ(read, dateText(*date, expect.dates)) << where;
    } else if (expect.nullNumberIsZero && where.ends_with("amount")) {
        EXPECT_EQ(std::strtod(read.c_str(), nullptr), 0) << where << ": " << read;
    } else {
        // A blank date field may be read as its blanks.
        EXPECT_EQ(read.find_first_not_of(' '), std::string::npos) << where << ": " << read;
    }
}

// Splits what the reader script printed: a line per row, "|" between cells, and "\" escaping both.
std::vector<std::vector<std::string>> cellsOf(const std::string& printed) {
    std::vector<std::vector<std::string>> rows{{{}}};
    for (size_t at = 0; at < printed.size(); ++at) {
        const char c = printed[at];
        if (c == '\\' && at + 1 < printed.size()) {
            const char next = printed[++at];
            rows.back().back() += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
        } else if (c == '|') {
            rows.back().emplace_back();
        } else if (c == '\n') {
            rows.push_back({{}});
        } else {
            rows.back().back() += c;
        }
    }
    if (rows.back() == std::vector<std::string>{{}}) rows.pop_back();
    return rows;
}

class Readers : public testing::Test {
protected:
    void save(const Family& family, const std::string& file, uint32_t flags) {
        path = folder / file;
        OsSaveContext* writer = family.begin(heap, 0, path.c_str(), std::size(awkward), 4, flags);
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(family.column(writer, "name", 300, OS_SAVE_TEXT), 1);
        EXPECT_EQ(family.column(writer, "amount", 8, OS_SAVE_NUMBER), 1);
        EXPECT_EQ(family.column(writer, "at", 12, OS_SAVE_DATE_TIME), 1);
        EXPECT_EQ(family.column(writer, "day", 12, OS_SAVE_DATE), 1);
        for (const Row& row : awkward) {
            for (const Value* value : {&row.name, &row.amount, &row.at, &row.day}) {
                const void* cell = std::visit(
                    [](const auto& held) -> const void* {
                        using Held = std::decay_t<decltype(held)>;
                        if constexpr (std::is_same_v<Held, std::monostate>)
                            return nullptr;
                        else if constexpr (std::is_same_v<Held, std::string>)
                            return held.c_str();
                        else
                            return &held;
                    },
                    *value);
                EXPECT_EQ(family.item(writer, cell), 1);
            }
        }
        EXPECT_EQ(family.end(writer), 1);
    }

    // Runs a Python script on the rows that `rows` makes of the file at `path`; texts come back in the ANSI code
    // page, as the writers took them.
    std::vector<std::vector<std::string>> python(const std::string& module, const std::string& rows,
                                                 const std::string& file) const {
        const std::string script = "import sys, " + module +
                                   "\n"
                                   "sys.stdout.reconfigure(encoding='cp" +
                                   std::to_string(GetACP()) +
                                   "', errors='backslashreplace')\n"
                                   "path = sys.argv[1]\n"
                                   "def show(v):\n"
                                   "    if v is None: return ''\n"
                                   "    if isinstance(v, float): return repr(v)\n"
                                   "    if hasattr(v, 'isoformat'): return v.isoformat()\n"
                                   "    v = str(v).replace('\\\\', '\\\\\\\\').replace('|', '\\\\|')\n"
                                   "    return v.replace('\\n', '\\\\n').replace('\\r', '\\\\r')\n"
                                   "for row in " +
                                   rows + ": sys.stdout.write('|'.join(show(v) for v in row) + '\\n')\n";
        writeFile(folder / "read.py", script);
        return cellsOf(shell("/usr/bin/python3 " + unixPath(folder / "read.py") + " '" + unixPath(file) + "'"));
    }

    std::vector<std::vector<std::string>> csv(const std::string& file) const {
        return python("csv", "csv.reader(open(path, encoding='utf-8', newline=''))", file);
    }

    // Gnumeric's reading, as a CSV file of raw values.
    std::vector<std::vector<std::string>> gnumeric() const {
        return csv(gnumericWrites("gnumeric.csv", "-T Gnumeric_stf:stf_assistant -O 'separator=, format=raw'"));
    }

    // The file that Gnumeric writes of what it read, in the format that the name or the options choose.
    std::string gnumericWrites(const std::string& file, const std::string& options = "") const {
        const std::string out = folder / file;
        shell("ssconvert " + options + " '" + unixPath(path) + "' '" + unixPath(out) + "' 2>&1");
        return out;
    }

    // LibreOffice Calc's reading, as a CSV file of raw values or of what its cells show. `filter` says how to read
    // the file, where Calc would ask the user.
    std::vector<std::vector<std::string>> libreOffice(bool asShown = false, const std::string& filter = "") const {
        const std::string options = std::string{"44,34,76,1,,0,false,true,"} + (asShown ? "true" : "false") + ",false";
        return csv(calcWrites("csv", "csv:Text - txt - csv (StarCalc):" + options, filter));
    }

    // The file of the given extension that Calc writes of what it read, through the output filter `as`.
    std::string calcWrites(const std::string& extension, const std::string& as, const std::string& filter = "") const {
        // A file that names no code page is read in the system's, which is the ANSI one under Windows. A Calc that
        // hangs is stopped, and the test fails on the missing output in place of waiting.
        shell("LC_ALL=C timeout -k 10 120 soffice --headless --norestore '-env:UserInstallation=file://" +
              unixPath(folder / "profile") + "' " + (filter.empty() ? "" : "'--infilter=" + filter + "' ") +
              "--convert-to '" + as + "' --outdir '" + unixPath(folder / "calc") + "' '" + unixPath(path) + "' 2>&1");
        const std::string name = path.substr(path.find_last_of('\\') + 1);
        return folder / "calc" + "\\" + name.substr(0, name.find('.')) + "." + extension;
    }

    // What a reader took each cell for, "number" or "text" (or nothing for an empty cell), from the value types of
    // the OpenDocument sheet that it wrote.
    std::vector<std::vector<std::string>> kindsIn(const std::string& sheet) const {
        writeFile(folder / "kinds.py",
                  "import sys, zipfile, xml.etree.ElementTree as tree\n"
                  "table = '{urn:oasis:names:tc:opendocument:xmlns:table:1.0}'\n"
                  "office = '{urn:oasis:names:tc:opendocument:xmlns:office:1.0}'\n"
                  "kinds = {'float': 'number', 'string': 'text', None: ''}\n"
                  "for row in tree.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml')).iter(table + "
                  "'table-row'):\n"
                  "    cells = []\n"
                  "    for cell in row.iter(table + 'table-cell'):\n"
                  "        repeated = min(int(cell.get(table + 'number-columns-repeated', '1')), 16)\n"
                  "        kind = cell.get(office + 'value-type')\n"
                  "        cells += [kinds.get(kind, kind)] * repeated\n"
                  "    while cells and not cells[-1]: cells.pop()\n"
                  "    if cells: print('|'.join(cells))\n");
        return cellsOf(shell("/usr/bin/python3 " + unixPath(folder / "kinds.py") + " '" + unixPath(sheet) + "'"));
    }

    // Every cell of `awkward` is of the kind that was written: a number, or a text for a text, a date or a time.
    void expectKinds(const std::vector<std::vector<std::string>>& rows, const std::string& reader) const {
        ASSERT_EQ(rows.size(), std::size(awkward) + 1) << reader << ": " << testing::PrintToString(rows);
        EXPECT_EQ(rows[0], std::vector<std::string>(4, "text")) << reader << " headings";
        for (size_t at = 0; at < std::size(awkward); ++at) {
            const Row& row = awkward[at];
            std::vector<std::string> expected;
            for (const Value* value : {&row.name, &row.amount, &row.at, &row.day}) {
                expected.push_back(std::holds_alternative<double>(*value)           ? "number"
                                   : std::holds_alternative<std::monostate>(*value) ? ""
                                                                                    : "text");
            }
            // A reader may leave out the empty cells that end a row.
            std::vector<std::string> read = rows[at + 1];
            for (auto* kinds : {&read, &expected}) {
                while (!kinds->empty() && kinds->back().empty()) kinds->pop_back();
            }
            EXPECT_EQ(read, expected) << reader << " row " << at;
        }
    }

    // `rows` holds the heading row first when `headings` is given.
    void expectTable(const std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& headings,
                     const Expect& expect, const std::string& reader) {
        const size_t first = headings.empty() ? 0 : 1;
        ASSERT_EQ(rows.size(), std::size(awkward) + first) << reader << ": " << testing::PrintToString(rows);
        for (size_t at = 0; at < headings.size(); ++at) {
            // Calc follows a field's name with its type and size.
            EXPECT_EQ(rows[0].at(at).substr(0, rows[0][at].find(',')), headings[at]) << reader;
        }
        for (size_t at = 0; at < std::size(awkward); ++at) {
            // A reader may leave out the empty cells that end a row.
            std::vector<std::string> read = rows[at + first];
            read.resize(std::max<size_t>(read.size(), 4));
            const Row& row = awkward[at];
            const std::string where = reader + " row " + std::to_string(at) + " ";
            const std::pair<const Value*, const char*> cells[] = {
                {&row.name, "name"}, {&row.amount, "amount"}, {&row.at, "at"}, {&row.day, "day"}};
            for (size_t column = 0; column < std::size(cells); ++column) {
                if (!expect.unheld(at, column))
                    expectCell(read[column], *cells[column].first, expect, where + cells[column].second);
            }
        }
    }

    const Intl locale{{"sShortDate", "yyyy-MM-dd"}, {"sTime", ":"}, {"sDecimal", "."}};
    const Heap heap;
    const TempFolder folder;
    std::string path;
};

const std::vector<std::string> headings{"name", "amount", "at", "day"};

TEST_F(Readers, ExcelWorksheetOpensWhole) {
    save(FAMILY(Excel), "sheet.xls", OS_SAVE_HEADINGS);
    const Expect expect{.longestText = 255};
    expectTable(
        python("xlrd", "([c.value for c in r] for r in xlrd.open_workbook(path).sheet_by_index(0).get_rows())", path),
        headings, expect, "xlrd");
    expectTable(gnumeric(), headings, expect, "gnumeric");
    expectTable(libreOffice(), headings, expect, "calc");

    // A number stays a number, and a text a text, in every reader.
    expectKinds(python("xlrd",
                       "([{'number': 'number', 'text': 'text', 'empty': ''}.get(k, k) for k in "
                       "(xlrd.sheet.ctype_text[c.ctype] for c in r)] for r in "
                       "xlrd.open_workbook(path).sheet_by_index(0).get_rows())",
                       path),
                "xlrd");
    expectKinds(kindsIn(gnumericWrites("gnumeric.ods")), "gnumeric");
    expectKinds(kindsIn(calcWrites("ods", "ods")), "calc");
}

uint16_t wordAt(std::string_view bytes, size_t offset) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) | static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

// Record types, and where a WK1 label's text starts: after its format byte, column, row and alignment prefix.
constexpr uint16_t biffDimensions = 0x0000, biffCodePage = 0x0042, wk1Label = 0x000F;
constexpr size_t wk1LabelText = 6;

// The data of every record of one type in a file of BIFF2 or WK1 records, which are a type, a length and the data.
std::vector<std::string> recordsOf(const std::string& sheet, uint16_t type) {
    std::vector<std::string> found;
    for (size_t at = 0; at + 4 <= sheet.size(); at += 4 + wordAt(sheet, at + 2)) {
        if (wordAt(sheet, at) == type) found.push_back(sheet.substr(at + 4, wordAt(sheet, at + 2)));
    }
    return found;
}

// The rows that DIMENSIONS gives, from its record.
int64_t dimensionRows(const std::string& sheet) {
    const std::vector<std::string> dimensions = recordsOf(sheet, biffDimensions);
    return dimensions.size() == 1 ? wordAt(dimensions[0], 2) - wordAt(dimensions[0], 0) : -1;
}

// A BIFF2 sheet holds 16384 rows and 256 columns, as the format and xlrd and Gnumeric have it: as many as that open
// whole in every reader, with DIMENSIONS counting them. The row count given to Begin is only what the host expects,
// so a cell past the last row is what fails the save, and the file that was there stays.
TEST_F(Readers, AnExcelSheetOpensWholeUpToTheRowsItHoldsAndMoreFailTheSave) {
    const std::string old = "the user's old sheet";
    struct Case {
        int32_t rows, given;
        uint32_t flags;
        bool holds;
    };
    const Case cases[] = {
        {16384, 16384, 0, true},
        {16383, 16383, OS_SAVE_HEADINGS, true},
        {10, 70000, OS_SAVE_HEADINGS, true},  // a count past the sheet that the rows keep within it
        {16385, 16385, 0, false},
        {16384, 16384, OS_SAVE_HEADINGS, false},
        {65536, 65536, 0, false},
        {65536, 65536, OS_SAVE_HEADINGS, false},
        {16385, 10, 0, false},  // a host that expected fewer
    };
    path = folder / "sheet.xls";
    for (const auto& [rows, given, flags, holds] : cases) {
        const std::string where =
            std::to_string(rows) + " of " + std::to_string(given) + (flags ? " and headings" : "");
        writeFile(path, old);
        OsSaveContext* sheet = osSaveExcelBegin(heap, 0, path.c_str(), given, 1, flags);
        ASSERT_NE(sheet, nullptr) << where;
        EXPECT_EQ(osSaveExcelColumn(sheet, "n", 0, OS_SAVE_NUMBER), 1);
        int32_t accepted = 0;
        for (double number = 0; number < rows; ++number) accepted += osSaveExcelItem(sheet, &number);
        const int32_t fit = holds ? rows : 16384 - (flags ? 1 : 0);
        EXPECT_EQ(accepted, fit) << where;
        if (!holds) {
            EXPECT_EQ(osSaveExcelEnd(sheet), 0) << where;
            EXPECT_EQ(readFile(path), old) << where;
            continue;
        }
        ASSERT_EQ(osSaveExcelEnd(sheet), 1) << where;

        const size_t sheetRows = rows + (flags ? 1 : 0);
        const std::string last = std::to_string(rows - 1);
        if (rows == given) {
            EXPECT_EQ(dimensionRows(readFile(path)), sheetRows) << where;
        }
        const auto xlrd = python(
            "xlrd", "[[(s := xlrd.open_workbook(path).sheet_by_index(0)).nrows, int(s.cell_value(s.nrows - 1, 0))]]",
            path);
        EXPECT_EQ(xlrd, (std::vector<std::vector<std::string>>{{std::to_string(sheetRows), last}})) << where;
        for (const auto& [reader, read] : {std::pair{"gnumeric", gnumeric()}, {"calc", libreOffice()}}) {
            ASSERT_EQ(read.size(), sheetRows) << where << " " << reader;
            EXPECT_EQ(read.back().at(0), last) << where << " " << reader;
            if (flags) {
                EXPECT_EQ(read.front().at(0), "n") << where << " " << reader;
            }
        }
    }
    EXPECT_EQ(shell("ls '" + unixPath(folder.path()) + "' | grep -c xls"), "1\n") << "no file is left beside the sheet";

    // Columns are all declared, so more than 256 are refused at once; 256 open whole in xlrd, the strictest reader.
    writeFile(path, old);
    EXPECT_EQ(osSaveExcelBegin(heap, 0, path.c_str(), 1, 257, 0), nullptr);
    EXPECT_EQ(readFile(path), old);
    OsSaveContext* sheet = osSaveExcelBegin(heap, 0, path.c_str(), 1, 256, 0);
    ASSERT_NE(sheet, nullptr);
    for (int c = 0; c < 256; ++c) EXPECT_EQ(osSaveExcelColumn(sheet, "n", 0, OS_SAVE_NUMBER), 1);
    for (double number = 0; number < 256; ++number) EXPECT_EQ(osSaveExcelItem(sheet, &number), 1);
    ASSERT_EQ(osSaveExcelEnd(sheet), 1);
    EXPECT_EQ(
        python("xlrd", "[[(s := xlrd.open_workbook(path).sheet_by_index(0)).ncols, int(s.cell_value(0, 255))]]", path),
        (std::vector<std::vector<std::string>>{{"256", "255"}}));
}

// A worksheet's rows are numbered to 65535, and its RANGE names the last of them: a count past that, which RANGE
// cannot hold, neither wraps it nor refuses a sheet that fits, and a row past it fails the save.
TEST_F(Readers, AWorksheetOpensWholeUpToItsLastRowAndMoreFailTheSave) {
    const std::string old = "the user's old sheet";
    path = folder / "rows.wk1";
    writeFile(path, old);
    OsSaveContext* sheet = osSaveWkBegin(heap, 0, path.c_str(), 65536, 1, OS_SAVE_HEADINGS);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(osSaveWkColumn(sheet, "n", 0, OS_SAVE_NUMBER), 1);
    int32_t accepted = 0;
    for (double number = 0; number < 65536; ++number) accepted += osSaveWkItem(sheet, &number);
    EXPECT_EQ(accepted, 65535);
    EXPECT_EQ(osSaveWkEnd(sheet), 0);
    EXPECT_EQ(readFile(path), old);

    sheet = osSaveWkBegin(heap, 0, path.c_str(), 65536, 1, 0);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(osSaveWkColumn(sheet, "n", 0, OS_SAVE_NUMBER), 1);
    for (double number = 0; number < 65536; ++number) ASSERT_EQ(osSaveWkItem(sheet, &number), 1);
    ASSERT_EQ(osSaveWkEnd(sheet), 1);
    for (const auto& [reader, read] : {std::pair{"gnumeric", gnumeric()}, {"calc", libreOffice()}}) {
        ASSERT_EQ(read.size(), 65536u) << reader;
        EXPECT_EQ(read.back().at(0), "65535") << reader;
    }
}

// Under a code page of double-byte characters a label too long for its cell ends on its last whole character, and
// the Excel sheet names the code page, so that its readers decode the labels as they were written.
TEST_F(Readers, LabelsKeepDoubleByteCharactersWhole) {
    if (!underJapaneseCodePage()) return;
    ASSERT_EQ(GetACP(), 932u);
    const std::string heading = "\x96\xBC\x91\x4F";  // "name"
    std::string kana;
    for (int i = 0; i < 150; ++i) kana += "\x82\xA0";  // the letter "a" of the Japanese syllabary

    path = folder / "kana.xls";
    OsSaveContext* writer = osSaveExcelBegin(heap, 0, path.c_str(), 1, 1, OS_SAVE_HEADINGS);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(osSaveExcelColumn(writer, heading.c_str(), 0, OS_SAVE_TEXT), 1);
    EXPECT_EQ(osSaveExcelItem(writer, kana.c_str()), 1);
    ASSERT_EQ(osSaveExcelEnd(writer), 1);
    const std::vector<std::vector<std::string>> cells{{heading}, {kana.substr(0, 254)}};
    EXPECT_EQ(
        python("xlrd", "([c.value for c in r] for r in xlrd.open_workbook(path).sheet_by_index(0).get_rows())", path),
        cells);
    // Gnumeric reads every BIFF2 label in code page 1252, whatever the sheet names.
    EXPECT_EQ(libreOffice(), cells);
    EXPECT_EQ(recordsOf(readFile(path), biffCodePage), std::vector<std::string>{"\xA4\x03"}) << "code page 932";

    // A worksheet names no code page, so its bytes are what shows it.
    path = folder / "kana.wk1";
    writer = osSaveWkBegin(heap, 0, path.c_str(), 1, 1, OS_SAVE_HEADINGS);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(osSaveWkColumn(writer, heading.c_str(), 0, OS_SAVE_TEXT), 1);
    EXPECT_EQ(osSaveWkItem(writer, kana.c_str()), 1);
    ASSERT_EQ(osSaveWkEnd(writer), 1);
    const std::vector<std::string> labels = recordsOf(readFile(path), wk1Label);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].substr(wk1LabelText), heading + '\0');
    EXPECT_EQ(labels[1].substr(wk1LabelText), kana.substr(0, 238) + '\0');

    // A dBase field of nine bytes holds four of the letters and a blank. A field's name of ten bytes at most is in
    // upper case, but a double-byte character whose second byte is a small letter stays what it is.
    const std::string tsu = "\x83\x63";  // the letter "tsu", whose second byte is a small "c"
    path = folder / "kana.dbf";
    writer = osSaveDbase3Begin(heap, 0, path.c_str(), 1, 1, 0);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(osSaveDbase3Column(writer, ("n" + tsu + tsu + tsu + tsu + tsu).c_str(), 9, OS_SAVE_TEXT), 1);
    EXPECT_EQ(osSaveDbase3Item(writer, kana.c_str()), 1);
    ASSERT_EQ(osSaveDbase3End(writer), 1);
    EXPECT_EQ(
        python("dbfread", "[(t := dbfread.DBF(path, encoding='cp932')).field_names] + [r.values() for r in t]", path),
        (std::vector<std::vector<std::string>>{{"N" + tsu + tsu + tsu + tsu}, {kana.substr(0, 8)}}));
}

TEST_F(Readers, DbaseTableOpensWhole) {
    save(FAMILY(Dbase3), "table.dbf", 0);
    const std::vector<std::string> fields{"NAME", "AMOUNT", "AT", "DAY"};
    const auto expect = [](Dates dates) {
        return Expect{.longestText = 255, .nullNumberIsZero = true, .dates = dates, .precision = 1e-9};
    };
    expectTable(python("dbfread", "[(t := dbfread.DBF(path)).field_names] + [r.values() for r in t]", path), fields,
                expect(Dates::Iso), "dbfread");
    expectTable(gnumeric(), fields, expect(Dates::Serial), "gnumeric");
    expectTable(libreOffice(false, "dBase:ANSI"), fields, expect(Dates::American), "calc");

    // Calc shows a number with the fraction digits that its field declares.
    const auto shown = libreOffice(true, "dBase:ANSI");
    ASSERT_EQ(shown.size(), std::size(awkward) + 1);
    for (size_t at = 0; at < std::size(awkward); ++at) {
        if (std::holds_alternative<double>(awkward[at].amount))
            expectCell(shown[at + 1].at(1), awkward[at].amount, expect(Dates::Iso),
                       "shown amount " + std::to_string(at));
    }
}

// A number field is 16 characters wide: every reader finds the number rounded to what they can hold, however
// few of its digits are whole.
TEST_F(Readers, DbaseNumbersKeepTheDigitsTheirFieldHolds) {
    const double numbers[] = {1000.0 / 3, 2.0 / 3, 1.5e-8, -0.000123456789, 123.456789012};
    path = folder / "numbers.dbf";
    OsSaveContext* writer = osSaveDbase3Begin(heap, 0, path.c_str(), std::size(numbers), 1, 0);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(osSaveDbase3Column(writer, "amount", 8, OS_SAVE_NUMBER), 1);
    for (const double& number : numbers) EXPECT_EQ(osSaveDbase3Item(writer, &number), 1);
    EXPECT_EQ(osSaveDbase3End(writer), 1);

    const std::pair<std::string, std::vector<std::vector<std::string>>> readings[] = {
        {"dbfread", python("dbfread", "[r.values() for r in dbfread.DBF(path)]", path)},
        {"gnumeric", gnumeric()},
        {"calc", libreOffice(false, "dBase:ANSI")},
    };
    for (const auto& [reader, rows] : readings) {
        const size_t first = rows.size() - std::size(numbers);
        ASSERT_LE(first, 1u) << reader << ": " << testing::PrintToString(rows);
        for (size_t at = 0; at < std::size(numbers); ++at) {
            const double read = std::strtod(rows[first + at].at(0).c_str(), nullptr);
            EXPECT_NEAR(read, numbers[at], std::abs(numbers[at]) * 1e-12) << reader << " " << rows[first + at][0];
        }
    }
}

TEST_F(Readers, SylkFileOpensWhole) {
    save(FAMILY(Sylk), "sheet.slk", OS_SAVE_HEADINGS);
    const Expect expect{.longestText = std::string::npos, .nullNumberIsZero = true};
    expectTable(libreOffice(), headings, expect, "calc");

    // Gnumeric reads no line break in a text: it keeps what follows one, after " :".
    auto rows = gnumeric();
    for (auto& row : rows) {
        for (std::string& cell : row) {
            if (const size_t at = cell.find(" :l"); at != std::string::npos) cell.replace(at, 2, "\n");
        }
    }
    expectTable(rows, headings, expect, "gnumeric");
}

TEST_F(Readers, DifFileOpensWhole) {
    save(FAMILY(Dif), "sheet.dif", 0);
    const Expect calc{.longestText = std::string::npos, .nullNumberIsZero = true, .precision = 1e-9};
    expectTable(libreOffice(), {}, calc, "calc");

    // Gnumeric keeps the doubled quotes, ends a text at a line break, and takes a text that looks like a date for one.
    Expect gnumericExpect = calc;
    gnumericExpect.unheld = [](size_t row, size_t column) {
        return column == atColumn || column == dayColumn ||
               (column == nameColumn && (row == quotes || row == lineBreak));
    };
    expectTable(gnumeric(), {}, gnumericExpect, "gnumeric");
}

TEST_F(Readers, WorksheetOpensWholeButForLettersBeyondAscii) {
    save(FAMILY(Wk), "sheet.wk1", OS_SAVE_HEADINGS);
    const auto noCodePage = [](size_t row, size_t column) {
        return column == nameColumn && (row == umlaut || row == accents);
    };
    expectTable(gnumeric(), headings, {.longestText = 239, .unheld = noCodePage}, "gnumeric");

    // Calc keeps eight digits of a number, and drops tabs and line breaks.
    const Expect calc{.longestText = 239, .precision = 1e-7, .unheld = [&](size_t row, size_t column) {
                          return noCodePage(row, column) || (column == nameColumn && (row == tab || row == lineBreak));
                      }};
    expectTable(libreOffice(), headings, calc, "calc");
}

}  // namespace
