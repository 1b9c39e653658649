/*
 * Saves the rows of reports in formats that ZTM_SAVEAS and its dialog offer, and checks what lands
 * in the file. The fixture's saved sends the message with a path and returns the file's content;
 * saveThroughDialog picks an entry of the dialog instead. Both expect the number of rows as the
 * answer, where a failure is negative. Sheets, scripts and metafiles are read back by outside
 * programs, so the check does not lean on the writer, while the plain text and HTML tests look at
 * the text itself and share the definitions staff and grouped.
 */
#include <gmock/gmock.h>

#include <dlgs.h>
#include <filesystem>
#include <zentable/connection.h>
#include <zentable/images.h>
#include <zentable/import.h>
#include <zentable/printing.h>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/heap.h"
#include "fixtures/report.h"

#include <cmath>

namespace {

using namespace fixtures;

// The first column is called dept but its database name is t.unit: text formats head it unit, the
// plain HTML table dept. The third row brings a character that HTML must escape and a null number.
const std::string staff =
    "table(column=(type=char(9) name=dept dbname='t.unit' values='Sales\ts/R&D\tr')"
    " column=(type=timestamp name=stamp dbname='stamp') column=(type=long name=pay dbname='pay'))"
    " data('s', null, 10, 's', null, 20, '<', null, null,)";

std::string object(const std::string& start, int x, int y = 0) {
    return start + " x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='40' height='10')";
}

// The fourth part of a format applies to null, so the third row's pay shows none, while the empty
// sum of its group shows 0. The code table turns s into Sales; < is not in it and stays.
const std::string grouped =
    "header(height=20) detail(height=20) summary(height=20) footer(height=20)" + staff +
    "group(level=1 header.height=20 trailer.height=20 by=('dept'))" + object("text(band=header text='<b>Dept'", 0) +
    object("column(band=detail id=1 edit.codetable=yes", 0) +
    object("column(band=detail id=3 alignment='1' format='0.0;0.0;0;none'", 50) +
    object("compute(band=trailer.1 expression='sum(pay for group 1)' format='0;0;0;0'", 50) +
    object("text(band=footer text='Foot'", 0) + object("text(band=summary text='End' alignment='2'", 50);

// Objects at x 0 and x 50 make two columns. The trailer of the first group holds 10 + 20 = 30 and
// follows its rows.
const std::string groupedRows =
    "\r\n<tr><th align=left><b>Dept<th>"
    "\r\n<tr><td align=left>Sales<td align=right>10.0"
    "\r\n<tr><td align=left>Sales<td align=right>20.0"
    "\r\n<tr><td><td align=left>30"
    "\r\n<tr><td align=left>&lt;<td align=right>none"
    "\r\n<tr><td><td align=left>0";

class SaveRows : public testing::Test {
protected:
    std::string saved(const Report& report, int type) const {
        EXPECT_EQ(report.send(ZTM_SAVEAS, type, path.c_str()), report.rowCount());
        return readFile(path);
    }

    TempFolder folder;
    std::string path = folder / "rows.txt";
};

TEST_F(SaveRows, EveryOtherTypeIsTabSeparatedText) {
    const Report report{staff, hidden};
    const std::string rows = "s\t10\r\ns\t20\r\n<\t\r\n";
    // The timestamp column is left out of the text, so a row is dept and pay, and a null leaves an
    // empty cell.
    EXPECT_EQ(saved(report, 2), rows);
    EXPECT_EQ(saved(report, -5), "unit\tpay\r\n" + rows);
    EXPECT_EQ(report.send(ZTM_SAVEAS, 11), -1);
    EXPECT_EQ(report.send(ZTM_SAVEAS, 2), -2);
    EXPECT_EQ(report.send(ZTM_SAVEAS, 0, path.c_str()), -2);
    EXPECT_EQ(report.send(ZTM_SAVEAS, 14, (folder / "none\\a").c_str()), -1);
}

TEST_F(SaveRows, TheDialogChoosesNameAndFormat) {
    const Report report{staff, {.style = 0}};
    // Set up before the message is sent, because the send does not return until the dialog closes;
    // the callback runs while it is open, which is why the frame is disabled inside and enabled
    // after.
    const NextDialog choose{[&](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(report.frame()));
        EXPECT_EQ(SendDlgItemMessageA(dialog, cmb1, CB_GETCOUNT, 0, 0), 19);
        EXPECT_EQ(SendDlgItemMessageA(dialog, cmb1, CB_GETCURSEL, 0, 0), 13);
        SetDlgItemTextA(dialog, edt1, path.c_str());
        press(dialog, IDOK);
    }};
    EXPECT_EQ(report.send(ZTM_SAVEAS, 0), 3);
    EXPECT_TRUE(readFile(path).starts_with("unit\tpay"));
    EXPECT_TRUE(IsWindowEnabled(report.frame()));
}

