// What the pages say of typed texts, expressions, display formats, filters and sorts, and Describe's answers.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/date_time.h>
#include <zentable/display_format.h>
#include <zentable/import.h>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"
#include "orders.h"

using namespace fixtures;
using namespace documents_test;

namespace {

const std::string cell = " x=\"0\" y=\"0\" width=\"80\" height=\"16\" tabsequence=10 ";

// One editable column v of the type, holding the data, shown with the object's options.
std::string oneColumn(const std::string& type, const std::string& data, const std::string& options = "",
                      const std::string& tableOptions = "") {
    return "detail(height=20) table(column=(type=" + type + " name=v dbname=\"v\" " + tableOptions + ")) data(" + data +
           ") column(band=detail id=1" + cell + options + ")";
}

// The typed text's answer from the accept, and then what the item holds.
std::string typed(const Report& report, const char* text) {
    const LRESULT answer = typeInto(report, 1, 1, text);
    return std::to_string(answer) + " " + report.text(1, 1);
}

TEST(TypedNumbers, GroupSeparatorsAreDroppedAndARuleRefusesThem) {
    for (const char* type : {"number", "long", "decimal(2)", "real"}) {
        const Report report{oneColumn(type, "1"), hidden};
        const std::string fifteen = std::string{type} == "decimal(2)" ? "15.00" : "15";
        EXPECT_EQ(typed(report, "1,5"), "1 " + fifteen) << type;
        EXPECT_EQ(typed(report, "1.234,5"), "-1 " + fifteen) << type;
        EXPECT_EQ(typed(report, "$5"), "-1 " + fifteen) << type;
        EXPECT_EQ(typed(report, "(5)"), "-1 " + fifteen) << type;
        EXPECT_EQ(typed(report, "12a"), "-1 " + fifteen) << type;
        // A separator counts only among the digits before the point.
        EXPECT_EQ(typed(report, ",5"), "-1 " + fifteen) << type;
        EXPECT_EQ(typed(report, "1.5,0"), "-1 " + fifteen) << type;
        EXPECT_EQ(report.number(1, 1), 15) << type;
        EXPECT_EQ(typeInto(report, 1, 1, "1,234.5"), 1) << type;
        EXPECT_EQ(report.number(1, 1), std::string{type} == "long" ? 1234 : 1234.5) << type;
        EXPECT_EQ(typeInto(report, 1, 1, "1,,2,"), 1) << type;
        EXPECT_EQ(report.number(1, 1), 12) << type;
        EXPECT_EQ(typeInto(report, 1, 1, " 1e3 "), 1) << type;
        EXPECT_EQ(report.number(1, 1), 1000) << type;
    }
    const Report whole{oneColumn("long", "1"), hidden};
    EXPECT_EQ(typed(whole, "2147483647"), "1 2147483647");
    EXPECT_EQ(typed(whole, "2147483648"), "-1 2147483647");
    const Report text{oneColumn("char(5)", "\"a\""), hidden};
    EXPECT_EQ(typed(text, "abcde"), "1 abcde");
    EXPECT_EQ(typed(text, "abcdef"), "-1 abcde");

    const Report ruled{oneColumn("number", "1", "", "validation=\"pos(gettext(), ',') = 0\""), hidden};
    EXPECT_EQ(typed(ruled, "1,5"), "-1 1");
    EXPECT_EQ(typed(ruled, "1.5"), "1 1.5");
}

// Under the default settings, whose short date is month/day/year.
TEST(TypedDates, AnEditTakesTheIsoAndTheShortDateAndAMaskTakesThemFromTheHost) {
    const Report plain{oneColumn("date", "2026-01-02", "edit.format='dd/mm/yyyy'"), hidden};
    for (const char* text : {"2026-12-31", "12/31/2026", "2026/12/31"}) {
        EXPECT_EQ(typed(plain, "2026-01-02"), "1 1/2/2026");
        EXPECT_EQ(typed(plain, text), "1 12/31/2026") << text;
    }
    for (const char* text : {"31/12/2026", "31.12.2026", "20261231"}) {
        EXPECT_EQ(typed(plain, text), "-1 12/31/2026") << text;
    }

    // The host's text is read as the column reads a date, not as the mask shows it; one it cannot read empties it.
    // The date parser tells the two apart beforehand.
    for (const auto& [text, readable] : {std::pair{"2026-12-31", true},
                                         {"12/31/2026", true},
                                         {"2026/12/31", true},
                                         {"31/12/2026", false},
                                         {"31.12.2026", false},
                                         {"20261231", false}}) {
        ShDateTime value{};
        EXPECT_EQ(shdtParse(&value, text, SH_PARSE_DATE) == SH_DATE_OK, readable) << text;
    }
    const Report masked{oneColumn("date", "2026-01-02", "editmask.mask='dd/mm/yyyy'"), hidden};
    ztSetCurrentRowCol(masked, 1, 1);
    EXPECT_EQ(ztSetCurrentText(masked, "31/12/2026"), 0);
    EXPECT_EQ(typed(masked, "2026-12-31"), "1 12/31/2026");
    EXPECT_EQ(typed(masked, "2026-01-02"), "1 1/2/2026");
    EXPECT_EQ(typed(masked, "12/31/2026"), "1 12/31/2026");
    EXPECT_EQ(typed(masked, "31/12/2026"), "1 " + null);
    EXPECT_EQ(typed(masked, "2026-12-31"), "1 12/31/2026");
    EXPECT_EQ(typed(masked, ""), "1 " + null);
}

// The keys go to the mask's editor, which steps over a separator once a field is full; a separator typed as well moves
// on to the field after the next separator, and fills a one-digit field with a leading 0.
TEST(TypedDates, AMaskTakesTheDigitsAloneOrASeparatorAfterAShortField) {
    const struct {
        const char* mask;
        const char* keys;
        const char* stored;
    } cases[] = {
        {"dd/mm/yyyy", "31122026", "2026-12-31"},
        {"mm/dd/yyyy", "12312026", "2026-12-31"},
        {"dd/mm/yyyy", "3/1/2026", "2026-01-03"},
        {"dd/mm/yyyy", "31/12/2026", "1220-07-31"},
    };
    for (const auto& [mask, keys, stored] : cases) {
        const Report report{oneColumn("date", "1998-07-04", std::string{"editmask.mask='"} + mask + "'"),
                            {.style = WS_VISIBLE | ZT_STYLE_QUIET}};
        SetForegroundWindow(report.frame());
        SetFocus(report);
        pumpMessages();
        for (const char* key = keys; *key; ++key)
            PostMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(*key), 1);
        pumpMessages();
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1) << mask << " " << keys;
        EXPECT_EQ(report.describe("evaluate('string(v, \"yyyy-mm-dd\")', 1)"), stored) << mask << " " << keys;
    }
}

