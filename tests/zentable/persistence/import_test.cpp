/*
 * Sends import requests to reports and checks the answer together with what the rows then hold.
 * Text comes from a string, the clipboard, or a file read through a filter that its extension
 * selects. A positive answer counts the lines imported, a negative one names the reason for
 * stopping. The later tests let the host or the user step in through item error events, message
 * boxes and the file dialog, and check what is left of an import that stops halfway.
 */
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/import.h>

#include <cfloat>
#include <limits>

#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/report.h"
#include "support/os/owners.h"

namespace {

using namespace fixtures;

// Column b starts as '-' and has a code table: Yes stands for y, and None for null. The detail
// object with id 2 turns the table on for that column, so imported text is looked up in it.
const std::string three =
    "detail(height=20) table(column=(type=char(20) name=a dbname='a')"
    " column=(type=char(9) name=b dbname='b' initial='-' values='Yes\ty/None\tnull!')"
    " column=(type=long name=c dbname='c'))"
    " column(band=detail id=2 edit.codetable=yes x='0' y='0' width='9' height='9')";

// The request is taken by value since its text is replaced here; whatever a caller puts in that
// member is lost. The message is sent, not posted, so the copy outlives the import.
LRESULT import(const Report& report, const char* text, ZtImportRequest request = {nullptr, ZT_IMPORT_STRING}) {
    request.text = text;
    return report.send(ZTM_IMPORT, 0, &request);
}

std::string items(const Report& report) { return report.column(1) + '|' + report.column(2) + '|' + report.column(3); }

TEST(Import, FieldsLinesAndRanges) {
    constexpr char lines[] = "a\tb\t1\r\nc\td\t2\r\ne\tf\t3\r\n";
    const struct {
        const char* text;
        ZtImportRequest request;
        int result;
        const char* items;
    } cases[] = {
        {"a\t\t1\r\n\r\nb\tYes\r\nc\tNone", {0, 2}, 4, "a <null> b c|- - y <null>|1 <null> <null> <null>"},
        {"\"x\t\"\"y\"dropped\t\"open", {0, 2}, 1, "x\t\"y|open|<null>"},
        {"a\nb\tc", {0, 2}, 1, "a\nb|c|<null>"},
        {"a\tb\t1\textra\t\"more\"\r\nc", {0, 2}, 2, "a c|b -|1 <null>"},
        {lines, {0, 2, 0, 2}, 2, "a c|b d|1 2"},
        {lines, {0, 2, 2, 2}, 1, "c|d|2"},
        {lines, {0, 2, 3, 0, 2, 2, 1}, 1, "f|-|<null>"},
        {lines, {0, 2, -5, 1, 1, 1, 2}, 1, "<null>|a|<null>"},
        {lines, {0, 2, 9}, -1, "||"},
        {"", {0, 2}, -1, "||"},
        {lines, {0, 2, 0, 0, 3, 2}, -3, "||"},
        {lines, {0, 4}, -4, "||"},
        {"..\\v1.2\\data.ZZZ", {0, 3}, 2, "filtered filtered|a b|1 2"},
        {"data.txt", {0, 3}, -8, "||"},
        {"v1.zzz\\data", {0, 3}, -8, "||"},
    };
    // In the first case the empty second field and the empty line leave b at '-', Yes is stored as
    // y and None as null, which gives "- - y <null>". The file names show that the extension is
    // taken from the last part of the path, in either case of letters.
    for (const auto& one : cases) {
        // A new report for each case, because an import adds to the rows already there.
        const Report report{three, hidden};
        EXPECT_EQ(import(report, one.text, one.request), one.result) << one.text;
        EXPECT_EQ(items(report), one.items) << one.text;
    }
}

TEST(Import, SavedTextComesBackAsNewRows) {
    const TempFolder folder;
    // The tab, the quotes and the line break are the very characters that separate fields and
    // lines, so they only survive if saving quotes them and importing undoes it.
    const Report original{three + "data('tab~t~\"quote~\"', 'two~r~nrows', -1, 'plain', 'z', 2,)", hidden};
    ASSERT_EQ(original.send(ZTM_SAVEAS, 2, (folder / "rows").c_str()), 2);
    const Report report{three, hidden};
    EXPECT_EQ(import(report, readFile(folder / "rows").c_str()), 2);
    EXPECT_EQ(items(report), items(original));
    EXPECT_EQ(report.status(2), 3);
}

// Saved as text, every double comes back as itself, and every text of a finite double is taken for it.
TEST(Import, EveryFiniteNumberComesBackAsItself) {
    const std::string numbers = "table(column=(type=number name=n dbname='n'))";
    // These need the full range or precision of a double: 0.1 + 0.2 is 0.30000000000000004, which
    // 15 digits would turn into 0.3.
    const double saved[] = {
        DBL_MAX, -DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(), 0.1 + 0.2, 12345678901234567890.0,
        1.0 / 3};
    const TempFolder folder;
    const Report original{numbers, hidden};
    for (const double number : saved) ASSERT_EQ(original.set(original.insertRow(), "n", number), 0);
    ASSERT_EQ(original.send(ZTM_SAVEAS, 2, (folder / "rows").c_str()), std::ssize(saved));
    const Report report{numbers, hidden};
    EXPECT_EQ(import(report, readFile(folder / "rows").c_str()), std::size(saved)) << readFile(folder / "rows");
    for (size_t at = 0; at < std::size(saved); ++at) EXPECT_EQ(report.number(at + 1, "n"), saved[at]) << at;

    // The second text lies above DBL_MAX but is still nearest to it, so it rounds down. In the
    // last two the exponent alone is out of the usual range while the number is not: 0.1E+309 is
    // 1e308.
    const std::pair<const char*, double> texts[] = {
        {"1.7976931348623157E+308", DBL_MAX},
        {"1.7976931348623158e308", DBL_MAX},
        {"-4.9406564584124654E-324", -std::numeric_limits<double>::denorm_min()},
        {"5e-324", std::numeric_limits<double>::denorm_min()},
        {"2.2250738585072014E-308", DBL_MIN},
        {"0.1E+309", 1e308},
        {"1234.5e-310", 1.2345e-307},
    };
    for (const auto& [text, number] : texts) {
        const Report one{numbers, hidden};
        EXPECT_EQ(import(one, text), 1) << text;
        EXPECT_EQ(one.number(1, "n"), number) << text;
    }
    // The first is past the midpoint between DBL_MAX and the next power of two, so it no longer
    // rounds down to DBL_MAX and is refused.
    for (const char* beyond : {"1.7976931348623159E+308", "1e309", "-2e308"}) {
        const Report one{numbers, hidden};
        EXPECT_EQ(import(one, beyond), -9) << beyond;
    }
}

TEST(Import, DatesFollowTheOrderThatTheUserHasSetAtTheTime) {
    const Report report{"table(column=(type=date name=d dbname='d'))", hidden};
    // The setting belongs to the user and outlives the test, so it is kept here and written back
    // after the loop. The loop uses EXPECT, which does not return early and skip that.
    char setting[8] = "";
    GetProfileStringA("intl", "iDate", "0", setting, sizeof setting);
    for (const char* order : {"1", "0"}) {
        // With "1" the day comes first and with "0" the month, so 04/06/1996 is 4 June in row 1
        // and 6 April in row 3. Both imports go into one report, which therefore must not remember
        // the order from the first.
        WriteProfileStringA("intl", "iDate", order);
        EXPECT_EQ(import(report, "04/06/1996\r\n05/07/1997"), 2);
    }
    WriteProfileStringA("intl", "iDate", setting);
    EXPECT_EQ(report.describe("evaluate('string(d, ~'yyyy-mm-dd~')', 1)"), "1996-06-04");
    EXPECT_EQ(report.describe("evaluate('string(d, ~'yyyy-mm-dd~')', 2)"), "1997-07-05");
    EXPECT_EQ(report.describe("evaluate('string(d, ~'yyyy-mm-dd~')', 3)"), "1996-04-06");
}

TEST(Import, TheClipboardNeedsText) {
    const Report report{three, hidden};
    ASSERT_TRUE(OpenClipboard(report) && EmptyClipboard() && CloseClipboard());
    EXPECT_EQ(import(report, nullptr, {nullptr, ZT_IMPORT_CLIPBOARD}), -2);

    // The clipboard takes movable memory that is no longer locked. The lock ends with the
    // statement that copies the text, and once SetClipboardData succeeds the memory belongs to the
    // system and must not be freed here.
    const HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
    std::strcpy(support::Locked<char>{text}.get(), "a\tb\t7");
    ASSERT_TRUE(OpenClipboard(report) && SetClipboardData(CF_TEXT, text) && CloseClipboard());
    EXPECT_EQ(import(report, nullptr, {nullptr, ZT_IMPORT_CLIPBOARD}), 1);
    EXPECT_EQ(items(report), "a|b|7");
}

TEST(Import, ARefusedValueAsksWhetherToGoOn) {
    // Yes leaves the refused value null and goes on to the third line; No stops there, with the
    // second row kept and the third line unread.
    for (const auto& [answer, result, kept] : {std::tuple{IDYES, 3, "1 <null> 3"}, {IDNO, -9, "1 <null>"}}) {
        // Shown, unlike the hidden reports of the other tests, since this one expects a message
        // box.
        Report report{three, {.style = 0}};
        report.on(ZT_EVENT_ITEM_ERROR, [](const ZtNotifyArgs&) { return 1; });
        const MessageBoxes boxes{answer};
        EXPECT_EQ(import(report, "a\t\t1\r\nb\t\tx\r\nc\t\t3\r\n"), result);
        EXPECT_EQ(report.column("c"), kept);
        EXPECT_EQ(report.status(2), 3);
        EXPECT_EQ(boxes.texts, std::vector<std::string>{"Item validation error on IMPORT.  Continue IMPORT?"});
    }
}

// A reply of 2 takes a refused text as typed: a number column keeps the number that the text begins with, a text
// column the whole text, and a date column, which no such text converts for, keeps its initial value. A reply of 3
// drops the value and goes on with the next field. An import asks the host nothing about the values that pass.
TEST(Import, TheItemErrorReplyDecidesWhatARefusedTextStores) {
    const struct {
        int reply;
        std::vector<std::string> columns;
    } cases[] = {
        {2, {"2025 0", "12 -79", "1/1/2000 1/1/2000", "abcd <null>"}},
        {3, {"<null> <null>", "<null> <null>", "1/1/2000 1/1/2000", "<null> <null>"}},
    };
    for (const auto& [reply, columns] : cases) {
        Report report{
            "table(column=(type=number name=n dbname='n') column=(type=long name=l dbname='l')"
            " column=(type=date name=d dbname='d' initial='2000-01-01') column=(type=char(3) name=c dbname='c'))",
            hidden};
        // Collects column and text of each refusal, so that their order and number can be checked
        // as well.
        std::vector<std::string> refused;
        report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs& event) {
            refused.push_back(textArgument(event, 1) + '=' + textArgument(event, 2));
            return reply;
        });
        // A reply that would make itself felt if the event were raised; the count at the end shows
        // that it is not.
        report.on(ZT_EVENT_ITEM_CHANGED, [](const ZtNotifyArgs&) { return 1; });
        EXPECT_EQ(import(report, "2025-11-30\t12a\tsoon\tabcd\r\nabc\t-7.9e1x\t2025-13-01\t\r\n"), 2);
        // Seven refusals for eight fields: the last field is empty, which is stored as null and
        // not refused.
        EXPECT_EQ(refused, (std::vector<std::string>{"#1=2025-11-30", "#2=12a", "#3=soon", "#4=abcd", "#1=abc",
                                                     "#2=-7.9e1x", "#3=2025-13-01"}));
        // With reply 2, "abc" begins with no number and gives 0, -7.9e1x gives -79, and abcd is
        // kept whole although the column is three letters wide.
        EXPECT_EQ((std::vector{report.column("n"), report.column("l"), report.column("d"), report.column("c")}),
                  columns)
            << reply;
        EXPECT_EQ(report.status(2), 3);
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_CHANGED), 0);
    }
}