void saveThroughDialog(const Report& report, int entry, const std::string& path) {
    EXPECT_EQ(saveRowsThroughDialog(report, entry, path), report.rowCount()) << entry;
}

TEST_F(SaveRows, EachEntryOfTheDialogIsWrittenInItsFormat) {
    const Report report{staff, {.style = 0}};
    // Some formats keep a null number as an empty cell, others write 0.
    const std::string rows = "s|10\ns|20\n<|", zero = "s|10\ns|20\n<|0\n";
    const auto sheet = [](const std::string& file) {
        return shell(
            "ssconvert -T Gnumeric_stf:stf_assistant -O 'separator=| quoting-mode=never eol=unix format=raw' '" +
            unixPath(file) + "' fd://1 2>/dev/null");
    };
    // The script's table bears the file's name, so rows.sql must be queried as rows.
    const auto script = [](const std::string& file) {
        return shell("sqlite3 :memory: '.read " + unixPath(file) + "' 'select * from rows'");
    };
    // The plus turns a lambda without captures into a function pointer, so sheet and script fit
    // the same tuple type.
    const std::tuple<int, const char*, decltype(+sheet), std::string> cases[] = {
        {1, "rows.csv", sheet, rows + "\n"},
        {2, "rows.csv", sheet, "unit|pay\n" + rows + "\n"},
        {4, "rows.dbf", sheet, "UNIT|PAY\n" + zero},
        {5, "rows.dif", sheet, zero},
        {6, "rows.xls", sheet, rows + "\n"},
        {7, "rows.xls", sheet, "unit|pay\n" + rows + "\n"},
        {10, "rows.sql", script, "s|10.0\ns|20.0\n<|\n"},
        {11, "rows.slk", sheet, zero},
        {12, "rows.slk", sheet, "unit|pay\n" + zero},
        {15, "rows.wks", sheet, rows + "\n"},
        {16, "rows.wks", sheet, "unit|pay\n" + rows + "\n"},
        {17, "rows.wk1", sheet, rows + "\n"},
        {18, "rows.wk1", sheet, "unit|pay\n" + rows + "\n"},
    };
    for (const auto& [entry, file, read, cells] : cases) {
        // Entries share file names, so a folder per entry keeps them apart without changing the
        // name, on which the script's table depends.
        const std::string saved = folder / (std::to_string(entry) + "\\" + file);
        CreateDirectoryA((folder / std::to_string(entry)).c_str(), nullptr);
        saveThroughDialog(report, entry, saved);
        EXPECT_EQ(read(saved), cells) << entry;
    }

    // No reader of the older dBase format is at hand: its version byte and the first record show it.
    saveThroughDialog(report, 3, folder / "rows.db2");
    const std::string older = readFile(folder / "rows.db2");
    EXPECT_EQ(older.substr(0, 1), "\2");
    // The header takes 521 bytes; the record is a blank deletion mark and dept padded to its nine
    // characters, ten in all.
    EXPECT_EQ(older.substr(521, 10), " s        ");
}

// A format that cannot hold the rows fails the save, and the file that was there stays: a dBase record is 4000 bytes at
// most, an Excel sheet holds 16384 rows, and WK1 rows are numbered to 65535.
TEST_F(SaveRows, ASaveThatTheFormatRefusesKeepsTheOldFile) {
    std::string wide = "table(";
    // 17 columns of 255 characters make 4335, more than the 4000 of a dBase record.
    for (int c = 1; c <= 17; ++c) wide += "column=(type=char(255) name=c" + std::to_string(c) + " dbname='c')";
    wide += ") data(";
    for (int c = 1; c <= 17; ++c) wide += "'x', ";
    const Report wideRecord{wide + ")", {.style = 0}};
    const Report manyRows{"table(column=(type=long name=n dbname='n'))", {.style = 0}};
    std::string numbers;
    // 65536 rows exceed the sheet of entry 6. Entry 18 writes headings too, which makes 65537
    // lines, one more than the numbers 0 to 65535 can name.
    for (int n = 1; n <= 65536; ++n) numbers += std::to_string(n) + "\r\n";
    ZtImportRequest request{numbers.c_str(), ZT_IMPORT_STRING};
    ASSERT_EQ(manyRows.send(ZTM_IMPORT, 0, &request), 65536);

    const std::string kept = folder / "kept";
    CreateDirectoryA(kept.c_str(), nullptr);
    const std::string old = "the user's old file\r\n";
    for (const auto& [report, entry] : {std::pair{&wideRecord, 4}, {&manyRows, 6}, {&manyRows, 18}}) {
        const std::string file = kept + "\\rows.out";
        writeFile(file, old);
        EXPECT_EQ(saveRowsThroughDialog(*report, entry, file), -1) << entry;
        EXPECT_EQ(readFile(file), old) << entry;
        // One file in the folder means that the refused save left no temporary file beside the old
        // one.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator{kept}, {}), 1) << entry;
    }
}