TEST(TypedCodes, ADisplayTextStoresItsCodeAndOnlyValidateCodeHoldsTheColumnToThem) {
    const std::string codes = "values='Open~tO/On hold~tH/'";
    const Report list{oneColumn("char(10)", "\"O\"", "ddlb.allowedit=yes", codes), hidden};
    EXPECT_EQ(typed(list, "On hold"), "1 H");
    EXPECT_EQ(typed(list, "O"), "1 O");
    EXPECT_EQ(typed(list, "open"), "1 open");
    EXPECT_EQ(list.describe("evaluate('lookupdisplay(v)', 1)"), "open");

    const Report checked{oneColumn("char(10)", "\"O\"", "edit.codetable=yes edit.validatecode=yes", codes), hidden};
    EXPECT_EQ(typed(checked, "O"), "1 O");
    EXPECT_EQ(typed(checked, "On hold"), "1 H");
    EXPECT_EQ(typed(checked, "open"), "-1 H");
    EXPECT_EQ(typed(checked, "X"), "-1 H");
    // A host's value is not checked, and shows as its code. An import takes display texts and checks as typing does.
    EXPECT_EQ(checked.set(1, 1, "X"), ZT_OK);
    EXPECT_EQ(checked.describe("evaluate('lookupdisplay(v)', 1)"), "X");
    const char* const imported = "Y\r\nOn hold\r\nH\r\n";
    EXPECT_EQ(importText(list, imported), 3);
    EXPECT_EQ(list.column(1), "open Y H H");
    EXPECT_EQ(list.describe("evaluate('lookupdisplay(v)', 2)"), "Y");
    EXPECT_EQ(importText(checked, imported), ZT_IMPORT_DECLINED);
    EXPECT_EQ(checked.column(1), "X " + null);
}

