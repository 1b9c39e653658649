// What each save writes, for one small grouped report, read back by other programs where the format is theirs.
#include <gtest/gtest.h>

#include <chrono>

#include <zentable/connection.h>
#include <zentable/date_time.h>
#include <zentable/import.h>
#include <zentable/persistence.h>
#include <zentable/save_as.h>

#include "../../zentable/nested/nested.h"
#include "fixtures/database.h"
#include "fixtures/files.h"
#include "fixtures/intl.h"
#include "fixtures/printout.h"
#include "fixtures/program.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

std::string at(int x, int width = 80) {
    return " x=\"" + std::to_string(x) + "\" y=\"2\" width=\"" + std::to_string(width) + "\" height=\"16\"";
}

// Sales grouped by region. The table's column `note` has no object, `day` shows a date, and `twice` is a computed
// field; each group has a header and a trailer with its sum, and the summary the sum of all.
std::string sales(const std::string& settings, const std::string& more = "") {
    return "release 5;"
           "zentable(units=1" +
           settings +
           ") header(height=20) detail(height=20) summary(height=20)"
           "table(column=(type=char(10) name=region dbname=\"region\") column=(type=number name=amount "
           "dbname=\"amount\")"
           " column=(type=date name=day dbname=\"day\") column=(type=char(10) name=note dbname=\"note\"))"
           "data(\"East\", 10, 2026-01-02, \"x\", \"East\", null, null, \"y\", \"West\", 5, 2026-03-04, null)"
           "group(level=1 header.height=20 trailer.height=20 by=(\"region\"))"
           "text(band=header text=\"Amount\"" +
           at(80) + ") column(band=header.1 id=1" + at(0) + ") column(band=detail id=2 alignment=\"1\"" + at(80) +
           ") column(band=detail id=3" + at(160) +
           " format=\"yyyy-mm-dd\") compute(band=detail name=twice expression=\"amount * 2\"" + at(240) +
           ") compute(band=trailer.1 name=region_sum expression=\"sum(amount for group 1)\" alignment=\"1\"" + at(80) +
           ") compute(band=summary name=all_sum expression=\"sum(amount for all)\" alignment=\"1\"" + at(80) + ")" +
           more;
}

// The user's short date form, as Windows writes it.
std::string shortDate(WORD year, WORD month, WORD day) {
    char text[80] = "";
    const SYSTEMTIME date{.wYear = year, .wMonth = month, .wDay = day};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, sizeof text);
    return text;
}

// Gnumeric's reading of a file, a line for each row and its cells parted by "|".
std::string gnumeric(const std::string& file) {
    return shell(
        "ssconvert -T Gnumeric_stf:stf_assistant -O 'separator=| quoting-mode=never eol=unix format=preserve' '" +
        unixPath(file) + "' fd://1 2>/dev/null");
}