TEST_F(SaveRows, TheScriptEntryWritesDatesAsLiterals) {
    const Report report{
        "table(column=(type=char(5) name=n dbname='n') column=(type=date name=d dbname='d')"
        " column=(type=datetime name=at dbname='at'))"
        " data('a', 1600-01-01, 9999-12-31 23:59:59, 'b', null, null,)",
        {.style = 0}};
    saveThroughDialog(report, 10, folder / "days.sql");
    // The first row carries far years, 1600 and 9999, and the second nulls, which come back as
    // empty fields.
    EXPECT_EQ(shell("sqlite3 :memory: '.read " + unixPath(folder / "days.sql") + "' 'select * from days'"),
              "a|1600-01-01|9999-12-31 23:59:59\nb||\n");
}

TEST_F(SaveRows, TheMetafileEntryWritesTheReportsPicture) {
    const Report report{grouped, {.style = 0}};
    saveThroughDialog(report, 19, folder / "rows.wmf");

    const HGLOBAL block = ztMetaFile(report, nullptr, 0, 0);
    ASSERT_NE(block, nullptr);
    // The structure is copied while the block is locked, as the pointer ends with the unlock.
    // GlobalFree releases the block alone; the metafile inside it is a handle of its own and is
    // deleted separately.
    const METAFILEPICT picture = *static_cast<const METAFILEPICT*>(GlobalLock(block));
    GlobalUnlock(block);
    GlobalFree(block);
    // CopyMetaFileA writes the file and also returns a handle, which has to be released; the file
    // on disk stays.
    DeleteMetaFile(CopyMetaFileA(picture.hMF, (folder / "host.wmf").c_str()));
    DeleteMetaFile(picture.hMF);
    // The host's picture, after a placeable header that tells readers its size.
    const std::string saved = readFile(folder / "rows.wmf");
    EXPECT_EQ(saved.substr(0, 4), "\xD7\xCD\xC6\x9A");
    EXPECT_EQ(saved.substr(22), readFile(folder / "host.wmf"));
    const std::string drawing = shell("wmf2svg '" + unixPath(folder / "rows.wmf") + "'");
    EXPECT_THAT(drawing, testing::HasSubstr("<text"));
    double width = 0, height = 0;
    ASSERT_EQ(std::sscanf(drawing.c_str() + drawing.find("<svg"), "<svg width=\"%lf\" height=\"%lf\"", &width, &height),
              2);
    EXPECT_NEAR(height / width, 1.0 * picture.yExt / picture.xExt, 0.02);
}

TEST_F(SaveRows, AReportWithoutNamedObjectsIsAPlainHtmlTable) {
    // With no objects to place, the table takes all three columns, the timestamp too, and shows s
    // as stored rather than Sales.
    EXPECT_EQ(saved(Report{staff, hidden}, 14),
              "<table border>\r\n<tr><th>dept<th>stamp<th>pay\r\n<tr><td>s<td><td>10"
              "\r\n<tr><td>s<td><td>20\r\n<tr><td>&lt;<td><td>\r\n</table>");
}

TEST_F(SaveRows, FreeFormHtmlPlacesObjectsByTheirPositions) {
    // The added text starts at x 55, inside the 50 to 90 of End, and so shares its column; at y 12
    // it lies below Foot, which ends at 10, and gets a row of its own.
    const Report report{"zentable(units=1)" + grouped + object("text(band=footer text='Below'", 55, 12), hidden};
    EXPECT_EQ(saved(report, 14), "<table>" + groupedRows + "\r\n<tr><th><th align=center>End" +
                                     "\r\n<tr><th align=left>Foot<th>\r\n<tr><th><th align=left>Below\r\n</table>");
}