TEST(Expressions, DatesAndTextsInComputedFieldsAndFormats) {
    const Report report{
        "detail(height=20) table(column=(type=date name=d dbname=\"d\") column=(type=long name=n dbname=\"n\"))"
        " data(2026-12-31, 1234)",
        hidden};
    const struct {
        const char* expression;
        const char* answer;
    } cases[] = {
        {"daysafter(2026-01-01, 2026-01-11)", "10"},
        {"daysafter(2026-01-11, 2026-01-01)", "-10"},
        {"string(d, 'ddd d mmm yyyy')", "Thu 31 Dec 2026"},
        {"string(d, 'dddd, mmmm d')", "Thursday, December 31"},
        {"string(date(2026, 1, 5), 'd dd ddd dddd m mm mmm mmmm yy yyyy')", "5 05 Mon Monday 1 01 Jan January 26 2026"},
        {"string(relativedate(d, 1), 'yyyy-mm-dd')", "2027-01-01"},
        {"string(d)", "12/31/2026"},
        // date(s) reads the ISO form, with - or /, a date in the short date's order with any separator, and a month's
        // name; not a text with a time.
        {"string(date('2027-03-01'), 'yyyy-mm-dd')", "2027-03-01"},
        {"string(date('2027/03/01'), 'yyyy-mm-dd')", "2027-03-01"},
        {"string(date('3/7/2027'), 'yyyy-mm-dd')", "2027-03-07"},
        {"isnull(date('2027-03-01 10:30:00'))", "true"},
        {"string(date('7.3.2027'), 'yyyy-mm-dd')", "2027-07-03"},
        {"string(date('March 7, 2027'), 'yyyy-mm-dd')", "2027-03-07"},
        {"isdate('3/7/2027') and isdate('2027-03-01') and not isdate('31/12/2027')", "true"},
        {"string(n, '#,##0.00')", "1,234.00"},
        {"'Order ' + n", "Order 1234"},
        {"'Order ' + string(n, '00000')", "Order 01234"},
        // Typing errors in a format: taken without a word.
        {"string(d, 'dd/mm/yyy')", "12/31/2026 ??:??:??"},
        {"string(d, 'dd/nn/yyyy')", "31/nn/2026"},
    };
    for (const auto& [expression, answer] : cases) {
        EXPECT_EQ(report.describe(std::string{"evaluate(\""} + expression + "\", 1)"), answer) << expression;
    }
}

// match() knows ^ and $ (at the text's ends), ., [set], [^set], ranges, *, + and ? after one character or set, and
// \ before a character to take it as it is. Parentheses and | are plain characters; case matters.
TEST(Expressions, MatchTakesAnchorsSetsAndRepeatsButNoGroups) {
    const Report report{oneColumn("char(20)", "'10:45'"), hidden};
    const struct {
        const char* expression;
        const char* answer;
    } cases[] = {
        {"match(v, '^[0-9][0-9]:[0-5][0-9]$')", "true"},
        {"match(v, '^1[0-9]:4.$')", "true"},
        {"match(v, ':')", "true"},
        {"match(v, '^0?1+0*:[4-5]+$')", "true"},
        {"match(v, '^(10):45$')", "false"},
        {"match('(10):45', '^(10):45$')", "true"},
        {"match(v, '^10:45$|^11:45$')", "false"},
        {"match('a|b', '^a|b$')", "true"},
        {"match(v, '^[^0-9]')", "false"},
        {"match('A', 'a')", "false"},
        {"match('1.5', '^1\\.5$')", "true"},
        {"match('105', '^1\\.5$')", "false"},
        {"match(v, '[0-9')", "false"},
        {"match(v, '^*')", "false"},
        // Braces are plain characters too: no counted repeat.
        {"match('1234', '^[0-9]{4}$')", "false"},
        {"match('1{4}', '^[0-9]{4}$')", "true"},
        {"match('1234', '^[0-9][0-9][0-9][0-9]$')", "true"},
    };
    for (const auto& [expression, answer] : cases) {
        EXPECT_EQ(report.describe(std::string{"evaluate(\""} + expression + "\", 1)"), answer) << expression;
    }
}