// Every entry of Save Rows As writes the table's columns, the one that no object shows among them, for the detail rows
// alone: no computed field, no group header or trailer, no sum.
TEST(Saves, EachEntryOfSaveRowsAsWritesTheTableColumnsOfTheDetailRows) {
    const TempFolder folder;
    const Report report{sales(" processing=1"), {.style = 0}};
    const std::string first = shortDate(2026, 1, 2), second = shortDate(2026, 3, 4);
    const struct {
        int entry;
        const char* file;
        bool bytes;  // the file's own bytes, else Gnumeric's reading of it
        std::string written;
    } cases[] = {
        {14, "rows.txt", true,
         "region\tamount\tday\tnote\r\nEast\t10\t" + first + "\tx\r\nEast\t\t\ty\r\nWest\t5\t" + second + "\t\r\n"},
        {2, "rows.csv", true,
         "region,amount,day,note\r\nEast,10," + first + ",x\r\nEast,,,y\r\nWest,5," + second + ",\r\n"},
        // A dBase date is a date field, which Gnumeric shows in a form of its own; a null date is blank.
        {4, "rows.dbf", false, "REGION|AMOUNT|DAY|NOTE\nEast|10|1/2/26|x\nEast|0|        |y\nWest|5|3/4/26|\n"},
        // The labels of a DIF file are no row for its readers.
        {5, "rows.dif", false, "East|10|" + first + "|x\nEast|0||y\nWest|5|" + second + "|\n"},
        {7, "rows.xls", false, "region|amount|day|note\nEast|10|" + first + "|x\nEast|||y\nWest|5|" + second + "|\n"},
        {10, "rows.sql", true,
         "CREATE TABLE rows (\r\n\tregion char(10),\r\n\tamount float,\r\n\tday date,\r\n\tnote char(10));"
         "\r\nINSERT INTO rows VALUES (\r\n\t'East',\r\n\t10,\r\n\t'2026-01-02',\r\n\t'x');"
         "\r\nINSERT INTO rows VALUES (\r\n\t'East',\r\n\tNULL,\r\n\tNULL,\r\n\t'y');"
         "\r\nINSERT INTO rows VALUES (\r\n\t'West',\r\n\t5,\r\n\t'2026-03-04',\r\n\tNULL);\r\n"},
        {12, "rows.slk", false, "region|amount|day|note\nEast|10|" + first + "|x\nEast|0||y\nWest|5|" + second + "|\n"},
        {18, "rows.wk1", false, "region|amount|day|note\nEast|10|" + first + "|x\nEast|||y\nWest|5|" + second + "|\n"},
    };
    for (const auto& one : cases) {
        const std::string path = folder / one.file;
        EXPECT_EQ(saveRowsThroughDialog(report, one.entry, path), 3) << one.file;
        EXPECT_EQ(one.bytes ? readFile(path) : gnumeric(path), one.written) << one.file;
    }
    // The dBase date field holds the date as digits; the DIF file holds the column names as labels, which LibreOffice
    // Calc, like Gnumeric, reads as no row.
    const std::string table = readFile(folder / "rows.dbf");
    EXPECT_EQ(table.substr(table.find("East"), 40), "East      " + std::string(6, ' ') + "10.000000020260102x     ");
    EXPECT_NE(readFile(folder / "rows.dif").find("LABEL\r\n1,1\r\n\"region\"\r\n"), std::string::npos);
    shell("LC_ALL=C timeout -k 10 120 soffice --headless --norestore '-env:UserInstallation=file://" +
          unixPath(folder / "profile") + "' --convert-to csv --outdir '" + unixPath(folder / "calc") + "' '" +
          unixPath(folder / "rows.dif") + "' 2>&1");
    EXPECT_EQ(readFile(folder / "calc\\rows.csv"), "East,10," + first + ",x\nEast,0,,y\nWest,5," + second + ",\n");
}

// The type of each cell as Gnumeric reads the file: "row,column:type" for each cell, 40 a number and 60 a text.
std::string cellTypes(const std::string& file) {
    return shell("ssconvert -T Gnumeric_XmlIO:sax '" + unixPath(file) +
                 "' fd://1 2>/dev/null | zcat -f |"
                 " grep -o 'Row=\"[0-9]*\" Col=\"[0-9]*\" ValueType=\"[0-9]*\"' | tr -dc '0-9 \\n' |"
                 " awk '{ printf \"%s,%s:%s \", $1, $2, $3 }'");
}

// A number column's values are number cells in Excel, WK1, SYLK, DIF and dBase files, and its heading and the texts
// and dates are text cells, as Gnumeric reads them; a dBase date is a date field, a number too.
TEST(Saves, ANumberColumnIsNumberCellsInTheSpreadsheetFormats) {
    const TempFolder folder;
    const Report report{sales(" processing=1"), {.style = 0}};
    const struct {
        int entry;
        const char* file;
        const char* types;  // the heading row, then the first row
    } cases[] = {
        {7, "rows.xls", "0,0:60 0,1:60 0,2:60 0,3:60 1,0:60 1,1:40 1,2:60 1,3:60 "},
        {18, "rows.wk1", "0,0:60 0,1:60 0,2:60 0,3:60 1,0:60 1,1:40 1,2:60 1,3:60 "},
        {12, "rows.slk", "0,0:60 0,1:60 0,2:60 0,3:60 1,0:60 1,1:40 1,2:60 1,3:60 "},
        {5, "rows.dif", "0,0:60 0,1:40 "},  // no heading row; Gnumeric reads a DIF text that is a date as a date
        {4, "rows.dbf", "0,0:60 0,1:60 0,2:60 0,3:60 1,0:60 1,1:40 1,2:40 1,3:60 "},
    };
    for (const auto& one : cases) {
        const std::string path = folder / one.file;
        EXPECT_EQ(saveRowsThroughDialog(report, one.entry, path), 3) << one.file;
        EXPECT_EQ(cellTypes(path).substr(0, std::string{one.types}.size()), one.types) << one.file;
    }
}