TEST_F(SaveRows, ComputedTextsAreEscapedLikeTheItemsTheyShow) {
    const Report report{
        "zentable(units=1) detail(height=20)" + staff + object("compute(band=detail name=shown expression='dept'", 0),
        hidden};
    EXPECT_EQ(saved(report, 14),
              "<table>\r\n<tr><td align=left>s\r\n<tr><td align=left>s"
              "\r\n<tr><td align=left>&lt;\r\n</table>");
}

TEST_F(SaveRows, TheTestHookTakesItsRequestsFromTheProfile) {
    const Report report{staff, hidden};
    const auto put = [](const char* section, const char* key, const char* value) {
        WritePrivateProfileStringA(section, key, value, "#vqqa.ini");
    };
    // A null key removes the whole section. The profile has no folder in its name and so lies in
    // the Windows folder, where requests of an earlier run would otherwise still be found.
    for (const char* section : {"Describe", "Item", "Save", "Output"}) put(section, nullptr, nullptr);
    for (const auto& [command, result] : {std::pair{1, -5}, {2, -5}, {3, -1}, {4, 0}}) {
        EXPECT_EQ(report.send(ZTM_QAHOOK, command), result);
    }
    put("Describe", "Command", "zentable.column.count");
    EXPECT_EQ(report.send(ZTM_QAHOOK, 1), -1);
    put("Output", "Filename", path.c_str());
    EXPECT_EQ(report.send(ZTM_QAHOOK, 1), 0);
    EXPECT_EQ(readFile(path), "3");

    put("Item", "Column", "3");
    // Row 2 comes first and writes 20. Row 3 holds a null, is refused with -6 and leaves that file
    // as it was.
    for (const auto& [row, result] : {std::pair{"2", 0}, {"3", -6}}) {
        put("Item", "Row", row);
        EXPECT_EQ(report.send(ZTM_QAHOOK, 2), result);
        EXPECT_EQ(readFile(path), "20");
    }
    put("Save", "Filename", path.c_str());
    put("Save", "Headings", "1");
    EXPECT_EQ(report.send(ZTM_QAHOOK, 3), 3);
    EXPECT_TRUE(readFile(path).starts_with("unit\tpay"));
}

// Texts that come from the database are data, wherever a report shows them: the headers that a dynamic crosstab
// makes of its values and a text object whose text is an expression. A constant text is the designer's markup.
TEST_F(SaveRows, TextsFromTheDataAreEscapedAndTheDesignersMarkupIsNot) {
    // One value holds HTML markup and an ampersand, the other looks like rich text; both must
    // reach the page as plain characters.
    const Database db{
        "create table t (kind varchar(20), amount integer);"
        "insert into t values ('<b>5</b>&', 1), ('{\\rtf6}\\par', 2)"};
    const std::string crosstab =
        "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20) table("
        "column=(name=kind dbname='kind' type=char(20)) column=(name=amount dbname='amount' type=number)"
        " retrieve=\"select kind, amount from t\") " +
        object("text(band=header name=kind_t text='<i>Kind'", 0) +
        object("text(band=header name=amount_t text='@kind'", 50) + object("column(band=detail id=1 name=kind", 0) +
        object("column(band=detail id=2 name=amount", 50) +
        "crosstab(band=foreground crosstabonly=yes columns=\"kind\" rows=\"kind\" values=\"sum(amount for crosstab)\")";
    const std::string freeForm =
        "zentable(units=1) header(height=20) detail(height=20) table("
        "column=(name=kind dbname='kind' type=char(20)) retrieve=\"select kind from t\") " +
        object("text(band=header name=heading text='<i>Kind'", 0) +
        object("text(band=detail name=shown text='x~tkind'", 0);
    for (const auto& [definition, cell] : {std::pair{crosstab, "<th align=left>"}, {freeForm, "<td align=left>"}}) {
        Report report{definition, hidden};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 2);
        const std::string html = report.describe("zentable.data.htmltable");
        EXPECT_EQ(saved(report, 14), html);
        EXPECT_NE(html.find(cell + std::string{"&lt;b&gt;5&lt;/b&gt;&amp;"}), std::string::npos) << html;
        EXPECT_NE(html.find(cell + std::string{"{\\rtf6}\\par"}), std::string::npos) << html;
        // The markup of the data must not appear, while the constant heading keeps its own tag.
        EXPECT_EQ(html.find("<b>"), std::string::npos) << html;
        EXPECT_NE(html.find("<th align=left><i>Kind"), std::string::npos) << html;
    }
}