// A 24-hour hh:mm column: two rules joined by OR stand in for the alternation that a pattern lacks.
TEST(Expressions, AnHourAndMinuteRuleRefusesTwentyFiveAndSixtyOne) {
    const Report report{oneColumn("char(5)", "'08:30'", "",
                                  "validation=\"match(gettext(), '^[01][0-9]:[0-5][0-9]$')"
                                  " or match(gettext(), '^2[0-3]:[0-5][0-9]$')\""),
                        hidden};
    EXPECT_EQ(typed(report, "23:59"), "1 23:59");
    EXPECT_EQ(typed(report, "00:00"), "1 00:00");
    EXPECT_EQ(typed(report, "25:00"), "-1 00:00");
    EXPECT_EQ(typed(report, "12:61"), "-1 00:00");
    EXPECT_EQ(typed(report, "7:30"), "-1 00:00");
    EXPECT_EQ(typed(report, "19:05"), "1 19:05");
}

// A column's format with a typing error is taken: one that does not compile shows the short date, and a stray letter
// stays as it stands.
TEST(DisplayFormats, AColumnTakesAFormatWithATypingError) {
    for (const auto& [format, shown] : {std::pair{"dd/mm/yyyy", "31/12/2026"},
                                        {"dd/mm/yyy", "12/31/2026"},
                                        {"dd/nn/yyyy", "31/nn/2026"},
                                        {"ddd d mmm", "Thu 31 Dec"}}) {
        const Report report{
            "detail(height=20) table(column=(type=date name=d dbname=\"d\")) data(2026-12-31)"
            " column(band=detail id=1 x=\"0\" y=\"0\" width=\"120\" height=\"16\" format=\"" +
                std::string{format} + "\")",
            hidden};
        EXPECT_EQ(report.describe("zentable.data.htmltable"),
                  std::string{"<table>\r\n<tr><td align=left>"} + shown + "\r\n</table>")
            << format;
    }
}

TEST(DisplayFormats, TheDateCompilerFindsAMisspeltElementButNotAStrayLetter) {
    const struct {
        const char* mask;
        int32_t answer;
    } cases[] = {
        {"dd/mm/yyyy", SH_FORMAT_OK},
        {"dd/mm/yyy", SH_FORMAT_BAD_YEAR},
        {"[ShortDat]", SH_FORMAT_UNKNOWN_KEY},
        {"dd/nn/yyyy", SH_FORMAT_OK},
    };
    for (const auto& [mask, answer] : cases) {
        ShFormatMask compiled[512];
        EXPECT_EQ(shformatCmplDateTimeMask(compiled, mask, sizeof compiled), answer) << mask;
    }
    // The exported formatter reads the language of a column's format and of string().
    ShFormatMask compiled[512];
    ASSERT_EQ(shformatCmplDateTimeMask(compiled, "ddd d mmm yyyy", sizeof compiled), SH_FORMAT_OK);
    ShDateTime last{};
    shdtBuildTime(&last, 2026, 12, 31, 0, 0, 0, 0);
    char shown[64];
    shformatDateTime(shown, sizeof shown - 1, compiled, &last, SH_SECTION_VALUE);
    EXPECT_STREQ(shown, "Thu 31 Dec 2026");

    char message[255];
    shformatErrorString(message, SH_FORMAT_BAD_YEAR);
    EXPECT_STREQ(message, "Year should be specified using yy or yyyy.");
}

// Three order lines: ids 1 to 3 with the quantities 6, 5 and 9.
class FilteredOrders : public OrderLines {
protected:
    FilteredOrders() : OrderLines{"(1, 6), (2, 5), (3, 9)", 3} {}
};