std::string html(const std::string& definition) {
    const Report report{definition, hidden};
    const TempFolder folder;
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_HTML, (folder / "rows.htm").c_str()), report.rowCount());
    return readFile(folder / "rows.htm");
}

const std::string noteHidden = "column(band=detail id=4 visible=\"0\"" + at(320) + ")";

// A grid's table has a row for each band, a cell for each of the grid's columns; a hidden object's cell is empty.
TEST(Saves, AGridsHtmlTableLeavesAHiddenObjectsCellEmpty) {
    EXPECT_EQ(html(sales(" processing=1", noteHidden)),
              "<table border>"
              "\r\n<tr><th align=left>Amount<th><th><th>"
              "\r\n<tr><td align=left>East<td><td><td>"
              "\r\n<tr><td align=right>10<td align=left>2026-01-02<td align=left>20<td>"
              "\r\n<tr><td align=right><td align=left><td align=left><td>"
              "\r\n<tr><td align=right>10<td><td><td>"
              "\r\n<tr><td align=left>West<td><td><td>"
              "\r\n<tr><td align=right>5<td align=left>2026-03-04<td align=left>10<td>"
              "\r\n<tr><td align=right>5<td><td><td>"
              "\r\n<tr><td align=right>15<td><td><td>"
              "\r\n</table>");
    // A table column that no object shows has no cell.
    EXPECT_EQ(html(sales(" processing=1")).find(">x"), std::string::npos);
    // A grid without lines has a table without a border.
    EXPECT_TRUE(
        html(sales(" processing=1 grid.lines=1", noteHidden)).starts_with("<table>\r\n<tr><th align=left>Amount"));
}

// The free-form layout places the objects in cells by their positions, and writes a hidden object all the same.
TEST(Saves, AFreeFormHtmlTableWritesAHiddenObject) {
    EXPECT_EQ(html(sales("", noteHidden)),
              "<table>"
              "\r\n<tr><th><th align=left>Amount<th><th><th>"
              "\r\n<tr><td align=left>East<td><td><td><td>"
              "\r\n<tr><td><td align=right>10<td align=left>2026-01-02<td align=left>20<td align=left>x"
              "\r\n<tr><td><td align=right><td align=left><td align=left><td align=left>y"
              "\r\n<tr><td><td align=right>10<td><td><td>"
              "\r\n<tr><td align=left>West<td><td><td><td>"
              "\r\n<tr><td><td align=right>5<td align=left>2026-03-04<td align=left>10<td align=left>"
              "\r\n<tr><td><td align=right>5<td><td><td>"
              "\r\n<tr><th><th align=right>15<th><th><th>"
              "\r\n</table>");
}

// A report without objects lists its table's columns, and so does a composite report with all its objects.
TEST(Saves, AReportWithoutObjectsIsAPlainHtmlTableOfItsColumns) {
    const std::string definition = sales("");
    const std::string plain =
        "<table border>\r\n<tr><th>region<th>amount<th>day<th>note"
        "\r\n<tr><td>East<td>10<td>" +
        shortDate(2026, 1, 2) + "<td>x\r\n<tr><td>East<td><td><td>y\r\n<tr><td>West<td>5<td>" + shortDate(2026, 3, 4) +
        "<td>\r\n</table>";
    EXPECT_EQ(html(definition.substr(0, definition.find("text("))), plain);
    EXPECT_EQ(html(sales(" processing=5")), plain);
}

// Two objects over one column of cells give the later object's cell: a region widened over the amount beside it drops
// out of the table, and the save still answers the row count.
TEST(Saves, AnObjectWidenedOverItsNeighbourDropsOutOfTheHtmlTable) {
    EXPECT_EQ(html("release 5; zentable(units=1) detail(height=20)"
                   "table(column=(type=char(10) name=region dbname=\"region\") column=(type=number name=amount "
                   "dbname=\"amount\")) data(\"East\", 10, \"West\", 5)"
                   "column(band=detail id=1" +
                   at(0, 160) + ") column(band=detail id=2" + at(80) + ")"),
              "<table>\r\n<tr><td align=left>10\r\n<tr><td align=left>5\r\n</table>");
}

