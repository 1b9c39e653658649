// What the pages say about saving, reloading and the text files, driven as a host drives it.
#include <gtest/gtest.h>
#include <zentable/persistence.h>
#include <zentable/rows.h>
#include <zentable/save_as.h>

#include "fixtures/files.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The tests below write reports and rows to files in a temporary folder, then reload them or
// compare the bytes with an expected text. Files are made in two ways: by sending the report
// window a save message, whose answer is the number of rows, or by feeding headings and items to
// the text and CSV writers. This definition supplies the rows for several tests, with a comma and
// quotation marks in its texts so that quoting shows. The grouped tests build theirs with
// groupedSales.
const std::string listing =
    "zentable(units=1) detail(height=20) footer(height=20)"
    "table(column=(type=char(10) name=n dbname=\"n\") column=(type=number name=v dbname=\"v\")"
    " column=(type=date name=d dbname=\"d\"))"
    "data(\"a,b\", 1234.5, 2026-12-01, \"say ~\"hi~\"\", 0.1, 2026-01-02)"
    "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
    "column(band=detail id=2 x=\"64\" y=\"0\" width=\"60\" height=\"16\" format=\"#,##0.00\")"
    "compute(band=footer name=pages expression=\"'Page ' + page() + ' of ' + pagecount()\""
    " x=\"0\" y=\"0\" width=\"200\" height=\"16\")";

// Each char becomes one wide character without any code page conversion, which is right for ASCII
// text.
std::wstring wide(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Files, EachPersistenceCallAnswers) {
    TempFolder folder;
    const std::string path = folder / "orders.vqr";
    // The cut comes before the data, so the design has columns but no rows. It also drops the
    // display objects that follow the data.
    const std::string design = listing.substr(0, listing.find("data("));
    Report report{design, hidden};
    for (const double value : {1.0, 2.0}) report.set(static_cast<int>(report.insertRow()), "v", value);
    ZtInstance* compiled = compileReport(design);
    // This call creates the file and answers 1. The next two write into a file that exists and
    // answer 0 for success; given an absent path they report a storage failure instead of creating
    // it.
    EXPECT_EQ(ztSaveFile(wide(path).c_str(), "", compiled, nullptr, nullptr), 1);
    EXPECT_EQ(ztSaveObjects(wide(path).c_str(), report), 0);
    EXPECT_EQ(ztSaveData(wide(path).c_str(), report), 0);
    EXPECT_EQ(ztSaveData(wide(folder / "absent.vqr").c_str(), report), ZT_STORAGE_FAILED);
    EXPECT_EQ(ztSaveObjects(wide(folder / "absent.vqr").c_str(), report), ZT_STORAGE_FAILED);
    EXPECT_EQ(ztSaveData(nullptr, report), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztSaveObjects(nullptr, report), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztSaveLibrary(compiled, (folder / "none.zto").c_str(), "entry"), 0);
    // Saving does not take over the instance, so the test still has to free it.
    ztFree(compiled);

    ZtInstance* loaded = ztLoadFile(wide(path).c_str(), nullptr);
    ASSERT_TRUE(loaded);
    Report again{loaded, hidden};
    // Loading the file brings back the definition without rows, although ztSaveData has already
    // stored two there. They arrive with the separate ztLoadData call.
    EXPECT_EQ(again.rowCount(), 0);
    EXPECT_EQ(ztLoadData(wide(path).c_str(), again), 0);
    EXPECT_EQ(again.rowCount(), 2);
    EXPECT_EQ(ztLoadData(wide(folder / "none.vqr").c_str(), again), ZT_STORAGE_FAILED);
    EXPECT_EQ(ztLoadData(wide(path).c_str(), nullptr), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztLoadFile(wide(folder / "none.vqr").c_str(), nullptr), nullptr);
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_REPORT_FILE, (folder / "rows.vqr").c_str()), 2);

    const std::string copy = folder / "copy.vqr";
    ZtInstance* blank = compileReport(design);
    // The target of the copy is first created as a file without rows, because ztSaveDataCopy fails
    // for a target that does not exist. Its first argument is the target and its second the
    // source.
    EXPECT_EQ(ztSaveFile(wide(copy).c_str(), "", blank, nullptr, nullptr), 1);
    ztFree(blank);
    QxstgHeap* heap = qxstg_begin(0);
    EXPECT_EQ(ztSaveDataCopy(wide(copy).c_str(), wide(path).c_str(), heap, 0), 0);
    EXPECT_EQ(ztSaveDataCopy(nullptr, wide(path).c_str(), heap, 0), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztSaveDataCopy(wide(folder / "absent.vqr").c_str(), wide(path).c_str(), heap, 0), ZT_STORAGE_FAILED);
    qxstg_end(heap);
    EXPECT_EQ(ztLoadData(wide(copy).c_str(), again), 0);
    // The report already held two rows, so 2 instead of 4 shows that loading replaces the rows and
    // does not append.
    EXPECT_EQ(again.rowCount(), 2);
}