TEST_F(FilteredOrders, SettingAFilterOrASortChangesNothingUntilItIsApplied) {
    EXPECT_EQ(report.send(ZTM_SETFILTER, 0, "quantity > 5"), 0);
    EXPECT_EQ(report.send(ZTM_SETSORT, 0, "quantity D"), 1);
    EXPECT_EQ(report.column("id"), "1 2 3");
    EXPECT_EQ(report.describe("zentable.table.filter zentable.table.sort"), "quantity > 5\nquantity D");

    EXPECT_EQ(report.send(ZTM_FILTER), 1);
    EXPECT_EQ(report.send(ZTM_FILTEREDCOUNT), 1);
    EXPECT_EQ(report.column("id"), "1 3");
    EXPECT_EQ(report.send(ZTM_SORT), 1);
    EXPECT_EQ(report.column("id"), "3 1");
    EXPECT_EQ(report.describe("evaluate('sum(quantity for all)', 1)"), "15");
    EXPECT_EQ(report.describe("evaluate('count(id for all)', 1)"), "2");

    // A retrieve applies both again.
    EXPECT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.column("id"), "3 1");

    EXPECT_EQ(report.send(ZTM_SETFILTER, 0, "quantiy > 5"), -1);
    EXPECT_EQ(report.send(ZTM_SETSORT, 0, "quantiy D"), -1);
    EXPECT_EQ(report.describe("zentable.table.filter zentable.table.sort"), "quantity > 5\nquantity D");
    // A quiet report does not ask the user for them.
    EXPECT_EQ(report.send(ZTM_SETFILTER, 0, 0), -1);
    EXPECT_EQ(report.send(ZTM_SETSORT, 0, 0), -1);
    EXPECT_EQ(report.describe("zentable.table.filter zentable.table.sort"), "quantity > 5\nquantity D");
    EXPECT_EQ(report.send(ZTM_SETFILTER, 0, ""), 0);
    EXPECT_EQ(report.send(ZTM_FILTER), 0);
    EXPECT_EQ(report.column("id"), "3 1 2");
    EXPECT_EQ(report.send(ZTM_SETSORT, 0, "quantity * -1 A, id A"), 1);
    EXPECT_EQ(report.send(ZTM_SORT), 1);
    EXPECT_EQ(report.column("id"), "3 1 2");
    EXPECT_EQ(report.send(ZTM_SETSORT, 0, "quantity A, id D"), 1);
    EXPECT_EQ(report.send(ZTM_SORT), 1);
    EXPECT_EQ(report.column("id"), "2 1 3");
}

// A report that is not quiet asks the user for a filter; the user's Cancel answers -1 and keeps it.
TEST_F(FilteredOrders, TheUsersCancelKeepsTheFilter) {
    const Report shown{"detail(height=20)" + orders + "data(1, 6, 2, 5)", {.style = 0}};
    EXPECT_EQ(shown.send(ZTM_SETFILTER, 0, "quantity > 5"), 0);
    EXPECT_EQ(shown.send(ZTM_SETSORT, 0, "quantity D"), 1);
    {
        const NextDialog next{[](HWND dialog) { press(dialog, IDCANCEL); }};
        EXPECT_EQ(shown.send(ZTM_SETFILTER, 0, 0), -1);
    }
    // The sort dialog's Cancel: SortDialog.CancelKeepsTheSortAndListsWithoutReportsAreEmpty.
    EXPECT_EQ(shown.describe("zentable.table.filter zentable.table.sort"), "quantity > 5\nquantity D");
}

// The definition and the host's messages of expressions.md, over the three order lines.
TEST_F(FilteredOrders, ThePagesComputedColumnRowColourFilterAndSort) {
    const Report lines{
        "release 5; zentable(units=1) detail(height=20 color=\"16777215~tif(quantity > 5, 255, 16777215)\")"
        " table(column=(type=long name=id dbname=\"id\" key=yes) column=(type=long name=quantity dbname=\"quantity\")"
        " retrieve=\"select id, quantity from orders\")"
        " column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
        " column(band=detail id=2 x=\"64\" y=\"0\" width=\"60\" height=\"16\")"
        " compute(band=detail name=line expression=\"'Line ' + id + ': ' + string(quantity * 2.5, '#,##0.00')\""
        " x=\"130\" y=\"0\" width=\"120\" height=\"16\")",
        hidden};
    ztSetTrans(lines, db);
    ASSERT_EQ(lines.retrieve(), 3);
    EXPECT_EQ(lines.text(2, "line"), "Line 2: 12.50");

    const std::string colour = lines.describe("zentable.detail.color");
    EXPECT_EQ(colour, "\"16777215\tif(quantity > 5, 255, 16777215)\"");
    const std::string expression = colour.substr(colour.find('\t') + 1, colour.size() - colour.find('\t') - 2);
    EXPECT_EQ(lines.describe("evaluate('" + expression + "', 1)"), "255");
    EXPECT_EQ(lines.describe("evaluate('" + expression + "', 2)"), "16777215");

    // largestLinesFirst
    EXPECT_EQ(lines.send(ZTM_SETFILTER, 0, "quantity > 5"), 0);
    EXPECT_EQ(lines.send(ZTM_FILTER), 1);
    EXPECT_EQ(lines.send(ZTM_SETSORT, 0, "quantity D"), 1);
    EXPECT_EQ(lines.send(ZTM_SORT), 1);
    EXPECT_EQ(lines.column("id"), "3 1");
    EXPECT_EQ(lines.text(1, "line"), "Line 3: 22.50");
    EXPECT_EQ(lines.retrieve(), 2);
    EXPECT_EQ(lines.column("id"), "3 1");
}