// A grid shows a column hidden by a `visible` of 0 after all the others, with its heading, and so does its table: the
// hidden column's empty cells are the last of each row. The heading of the column beside it, which touches the hidden
// one, stays with its own column. A column with a code table shows its display text, where the text file holds the
// code.
TEST(Saves, AGridsHiddenColumnIsTheLastCellOfItsHtmlTable) {
    const std::string grid =
        "release 5; zentable(units=1 processing=1) header(height=20) detail(height=20)"
        "table(column=(type=char(10) name=region dbname=\"region\") column=(type=number name=amount "
        "dbname=\"amount\") column=(type=char(5) name=dept dbname=\"dept\" values='Sales\ts/Stock\tk'))"
        "data(\"East\", 10, \"s\", \"West\", 5, \"k\")"
        "text(band=header text=\"Region\"" +
        at(0) + ") text(band=header text=\"Amount\"" + at(80) + ") text(band=header name=dept_t text=\"Dept\"" +
        at(160) + ") column(band=detail id=1" + at(0) + ") column(band=detail id=2 visible=\"0\"" + at(80) +
        ") column(band=detail name=dept_c id=3 edit.codetable=yes" + at(160) + ")";
    EXPECT_EQ(html(grid),
              "<table border>"
              "\r\n<tr><th align=left>Region<th align=left>Dept<th>"
              "\r\n<tr><td align=left>East<td align=left>Sales<td>"
              "\r\n<tr><td align=left>West<td align=left>Stock<td>"
              "\r\n</table>");
    const Report report{grid, hidden};
    EXPECT_EQ(report.describe("dept_t.visible"), "1");
    EXPECT_EQ(report.describe("dept_t.x"), report.describe("dept_c.x"));
    const TempFolder folder;
    EXPECT_EQ(report.send(ZTM_SAVEAS, -ZT_SAVEAS_TEXT, (folder / "rows.txt").c_str()), 2);
    EXPECT_EQ(readFile(folder / "rows.txt"), "region\tamount\tdept\r\nEast\t10\ts\r\nWest\t5\tk\r\n");
    // A host that writes the display text finds it by Describe.
    EXPECT_EQ(report.describe("evaluate('lookupdisplay(dept)', 1)"), "Sales");
}

// A cell without a display format shows a date and a date-time as the text file writes them, and a number in its
// general form.
TEST(Saves, AnHtmlCellWithoutADisplayFormatShowsTheShortDate) {
    EXPECT_EQ(html("release 5; zentable(units=1 processing=1) detail(height=20) table(column=(type=date name=d "
                   "dbname='d') column=(type=datetime name=t dbname='t') column=(type=number name=n dbname='n'))"
                   " data(2026-01-02, 2026-01-02 09:30:05, 1234.5) column(band=detail id=1" +
                   at(0) + ") column(band=detail id=2" + at(90) + ") column(band=detail id=3" + at(180) + ")"),
              "<table border>\r\n<tr><td align=left>" + shortDate(2026, 1, 2) + "<td align=left>" +
                  shortDate(2026, 1, 2) + " 09:30:05<td align=left>1234.5\r\n</table>");
}

// A label report's table holds the labels of a row of the sheet side by side, as the window shows them.
TEST(Saves, ALabelReportsHtmlTableHasALabelInEachCell) {
    EXPECT_EQ(html("release 5; zentable(units=1 processing=2 label.width=100 label.height=40 label.columns=3)"
                   " detail(height=40) table(column=(type=char(10) name=region dbname=\"region\") column=(type=number"
                   " name=amount dbname=\"amount\")) data(\"East\", 10, \"West\", 5, \"North\", 7, \"South\", 1)"
                   " column(band=detail id=1 x=\"0\" y=\"0\" width=\"80\" height=\"16\")"
                   " column(band=detail id=2 x=\"0\" y=\"20\" width=\"80\" height=\"16\")"),
              "<table>"
              "\r\n<tr><td align=left>East<td align=left>West<td align=left>North"
              "\r\n<tr><td align=left>10<td align=left>5<td align=left>7"
              "\r\n<tr><td align=left>South<td align=left><td align=left>"
              "\r\n<tr><td align=left>1<td align=left><td align=left>"
              "\r\n</table>");
}