// The user's short date form, as Windows writes it.
std::string shortDate(WORD year, WORD month, WORD day) {
    char text[80] = "";
    const SYSTEMTIME date{.wYear = year, .wMonth = month, .wDay = day};
    // The format follows the user's regional settings, so the expected texts are built with this
    // helper instead of being written out for one locale.
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, sizeof text);
    return text;
}

// Numbers without the column's display format, dates in the short form, CR LF line ends, and each format's quoting.
TEST(Files, TextAndCsvFromSaveRowsAsAndTheWriters) {
    TempFolder folder;
    Report report{listing, hidden};
    // A negative format code asks for a heading line; the positive code leaves it out, as the
    // grouped text test shows. The answer counts the two data rows and not the heading.
    EXPECT_EQ(report.send(ZTM_SAVEAS, -ZT_SAVEAS_TEXT, (folder / "rows.txt").c_str()), 2);
    EXPECT_EQ(readFile(folder / "rows.txt"), "n\tv\td\r\na,b\t1234.5\t" + shortDate(2026, 12, 1) +
                                                 "\r\nsay \"hi\"\t0.1\t" + shortDate(2026, 1, 2) + "\r\n");

    QxstgHeap* heap = qxstg_begin(0);
    // The writer is told the numbers of rows and columns at the start. No call ends a row: with
    // three columns, every third item closes its line.
    OsSaveContext* csv = osSaveCsvBegin(heap, 0, (folder / "rows.csv").c_str(), 2, 3, OS_SAVE_HEADINGS);
    ASSERT_TRUE(csv);
    // The columns are declared before the items, since items are passed as untyped pointers. The
    // kind given here matches what the pointer refers to: a text, a double or a date structure.
    osSaveCsvColumn(csv, "n", 10, OS_SAVE_TEXT);
    osSaveCsvColumn(csv, "v", 8, OS_SAVE_NUMBER);
    osSaveCsvColumn(csv, "d", 12, OS_SAVE_DATE);
    const double number = 1234.5;
    // The year counts from 1900 and the month from 0, so 126 and 11 mean December 2026. The day
    // counts from 1.
    const ShDateTime date{.year = 126, .month = 11, .day = 1, .hour = 255};
    osSaveCsvItem(csv, "a,b");
    osSaveCsvItem(csv, &number);
    osSaveCsvItem(csv, &date);
    osSaveCsvItem(csv, "say \"hi\"\tthere");
    // A null pointer writes an empty field but still uses up its column. The two of them complete
    // the second row, which ends in two commas.
    osSaveCsvItem(csv, nullptr);
    osSaveCsvItem(csv, nullptr);
    // The file is ended before it is read back and before the heap that the writer was created on
    // is released.
    EXPECT_EQ(osSaveCsvEnd(csv), 1);
    qxstg_end(heap);
    EXPECT_EQ(readFile(folder / "rows.csv"),
              "n,v,d\r\n\"a,b\",1234.5," + shortDate(2026, 12, 1) + "\r\nsay \"hi\"\tthere,,\r\n");

    // A line break is quoted in both, a separator only in its own format. A date-time: the short date, a blank and the
    // time of day; a time alone: that time.
    const ShDateTime moment{.year = 126, .month = 11, .day = 1, .hour = 9, .minute = 30, .second = 5};
    const ShDateTime clock{.year = -32767, .month = 0, .day = 0, .hour = 21, .minute = 5, .second = 0};
    for (const bool comma : {false, true}) {
        const std::string path = folder / (comma ? "lines.csv" : "lines.txt");
        heap = qxstg_begin(0);
        // The text and CSV writers have functions of the same signatures, so choosing them by
        // pointer lets one body check both formats.
        auto begin = comma ? osSaveCsvBegin : osSaveTextBegin;
        auto column = comma ? osSaveCsvColumn : osSaveTextColumn;
        auto item = comma ? osSaveCsvItem : osSaveTextItem;
        auto end = comma ? osSaveCsvEnd : osSaveTextEnd;
        OsSaveContext* file = begin(heap, 0, path.c_str(), 1, 3, OS_SAVE_HEADINGS);
        // The heading contains a comma and a tab, so it has to be quoted in either format.
        column(file, "n,\tm", 10, OS_SAVE_TEXT);
        column(file, "t", 12, OS_SAVE_DATE_TIME);
        column(file, "h", 12, OS_SAVE_TIME);
        item(file, "two\r\nlines");
        item(file, &moment);
        item(file, &clock);
        EXPECT_EQ(end(file), 1);
        qxstg_end(heap);
        const std::string separator = comma ? "," : "\t";
        EXPECT_EQ(readFile(path), "\"n,\tm\"" + separator + "t" + separator + "h\r\n\"two\r\nlines\"" + separator +
                                      shortDate(2026, 12, 1) + " 09:30:05" + separator + "21:05:00\r\n");
    }
}