// The rows before the line that stopped the import stay, and so does that line's row as far as it was read.
TEST(Import, AStoppedImportKeepsWhatItRead) {
    // The last two members tell apart rows that look alike: the status of the second row, and the
    // rows that an update then writes to the database.
    const struct {
        const char* text;
        ZtImportRequest request;
        int result;
        const char* items;
        int lastStatus;
        QueryRows inserted;
    } cases[] = {
        {"a\tb\t1\r\nc\td\tx\r\ne\tf\t3",
         {nullptr, ZT_IMPORT_STRING},
         ZT_IMPORT_DECLINED,
         "a c|b d|1 <null>",
         ZT_STATUS_NEW_MODIFIED,
         {"a|b|1", "c|d|null"}},
        // A declined row is marked even when nothing of it was stored, and an update inserts it empty.
        {"1\r\nx\r\n3",
         {nullptr, ZT_IMPORT_STRING, 1, 0, 1, 0, 3},
         ZT_IMPORT_DECLINED,
         "<null> <null>|<null> <null>|1 <null>",
         ZT_STATUS_NEW_MODIFIED,
         {"null|null|1", "null|null|null"}},
        {"fail.zzz",
         {nullptr, ZT_IMPORT_FILE},
         -20,
         "filtered filtered|a <null>|1 <null>",
         ZT_STATUS_NEW_MODIFIED,
         {"filtered|a|1", "filtered|null|null"}},
        // Nothing stored in it, the row is new and unchanged, as an inserted row is, and an update leaves it out.
        {"failfirst.zzz",
         {nullptr, ZT_IMPORT_FILE},
         -20,
         "filtered <null>|a <null>|1 <null>",
         ZT_STATUS_NEW,
         {"filtered|a|1"}},
        // A filter that finds no more data while reading a field ends the import as its last line did: the answer
        // counts the lines read, and the row begun for the next one stays, new and unchanged.
        {"endfirst.zzz",
         {nullptr, ZT_IMPORT_FILE},
         1,
         "filtered <null>|a <null>|1 <null>",
         ZT_STATUS_NEW,
         {"filtered|a|1"}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.text);
        // A new table for each case, so that the query finds only the rows of this import.
        const Database db{"create table t (a varchar(20), b varchar(9), c integer)"};
        Report report{
            "table(column=(type=char(20) name=a dbname='a' update=yes)"
            " column=(type=char(9) name=b dbname='b' update=yes)"
            " column=(type=long name=c dbname='c' update=yes) update='t')",
            hidden};
        ztSetTrans(report, db);
        EXPECT_EQ(import(report, one.text, one.request), one.result);
        EXPECT_EQ(items(report), one.items);
        EXPECT_EQ(report.status(1), ZT_STATUS_NEW_MODIFIED);
        EXPECT_EQ(report.status(2), one.lastStatus);
        EXPECT_EQ(report.update(), 0);
        // Ordered by rowid, the rows come back as they were inserted.
        EXPECT_EQ(db.query("select a, b, c from t order by rowid"), one.inserted);
    }
}

TEST(Import, TheHostMayDestroyTheReportMeanwhile) {
    Report report{"table(column=(type=long name=a dbname='a'))", hidden};
    // The report is gone before the handler replies, so the import has to notice this on return
    // and stop without touching it.
    report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs&) { return report.destroy(), 1; });
    EXPECT_EQ(import(report, "data.zzz", {nullptr, ZT_IMPORT_FILE}), -1);
    // The filter's library must be unloaded on this way out too, which is why the import goes
    // through a file and not a string.
    EXPECT_FALSE(GetModuleHandleA("vqizzz50.dll"));
}

TEST(Import, ACancelledDialogImportsNothing) {
    const Report report{three, {.style = 0}};
    // Has to be in place before the message is sent, because send() does not return until the
    // dialog is closed.
    const NextDialog cancel{[](HWND dialog) {
        EXPECT_EQ(windowText(dialog), "Select Import File");
        press(dialog, IDCANCEL);
    }};
    // Without a request the import asks for a file; cancelling answers 0, apart from the negative
    // answers for failures.
    EXPECT_EQ(report.send(ZTM_IMPORT), 0);
}

}  // namespace