// Readers of .wmf files, ours among them, size the picture by its placeable header; ours then draws what the window
// shows, pixel for pixel: texts cut to their cells, wrapped where the screen wraps them, in fonts with and without
// a height, a heading's "&" taken as the screen takes it.
TEST_F(SaveRows, TheMetafileFileIsReadAsTheWindowShowsIt) {
    const auto cell = [](int x, const std::string& more) {
        return " x='" + std::to_string(x) + "' y='2' width='90' height='26' font.face='Arial' font.height='-9' " +
               more + ")";
    };
    const std::string lorem = "text(band=detail text='Lorem ipsum dolor sit amet, consectetur adipiscing elit'";
    const std::string definition =
        "zentable(units=1 color=16777215) header(height=20) detail(height=34)"
        " table(column=(type=long name=n dbname='n')) data(12345, 7)"
        " text(band=header text='Number' x='302' y='2' width='90' height='16' alignment='1' font.face='Arial'"
        " font.height='-9') text(band=header text='R&&D, &Sales and &Marketing' x='2' y='2' width='90'"
        " height='16' font.face='Arial' font.height='-9' color='255')" +
        lorem + cell(2, "") + lorem + cell(102, "alignment='2'") + lorem + cell(202, "alignment='1' font.height='0'") +
        "column(band=detail id=1" + cell(302, "alignment='1'");
    const Report report{definition, {.width = 420, .style = WS_VISIBLE}};
    const std::string name = folder / "rows.wmf";
    saveThroughDialog(report, 19, name);

    const std::string file = readFile(name);
    ASSERT_GT(file.size(), 22u);
    // The casts to uint8_t stop a byte such as 0xD7 from being extended as a negative number.
    const auto word = [&](size_t at) { return static_cast<uint16_t>(uint8_t(file[at]) | uint8_t(file[at + 1]) << 8); };
    EXPECT_EQ(file.substr(0, 4), "\xD7\xCD\xC6\x9A");
    uint16_t checksum = 0;
    // The checksum at byte 20 is the exclusive or of the ten words before it.
    for (size_t at = 0; at < 20; at += 2) checksum ^= word(at);
    EXPECT_EQ(word(20), checksum);
    // The box, in pixels of the screen, is the picture that a host gets: the report's objects reach x = 392, and 8
    // more; its height, in hundredths of millimetres, tells the header and the two rows.
    const HGLOBAL block = ztMetaFile(report, nullptr, 0, 0);
    ASSERT_NE(block, nullptr);
    const METAFILEPICT picture = *static_cast<const METAFILEPICT*>(GlobalLock(block));
    GlobalUnlock(block);
    GlobalFree(block);
    DeleteMetaFile(picture.hMF);
    const int pixelsPerInch = GetDeviceCaps(support::WindowDc{nullptr}, LOGPIXELSX);
    // An inch has 2540 hundredths of a millimetre, so at 96 pixels per inch a height of 2540 is 96
    // pixels.
    const int height = static_cast<int>(std::lround(picture.yExt * pixelsPerInch / 2540.0));
    EXPECT_GE(height, 20 + 2 * 34);
    // Left, top, right, bottom and units per inch. 392 is 302 + 90, the right edge of the last
    // column.
    EXPECT_EQ(std::vector<int>({word(6), word(8), word(10), word(12), word(14)}),
              std::vector<int>({0, 0, 400, height, pixelsPerInch}));

    const Heap heap;
    Canvas played{420, 171};
    // The image is asked for in its natural size, so pixels of file and window can be compared one
    // to one.
    const OsImageRequest request{heap, 0, played.dc(), name.c_str(), nullptr, nullptr, OS_IMAGE_NATURAL_SIZE};
    OsImage* image = osImageCreate(&request);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(std::pair(image->naturalWidth, image->naturalHeight), std::pair(400, height));
    osImageDraw(image, played.dc(), 0, 0);
    osImageDestroy(image);
    const Canvas shown{report};
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < 400; ++x) differing += shown.pixel(x, y) != played.pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
    // Guards against two empty pictures, which would be equal as well.
    EXPECT_GT(shown.count(RGB(0, 0, 0)), 1000);
}

}  // namespace