TEST(DescribeNames, AColumnsNameReadsItsObjectAndUnnamedObjectsTakeTheColumnsName) {
    const Report report{
        "detail(height=20) table(column=(type=long name=id dbname=\"id\") column=(type=date name=d dbname=\"d\")"
        " column=(type=long name=spare dbname=\"spare\")) data(1, 2026-12-31, 0)"
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
        "column(band=detail id=2 x=\"64\" y=\"0\" width=\"80\" height=\"16\" format=\"yyyy-mm-dd\")"
        "column(band=detail id=2 x=\"150\" y=\"0\" width=\"120\" height=\"16\" format=\"dddd\")"
        "text(band=detail name=note text=\"n\" x=\"280\" y=\"0\" width=\"20\" height=\"16\")",
        hidden};
    // A table column that no object shows comes first; two objects of one column both take its name.
    EXPECT_EQ(report.describe("zentable.objects"), "spare\tid\td\td\tnote");
    EXPECT_EQ(report.describe("d.x #2.x d.format d.dbname spare.x spare.visible"), "64\n64\nyyyy-mm-dd\nd\n?\n0");
    EXPECT_EQ(report.describe("note.font.face note.font.height d.font.face"), "?\n?\n?");
    EXPECT_EQ(report.describe("zentable.table.gridcolumns"), "?");

    // An object with a name of its own: the column's name then reads the table column, and is listed first too.
    const Report named{
        "detail(height=20) table(column=(type=long name=id dbname=\"id\") column=(type=long name=qty dbname=\"qty\"))"
        " data(1, 6) column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
        "column(band=detail id=2 name=amount x=\"64\" y=\"0\" width=\"60\" height=\"16\")",
        hidden};
    EXPECT_EQ(named.describe("zentable.objects"), "qty\tid\tamount");
    EXPECT_EQ(named.describe("qty.x amount.x #2.x qty.dbname amount.dbname"), "?\n64\n64\nqty\nqty");
}

// Each answer has its own line, also the grid's columns and the HTML table.
TEST(DescribeJoins, EveryAnswerAfterTheFirstBeginsALine) {
    const Report report{"zentable(processing=1) detail(height=20)" + orders + "data(1, 6, 2, 5)", hidden};
    EXPECT_EQ(report.describe("zentable.table.gridcolumns"), "1\t2");
    EXPECT_EQ(report.describe("zentable.units zentable.table.gridcolumns zentable.units"), "0\n1\t2\n0");
    const std::string html = report.describe("zentable.units zentable.data.htmltable");
    EXPECT_EQ(html.substr(0, 3), "0\n<") << html.substr(0, 40);

    // What has no line of its own: the rows of a report without rows, and a band's text.
    const Report empty{"zentable(processing=1) detail(height=20)" + orders, hidden};
    EXPECT_EQ(empty.describe("zentable.units zentable.data zentable.units"), "0\n0");
    EXPECT_EQ(report.describe("zentable.units zentable.data zentable.units"), "0\n1\t6\r\n2\t5\n0");
    EXPECT_EQ(report.describe("zentable.units zentable.detail.text zentable.units"), "0\n0");
}

// The DATA of order lines 1 to count, each of quantity 1.
std::string orderLines(int count) {
    std::string rows;
    for (int id = 1; id <= count; ++id) rows += (id > 1 ? ", " : "") + std::to_string(id) + ", 1";
    return rows;
}