// Every save writes the rows that the window holds: those the filter lets through, in the order of the sort. Rows
// filtered out and deleted rows are in no file, the report file included, which keeps the filter and the sort.
TEST(Saves, EverySaveWritesTheRowsThatTheFilterLetsThroughInTheirOrder) {
    const Report report{sales(" processing=1"), {.style = 0}};
    ASSERT_EQ(report.insertRow(), 4);
    report.set(4, "region", "North");
    report.set(4, "amount", 7);
    EXPECT_EQ(report.filter("amount > 4"), 1);
    EXPECT_EQ(report.sort("amount D"), 1);
    EXPECT_EQ(report.deleteRow(1), 1);
    ASSERT_EQ(report.column("region"), "North West");
    const TempFolder folder;
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_TEXT, (folder / "rows.txt").c_str()), 2);
    EXPECT_EQ(readFile(folder / "rows.txt"), "North\t7\t\t\r\nWest\t5\t" + shortDate(2026, 3, 4) + "\t\r\n");
    EXPECT_EQ(saveRowsThroughDialog(report, 1, folder / "rows.csv"), 2);
    EXPECT_EQ(readFile(folder / "rows.csv"), "North,7,,\r\nWest,5," + shortDate(2026, 3, 4) + ",\r\n");
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_HTML, (folder / "rows.htm").c_str()), 2);
    EXPECT_EQ(readFile(folder / "rows.htm").find("East"), std::string::npos);

    const std::string path = folder / "rows.vqr";
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_REPORT_FILE, path.c_str()), 2);
    const std::wstring wide{path.begin(), path.end()};
    const Report loaded{ztLoadFile(wide.c_str(), nullptr), hidden};
    ASSERT_EQ(ztLoadData(wide.c_str(), loaded), ZT_OK);
    EXPECT_EQ(loaded.column("region"), "North West");
    EXPECT_EQ(loaded.column("region", ZT_BUFFER_FILTER), "");
    EXPECT_EQ(loaded.column("region", ZT_BUFFER_DELETE), "");
    EXPECT_EQ(loaded.describe("zentable.table.filter"), "amount > 4");
    EXPECT_EQ(loaded.describe("zentable.table.sort"), "amount D");

    // The name of a file is at most 255 characters.
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_TEXT, (folder / std::string(256, 'a')).c_str()), -1);
}

// A text save accepts the text that the user is typing into a cell before it writes; the HTML table and the report
// file are written from the items as they stand, so the host accepts the text first.
TEST(Saves, OnlyTheTextSavesAcceptTheTextBeingTyped) {
    const TempFolder folder;
    const auto holdsTyped = [](const std::string& path) { return readFile(path).find("typed") != std::string::npos; };
    // Type 0 stands for the dialog's CSV entry.
    for (const auto& [type, accepts] : {std::pair<int, bool>{ZT_SAVEAS_TEXT, true},
                                        {0, true},
                                        {ZT_SAVEAS_HTML, false},
                                        {ZT_SAVEAS_REPORT_FILE, false}}) {
        const Report report{
            "release 5; zentable(units=1) detail(height=20) table(column=(type=char(10) name=a "
            "dbname='a')) data('one', 'two') column(band=detail id=1 tabsequence=10" +
                at(0) + ")",
            {.style = WS_VISIBLE}};
        SetFocus(report);
        ASSERT_EQ(ztSetCurrentRowCol(report, 1, 1), ZT_OK);
        ASSERT_EQ(ztSetCurrentText(report, "typed"), ZT_OK);
        const std::string path = folder / ("rows" + std::to_string(type));
        const auto save = [&] {
            return type == 0 ? saveRowsThroughDialog(report, 1, path) : report.send(ZTM_SAVEAS, type, path.c_str());
        };
        EXPECT_EQ(save(), 2);
        EXPECT_EQ(holdsTyped(path), accepts) << type;
        EXPECT_EQ(report.text(1, "a"), accepts ? "typed" : "one") << type;
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
        EXPECT_EQ(save(), 2);
        EXPECT_TRUE(holdsTyped(path)) << type;
    }
}