TEST(Files, HtmlTakesNoHeadingsAndCountsTheWindowsPages) {
    TempFolder folder;
    // The window is not created hidden here, because the page numbers in the file come from the
    // pages of the window.
    Report report{listing};
    // Ten rows, numbered 3 to 12, join the two from the definition and make twelve.
    for (int row = 3; row <= 12; ++row) report.set(static_cast<int>(report.insertRow()), "v", row);
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_HTML, (folder / "a.htm").c_str()), 12);
    // The negative code, which adds headings to a text file, changes nothing for HTML: both files
    // are equal byte for byte.
    EXPECT_EQ(report.send(ZTM_SAVEAS, -ZT_SAVEAS_HTML, (folder / "b.htm").c_str()), 12);
    EXPECT_EQ(readFile(folder / "a.htm"), readFile(folder / "b.htm"));

    // Twelve rows of 20 pixels fill two of the window's pages: the footer that follows the last row is on the second.
    const std::string html = readFile(folder / "a.htm");
    EXPECT_NE(html.find("<tr><th align=left>Page 2 of 2<th>\r\n</table>"), std::string::npos) << html;
    // Evaluating the expressions at row 12 must agree with the footer in the file, as both take
    // their numbers from the same window.
    EXPECT_EQ(report.describe("evaluate('page()', 12)"), "2");
    EXPECT_EQ(report.describe("evaluate('pagecount()', 12)"), "2");
}

// A report takes its list of libraries as it is given, without opening them; only a report's own record is taken.
TEST(Files, ALibraryListIsKeptWithoutOpeningItsFiles) {
    TempFolder folder;
    const std::string missing = folder / "none.lib";
    const char* libraries[] = {missing.c_str()};
    ZtInstance* report = compileReport(listing);
    // The listed file does not exist, and the call still answers 0. An empty list, given as null
    // with a count of 0, is accepted too.
    EXPECT_EQ(ztSetLibrary(report, libraries, 1), 0);
    EXPECT_EQ(ztSetLibrary(report, nullptr, 0), 0);
    char notAReport[64] = "zt";
    // The argument is checked before use: memory that is not a report's record and a null pointer
    // both give -5.
    EXPECT_EQ(ztSetLibrary(reinterpret_cast<ZtInstance*>(notAReport), libraries, 1), -5);
    EXPECT_EQ(ztSetLibrary(nullptr, libraries, 1), -5);
    // Neither call took over the instance, so it is freed here.
    ztFree(report);
}

// The grouped report of the page on definitions: its HTML table has a row for each group's header and trailer, and
// writes the summary as heading cells.
// Three sales grouped by region, with the given bands and objects.
std::string groupedSales(const std::string& bands, const std::string& objects) {
    // The data is already in order of region, so the rows form two groups: East with 10 and 2, and
    // West with 5. The bands come before the table, and the objects after the group because they
    // can refer to its header.1 and trailer.1 bands.
    return "release 5;"
           "zentable(units=1) " +
           bands +
           "table(column=(type=char(10) name=region dbname=\"region\") column=(type=number name=amount "
           "dbname=\"amount\"))"
           "data(\"East\", 10, \"East\", 2, \"West\", 5)"
           "group(level=1 header.height=20 trailer.height=20 by=(\"region\"))" +
           objects;
}