// The preview's page functions read the page being shown, whatever the row; in the window a row's page is the
// window's height of rows that it falls in.
TEST(PreviewPages, PageAnswersThePageShownForAnyRow) {
    const Report report{"zentable(units=1) detail(height=20)" + orders + "data(" + orderLines(110) + ")",
                        {.style = WS_VISIBLE | ZT_STYLE_QUIET}};
    const std::string pages = "evaluate('page()', 1) evaluate('page()', 110) evaluate('pagecount()', 1)";
    EXPECT_EQ(report.describe(pages), "1\n14\n14");

    EXPECT_EQ(report.modify("zentable.print.preview=yes"), "");
    EXPECT_EQ(report.describe(pages), "1\n1\n3");
    report.send(ZTM_SCROLLNEXTPAGE);
    EXPECT_EQ(report.describe("zentable.firstrowonpage"), "51");
    EXPECT_EQ(report.describe(pages), "2\n2\n3");
}

// In the window too a group that restarts the page count numbers its own pages, in window heights.
TEST(PreviewPages, InTheWindowARestartingGroupNumbersItsOwnPages) {
    const Report report{"zentable(units=1) detail(height=20)" + orders +
                            "group(level=1 header.height=0 trailer.height=0 by=(\"if(id > 60, 1, 0)\") newpage=yes"
                            " resetpagecount=yes) data(" +
                            orderLines(110) + ")",
                        {.style = WS_VISIBLE | ZT_STYLE_QUIET}};
    EXPECT_EQ(
        report.describe("evaluate('page()', 1) evaluate('page()', 60) evaluate('page()', 61) evaluate('page()', 110)"
                        " evaluate('pagecount()', 1) evaluate('pagecount()', 61) evaluate('pagecount()', 110)"),
        "1\n8\n1\n7\n8\n7\n7");
}

}  // namespace

namespace {

// A format expression's result is the format of the row; a backslash in its text makes the next character literal.
// No getter answers the text shown: Describe of string() with the same format does.
TEST(DisplayFormats, AFormatExpressionGivesEachRowItsFormat) {
    const Report report{
        "detail(height=20) table(column=(type=number name=price dbname=\"price\")"
        " column=(type=char(3) name=currency dbname=\"currency\")) data(12.5, 'USD', 1234.5, 'EUR')"
        " column(band=detail id=1 x=\"0\" y=\"0\" width=\"120\" height=\"16\""
        " format=\"#,##0.00~tif(currency = 'USD', '\\$#,##0.00', '#,##0.00 \\E\\U\\R')\")",
        hidden};
    EXPECT_EQ(report.describe("zentable.data.htmltable"),
              "<table>\r\n<tr><td align=left>$12.50\r\n<tr><td align=left>1,234.50 EUR\r\n</table>");
    EXPECT_EQ(report.text(1, "price"), "12.5");
    EXPECT_EQ(
        report.describe("evaluate(\"string(price, if(currency = 'USD', '\\$#,##0.00', '#,##0.00 \\E\\U\\R'))\", 2)"),
        "1,234.50 EUR");
}

}  // namespace

// The negative section brackets and colours a negative, the zero section replaces the digits of a zero.
TEST(DisplayFormats, ANegativeInRedBracketsAndZeroAsADash) {
    ShFormatMask compiled[512];
    ASSERT_EQ(shformatCmplNumericMask(compiled, "#,##0.00;[red](#,##0.00);'-'", sizeof compiled), SH_FORMAT_OK);
    char shown[64];
    EXPECT_EQ(shformatDouble(shown, sizeof shown - 1, compiled, -1234, SH_SECTION_VALUE), RGB(255, 0, 0));
    EXPECT_STREQ(shown, "(1,234.00)");
    EXPECT_EQ(shformatDouble(shown, sizeof shown - 1, compiled, 0, SH_SECTION_VALUE), COLORREF{0});
    EXPECT_STREQ(shown, "-");
    shformatDouble(shown, sizeof shown - 1, compiled, 1234, SH_SECTION_VALUE);
    EXPECT_STREQ(shown, "1,234.00");
}