// The host of the page writes the rows of a query in the format of its file's extension: a text the length of its
// column, a null as each format writes one, a date in the user's short form (a dBase date field, an SQL literal).
TEST(Saves, TheHostOfThePageWritesEachFormatThroughItsWriter) {
    const Database db{
        "create table sales (region varchar(10), amount real, day date, price decimal(9, 2));"
        "insert into sales values ('East', 10.5, '2026-01-02', 3.25), ('West', null, null, null)"};
    const TempFolder folder;
    writeFile(folder / "sales.zt",
              "release 5; zentable(units=1) detail(height=20)"
              "table(column=(type=char(10) name=region dbname=\"region\") column=(type=number name=amount "
              "dbname=\"amount\") column=(type=date name=day dbname=\"day\") column=(type=decimal(2) name=price "
              "dbname=\"price\") retrieve=\"select region, amount, day, price from sales\")");
    const std::string first = shortDate(2026, 1, 2);
    const std::pair<const char*, std::string> cases[] = {
        {"rows.csv", "region|amount|day|price\nEast|10.5|" + first + "|3.25\nWest|||\n"},
        {"rows.txt", "region|amount|day|price\nEast|10.5|" + first + "|3.25\nWest|||\n"},
        {"rows.xls", "region|amount|day|price\nEast|10.5|" + first + "|3.25\nWest|||\n"},
        {"rows.wk1", "region|amount|day|price\nEast|10.5|" + first + "|3.25\nWest|||\n"},
        {"rows.slk", "region|amount|day|price\nEast|10.5|" + first + "|3.25\nWest|0||0\n"},
        {"rows.dif", "East|10.5|" + first + "|3.25\nWest|0||0\n"},
        {"rows.dbf", "REGION|AMOUNT|DAY|PRICE\nEast|10.5|1/2/26|3.25\nWest|0|        |0\n"},
    };
    for (const auto& [file, cells] : cases) {
        const ProgramRun run =
            runProgram(ZT_ROWS_HOST " sales.zt \"" + db.connectString().substr(4) + "\" " + file, folder.path());
        EXPECT_EQ(run.exitCode, 0u) << file << ": " << run.output;
        EXPECT_EQ(gnumeric(folder / file), cells) << file;
        // The amount, handed over as OS_SAVE_NUMBER, is a number cell of the spreadsheets and of dBase.
        if (std::string_view{file}.ends_with(".xls") || std::string_view{file}.ends_with(".wk1") ||
            std::string_view{file}.ends_with(".slk") || std::string_view{file}.ends_with(".dbf")) {
            EXPECT_NE(cellTypes(folder / file).find("1,1:40 "), std::string::npos) << file;
        }
    }
    const std::string table = readFile(folder / "rows.dbf");
    EXPECT_EQ(table.substr(table.find("East"), 10), "East      ");
    const ProgramRun run =
        runProgram(ZT_ROWS_HOST " sales.zt \"" + db.connectString().substr(4) + "\" rows.sql", folder.path());
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_EQ(shell("sqlite3 :memory: '.read " + unixPath(folder / "rows.sql") +
                    "' '.schema' 'select quote(region), quote(amount), quote(day), quote(price) from rows'"),
              "CREATE TABLE rows (\n\tregion char(10),\n\tamount float,\n\tday date,\n\tprice decimal(16, 2));\n"
              "'East'|10.5|'2026-01-02'|3.25\n'West'|NULL|NULL|NULL\n");
    EXPECT_EQ(runProgram(ZT_ROWS_HOST " sales.zt x rows.pdf", folder.path()).exitCode, 1u);
}

// A dBase text field is as wide as Column's width, at most 255, and 255 for a width of 0; a number field is 16 wide
// and a date 8, whatever width they are given.
TEST(Saves, ADbaseFieldsWidth) {
    const TempFolder folder;
    const std::string path = folder / "widths.dbf";
    QxstgHeap* heap = qxstg_begin(0);
    OsSaveContext* table = osSaveDbase3Begin(heap, 0, path.c_str(), 0, 5, 0);
    ASSERT_TRUE(table);
    EXPECT_EQ(osSaveDbase3Column(table, "short", 4, OS_SAVE_TEXT), 1);
    EXPECT_EQ(osSaveDbase3Column(table, "none", 0, OS_SAVE_TEXT), 1);
    EXPECT_EQ(osSaveDbase3Column(table, "long", 300, OS_SAVE_TEXT), 1);
    EXPECT_EQ(osSaveDbase3Column(table, "number", 3, OS_SAVE_NUMBER), 1);
    EXPECT_EQ(osSaveDbase3Column(table, "day", 30, OS_SAVE_DATE), 1);
    EXPECT_EQ(osSaveDbase3End(table), 1);
    qxstg_end(heap);
    const std::string written = readFile(path);
    std::vector<int> widths;
    for (size_t field = 0; field < 5; ++field) widths.push_back(static_cast<uint8_t>(written.at(32 + 32 * field + 16)));
    EXPECT_EQ(widths, (std::vector<int>{4, 255, 255, 16, 8}));
}