TEST(Files, HtmlHoldsTheGroupsHeadersAndTrailersAndTheSummaryAsHeadings) {
    const std::string grouped =
        groupedSales("detail(height=20) summary(height=20)",
                     "column(band=header.1 id=1 x=\"0\" y=\"2\" width=\"80\" height=\"16\")"
                     "column(band=detail id=2 x=\"80\" y=\"2\" width=\"80\" height=\"16\" alignment=\"1\")"
                     "compute(band=trailer.1 name=region_sum expression=\"sum(amount for group 1)\" alignment=\"1\""
                     " x=\"80\" y=\"2\" width=\"80\" height=\"16\")"
                     "compute(band=summary name=all_sum expression=\"sum(amount for all)\" alignment=\"1\""
                     " x=\"80\" y=\"2\" width=\"80\" height=\"16\")");
    TempFolder folder;
    Report report{grouped, hidden};
    // The answer is 3, the number of detail rows, although the table written has eight rows with
    // the headers, trailers and summary.
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_HTML, (folder / "groups.htm").c_str()), 3);
    // Objects at x 0 fill the first cell and those at x 80 the second, and a place without an
    // object stays an empty cell. The sums are 10 + 2 = 12 for East, 5 for West and 17 for all.
    EXPECT_EQ(readFile(folder / "groups.htm"),
              "<table>"
              "\r\n<tr><td align=left>East<td>\r\n<tr><td><td align=right>10\r\n<tr><td><td align=right>2"
              "\r\n<tr><td><td align=right>12"
              "\r\n<tr><td align=left>West<td>\r\n<tr><td><td align=right>5\r\n<tr><td><td align=right>5"
              "\r\n<tr><th><th align=right>17\r\n</table>");
}

// Tab-separated text holds the detail rows alone, without the groups' headers and trailers or the sums. In HTML each
// line of texts of the header band is a heading row of its own.
TEST(Files, TextHoldsTheDetailRowsAloneAndEachHeaderLineIsAHeadingRow) {
    // The two header texts stand at y 2 and y 22, on different lines of the 40 pixel band. That is
    // what makes them two heading rows instead of two cells of one.
    const std::string grouped = groupedSales(
        "header(height=40) detail(height=20) summary(height=20)",
        "text(band=header text=\"Sales\" x=\"0\" y=\"2\" width=\"80\" height=\"16\")"
        "text(band=header text=\"Amount\" x=\"80\" y=\"22\" width=\"80\" height=\"16\")"
        "column(band=header.1 id=1 x=\"0\" y=\"2\" width=\"80\" height=\"16\")"
        "column(band=detail id=2 x=\"80\" y=\"2\" width=\"80\" height=\"16\")"
        "compute(band=trailer.1 expression=\"sum(amount for group 1)\" x=\"80\" y=\"2\" width=\"80\" height=\"16\")"
        "compute(band=summary expression=\"sum(amount for all)\" x=\"80\" y=\"2\" width=\"80\" height=\"16\")");
    TempFolder folder;
    Report report{grouped, hidden};
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_TEXT, (folder / "groups.txt").c_str()), 3);
    // The region is in each line although the detail band shows just the amount: the text format
    // takes its values from the table's columns and not from the objects on the bands.
    EXPECT_EQ(readFile(folder / "groups.txt"), "East\t10\r\nEast\t2\r\nWest\t5\r\n");
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_HTML, (folder / "groups.htm").c_str()), 3);
    const std::string html = readFile(folder / "groups.htm");
    // The comparison stops at the first data cell, so it covers the heading rows and the opening
    // tag of the row after them. The second row starts with an empty cell, since Amount stands at
    // x 80.
    EXPECT_EQ(html.substr(0, html.find("<td")),
              "<table>\r\n<tr><th align=left>Sales<th>\r\n<tr><th><th align=left>Amount\r\n<tr>")
        << html;
}

}  // namespace