// values.md's minutes shown as h:mm: the row's format is a quoted literal, which a number section shows as it stands.
// Inside the definition's double-quoted attribute `~"` gives the expression's double quotes.
TEST(DisplayFormats, AFormatForEachRowShowsMinutesAsHoursAndMinutes) {
    Report report{
        "zentable(units=1) detail(height=20) table(column=(type=long name=minutes dbname=\"minutes\"))"
        " data(90, 5, 600, 0, null)"
        " column(band=detail id=1 x=\"0\" y=\"0\" width=\"80\" height=\"16\" tabsequence=10"
        " format=\"0~t~\"'~\" + string(truncate(minutes / 60, 0)) + ':' + string(mod(minutes, 60), '00') + ~\"'~\"\")"};
    const auto shown = [&](const char* rows) { return "<table>\r\n" + std::string{rows} + "</table>"; };
    EXPECT_EQ(report.describe("zentable.data.htmltable"),
              shown("<tr><td align=left>1:30\r\n<tr><td align=left>0:05\r\n<tr><td align=left>10:00\r\n"
                    "<tr><td align=left>0:00\r\n<tr><td align=left>\r\n"));
    EXPECT_EQ(report.describe("minutes.format"),
              "\"0\t~\"'~\" + string(truncate(minutes / 60, 0)) + ':' + string(mod(minutes, 60), '00') + ~\"'~\"\"");

    // The item and the editor keep the minutes; a typed number is shown in the new form at once.
    ztSetCurrentRowCol(report, 1, 1);
    char editing[20] = "";
    ztGetCurrentText(report, editing, sizeof editing);
    EXPECT_STREQ(editing, "90");
    ASSERT_EQ(typeInto(report, 1, 1, "75"), 1);
    EXPECT_EQ(report.text(1, 1), "75");
    EXPECT_EQ(report.describe("zentable.data.htmltable").substr(0, 34), "<table>\r\n<tr><td align=left>1:15\r\n");
    const int32_t minutes = 125;
    ASSERT_EQ(ztSetItemLong(report, 2, 1, &minutes), ZT_OK);
    EXPECT_EQ(report.describe("zentable.data.htmltable").substr(34, 25), "<tr><td align=left>2:05\r\n");
    // The shown form is not a typed one: the host converts it.
    EXPECT_EQ(typeInto(report, 1, 1, "1:30"), -1);
    EXPECT_EQ(report.text(1, 1), "75");
}

// definition.md's alignment row: 0 left, 1 right, 2 centre, 3 justified (a line of its own shows as left); any other
// value, and none, is left, for a number column too. The HTML table writes each as its cells' align.
TEST(ObjectKeywords, AlignmentIsZeroLeftOneRightTwoCentreThreeJustified) {
    struct Case {
        const char* keyword;
        const char* html;
        char side;  // where the text lies in its cell, 300 pixels wide: l, r or c
    };
    for (const Case& expected :
         {Case{"", "left", 'l'}, Case{"alignment=\"0\"", "left", 'l'}, Case{"alignment=\"1\"", "right", 'r'},
          Case{"alignment=\"2\"", "center", 'c'}, Case{"alignment=\"3\"", "justify", 'l'},
          Case{"alignment=\"4\"", "left", 'l'}, Case{"alignment=\"right\"", "left", 'l'}}) {
        for (const char* type : {"char(20)", "long"}) {
            const bool isText = type[0] == 'c';
            Report report{
                std::string{"zentable(units=1) detail(height=20) table(column=(type="} + type +
                    " name=v dbname=\"v\")) data(" + (isText ? "'ab cd'" : "90") +
                    ") column(band=detail id=1 x=\"0\" y=\"0\" width=\"300\" height=\"16\" font.face=\"Arial\""
                    " font.height=\"-10\" " +
                    expected.keyword + ")",
                {.style = WS_VISIBLE}};
            const RECT ink = Canvas::afterPaint(report).extent(RGB(0, 0, 0));
            const int width = isText ? 30 : 12;  // of the ink of "ab cd" and of "90"
            const int left = expected.side == 'c' ? 150 - width / 2 : expected.side == 'r' ? 299 - width : 1;
            EXPECT_EQ(ink.left, left) << expected.keyword << " " << type;
            EXPECT_EQ(report.describe("zentable.data.htmltable"), std::string{"<table>\r\n<tr><td align="} +
                                                                      expected.html + ">" + (isText ? "ab cd" : "90") +
                                                                      "\r\n</table>")
                << expected.keyword << " " << type;
        }
    }
}