// A writer that refuses a column or a cell fails its End, and the file that was there stays: a dBase table holds
// fields of 4000 bytes in all, a WK1 sheet 65535 rows below its headings.
TEST(Saves, AWriterThatRefusesAColumnOrACellKeepsTheOldFile) {
    const TempFolder folder;
    QxstgHeap* heap = qxstg_begin(0);
    const std::string table = folder / "rows.dbf", sheet = folder / "rows.wk1";
    writeFile(table, "old");
    writeFile(sheet, "old");
    OsSaveContext* dbase = osSaveDbase3Begin(heap, 0, table.c_str(), 1, 16, 0);
    ASSERT_TRUE(dbase);
    for (int column = 1; column < 16; ++column) EXPECT_EQ(osSaveDbase3Column(dbase, "c", 255, OS_SAVE_TEXT), 1);
    EXPECT_EQ(osSaveDbase3Column(dbase, "c", 255, OS_SAVE_TEXT), 0);
    EXPECT_EQ(osSaveDbase3End(dbase), 0);
    OsSaveContext* wk = osSaveWkBegin(heap, 0, sheet.c_str(), 1, 1, OS_SAVE_HEADINGS);
    ASSERT_TRUE(wk);
    EXPECT_EQ(osSaveWkColumn(wk, "n", 0, OS_SAVE_NUMBER), 1);
    const double number = 1;
    int written = 0;
    while (written < 70000 && osSaveWkItem(wk, &number)) ++written;
    EXPECT_EQ(written, 65535);
    EXPECT_EQ(osSaveWkEnd(wk), 0);
    qxstg_end(heap);
    EXPECT_EQ(readFile(table), "old");
    EXPECT_EQ(readFile(sheet), "old");
}

// An import that a refused value ends answers -9 and reads no further; the row of the line it stopped on holds the
// fields before the refused one, and the next update would insert it. Deleting it first writes the whole lines alone.
TEST(Saves, AfterADeclinedImportTheHostDeletesTheHalfFilledRow) {
    const Database db{"create table t (name varchar(10), n integer)"};
    const Report report{
        "table(column=(type=char(10) name=name dbname=\"name\" update=yes)"
        " column=(type=long name=n dbname=\"n\" update=yes) retrieve=\"select name, n from t\""
        " update=\"t\")",
        hidden};
    ztSetTrans(report, db);
    ZtImportRequest request{"a\t1\r\nb\tx\r\nc\t3\r\n", ZT_IMPORT_STRING};
    EXPECT_EQ(report.send(ZTM_IMPORT, 0, &request), ZT_IMPORT_DECLINED);
    ASSERT_EQ(report.rowCount(), 2);
    EXPECT_EQ(report.status(2), ZT_STATUS_NEW_MODIFIED);
    EXPECT_EQ(report.deleteRow(static_cast<int>(report.rowCount())), 1);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select name, n from t"), QueryRows{"a|1"});
}

// A report file holds the definition and every row as retrieved, nulls and the columns that no object shows
// included; its computed fields and sums are the definition's, computed again when it is loaded.
TEST(Saves, AReportFileKeepsEveryColumnAndNull) {
    const TempFolder folder;
    const std::string path = folder / "rows.vqr";
    const Report report{sales(""), hidden};
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_REPORT_FILE, path.c_str()), 3);
    const std::wstring wide{path.begin(), path.end()};
    const Report loaded{ztLoadFile(wide.c_str(), nullptr), hidden};
    ASSERT_EQ(ztLoadData(wide.c_str(), loaded), ZT_OK);
    EXPECT_EQ(loaded.column("note"), "x y " + null);
    EXPECT_EQ(loaded.column("amount"), "10 " + null + " 5");
    EXPECT_EQ(loaded.describe("evaluate('twice', 1)"), "20");
    EXPECT_EQ(loaded.describe("evaluate('region_sum', 3)"), "5");
}

// A nested report gives no cell: its rows are not in the table.
class SavesWithLibrary : public nested_test::WithLibrary {};

TEST_F(SavesWithLibrary, ANestedReportsRowsAreNotInTheHtmlTable) {
    const Database database{nested_test::company};
    save("emps", nested_test::employees());
    Report report{parent(nested_test::departments(nested_test::nestedEmployees())), hidden};
    ztSetTrans(report, database);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_NE(Printout{report}.sheets().at(0).find("Sales Staff Ann Bob"), std::string::npos);
    const TempFolder folder;
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_HTML, (folder / "rows.htm").c_str()), 3);
    EXPECT_EQ(
        readFile(folder / "rows.htm"),
        "<table>\r\n<tr><td align=left>Sales\r\n<tr><td align=left>Works\r\n<tr><td align=left>Stock\r\n</table>");
}

}  // namespace

// The SYLK writer makes no date cells and no cell formats: a date column is text cells. A host that wants a
// spreadsheet to see dates hands them over as numbers, the days from 1899-12-30, and formats them in the spreadsheet.
// A date is the user's short date in a text cell. The B record counts the rows given to Begin; the heading row is
// not among them.
TEST(Saves, SylkDatesAreTextCellsAndDayNumbersAreNumberCells) {
    const Intl settings{{"sShortDate", "yyyy-mm-dd"}};
    const TempFolder folder;
    const std::string path = folder / "days.slk";
    QxstgHeap* heap = qxstg_begin(0);
    OsSaveContext* sylk = osSaveSylkBegin(heap, 0, path.c_str(), 2, 3, OS_SAVE_HEADINGS);
    ASSERT_NE(sylk, nullptr);
    EXPECT_EQ(osSaveSylkColumn(sylk, "name", 0, OS_SAVE_TEXT), 1);
    EXPECT_EQ(osSaveSylkColumn(sylk, "due", 0, OS_SAVE_DATE), 1);
    EXPECT_EQ(osSaveSylkColumn(sylk, "due_day", 0, OS_SAVE_NUMBER), 1);
    const auto days = [](std::chrono::year_month_day date) {
        return static_cast<double>(
            (std::chrono::sys_days{date} - std::chrono::sys_days{std::chrono::year{1899} / 12 / 30}).count());
    };
    for (const auto& [name, date] :
         {std::pair{"Lamp", std::chrono::year{2027} / 3 / 4}, {"Desk", std::chrono::year{2027} / 12 / 31}}) {
        ShDateTime due{};
        shdtBuildTime(&due, static_cast<int>(date.year()), static_cast<uint8_t>(static_cast<unsigned>(date.month())),
                      static_cast<uint8_t>(static_cast<unsigned>(date.day())), 0, 0, 0, 0);
        // As the exchange page's host counts them.
        ShDateTime base{};
        shdtBuildTime(&base, 1899, 12, 30, 0, 0, 0, 0);
        const double day = shdtDiffDate(&due, &base);
        EXPECT_EQ(day, days(date));
        EXPECT_EQ(osSaveSylkItem(sylk, name), 1);
        EXPECT_EQ(osSaveSylkItem(sylk, &due), 1);
        EXPECT_EQ(osSaveSylkItem(sylk, &day), 1);
    }
    EXPECT_EQ(osSaveSylkEnd(sylk), 1);
    qxstg_end(heap);

    const std::string file = readFile(path);
    EXPECT_EQ(file,
              "ID;PQX\r\nB;Y2;X3\r\n"
              "C;Y1;X1;K\"name\"\r\nC;X2;K\"due\"\r\nC;X3;K\"due_day\"\r\n"
              "C;Y2;X1;K\"Lamp\"\r\nC;X2;K\"2027-03-04\"\r\nC;X3;K46450\r\n"
              "C;Y3;X1;K\"Desk\"\r\nC;X2;K\"2027-12-31\"\r\nC;X3;K46752\r\nE\r\n");
    EXPECT_EQ(cellTypes(path), "0,0:60 0,1:60 0,2:60 1,0:60 1,1:60 1,2:40 2,0:60 2,1:60 2,2:40 ");
    EXPECT_EQ(gnumeric(path), "name|due|due_day\nLamp|2027-03-04|46450\nDesk|2027-12-31|46752\n");

    // Given a date format, a spreadsheet shows those day numbers as the dates.
    std::string formatted = file;
    formatted.insert(formatted.find("C;Y2;"), "P;Pyyyy-mm-dd\r\n");
    formatted.replace(formatted.find("K46450\r\n") + 8, 0, "F;P0;FG0G;Y2;X3\r\n");
    formatted.replace(formatted.find("K46752\r\n") + 8, 0, "F;P0;FG0G;Y3;X3\r\n");
    writeFile(path, formatted);
    EXPECT_EQ(gnumeric(path), "name|due|due_day\nLamp|2027-03-04|2027-03-04\nDesk|2027-12-31|2027-12-31\n");
}
