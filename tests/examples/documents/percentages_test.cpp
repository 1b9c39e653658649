// What values.md says of number display formats, and what editing.md says of a rate kept as a fraction and typed as a
// percentage; what definition.md says of a report of group totals alone.
#include <gtest/gtest.h>

#include <zentable/connection.h>
#include <zentable/date_time.h>

#include <cstdlib>

#include "../../zentable/editing/form.h"
#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/report.h"
#include "orders.h"

using namespace fixtures;
using namespace documents_test;

namespace {

// Each format over the values 0.15, 15, 1234.5, 0 and null, as the window shows them (the HTML table's cells).
TEST(DisplayFormats, WhatEachNumberFormatShows) {
    const struct {
        const char* format;
        const char* shown;  // of 0.15, 15, 1234.5, 0 and null, parted by '|'
    } cases[] = {
        {"0.00", "0.15|15.00|1234.50|0.00|"},
        {"#,##0.00", "0.15|15.00|1,234.50|0.00|"},
        {"0.##", "0.15|15.|1234.5|0.|"},
        {"#.##", ".15|15.|1234.5|.|"},
        {"0", "0|15|1235|0|"},
        {"0%", "15%|1500%|123450%|0%|"},
        {"0.##%", "15.%|1500.%|123450.%|0.%|"},
        {"0.0%", "15.0%|1500.0%|123450.0%|0.0%|"},
        {"[General]", "0.15|15|1234.5|0|"},
        {"[General]%", "15%|1500%|123450%|0%|"},
        {"0.00;(0.00);'zero';'none'", "0.15|15.00|1234.50|zero|none"},
    };
    for (const auto& [format, shown] : cases) {
        const Report report{
            "detail(height=20) table(column=(type=number name=v dbname=\"v\")) data(0.15, 15, 1234.5, 0, null)"
            " column(band=detail id=1 x=\"0\" y=\"0\" width=\"120\" height=\"16\" format=\"" +
                std::string{format} + "\")",
            hidden};
        std::string html = report.describe("zentable.data.htmltable"), cells;
        for (std::size_t at = html.find("<td"); at != std::string::npos; at = html.find("<td", at + 1)) {
            const std::size_t text = html.find('>', at) + 1;
            cells += (cells.empty() ? "" : "|") + html.substr(text, html.find("\r\n", text) - text);
        }
        EXPECT_EQ(cells, shown) << format;
    }
}

// A rate kept as a fraction, shown and edited as a percentage.
const std::string rates =
    "zentable(units=1) detail(height=20)"
    " table(column=(type=number name=rate dbname=\"rate\") column=(type=long name=n dbname=\"n\")) data(0.15, 1, 0.2, "
    "2)"
    " column(band=detail id=1 name=shown x=\"2\" y=\"2\" width=\"80\" height=\"16\" tabsequence=10"
    " format=\"[General]%\" edit.format=\"[General]%\")"
    " column(band=detail id=2 x=\"90\" y=\"2\" width=\"50\" height=\"16\" tabsequence=20)";

TEST(TypingInAnotherUnit, TheEditorShowsTheEditFormatAndTheColumnsTypeReadsTheTypedText) {
    Report report{rates, hidden};
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 1), 0);
    char shown[64] = {};
    ASSERT_EQ(ztGetCurrentText(report, shown, sizeof shown), 0);
    EXPECT_STREQ(shown, "15%");
    // The editor's text unchanged is no typing: accepting it converts nothing and raises nothing.
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR) + report.raised(ZT_EVENT_ITEM_CHANGED), 0);
    // A typed "15%" is not a number to the column: it is refused.
    EXPECT_EQ(typeInto(report, 1, 1, "12.5%"), -1);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 1);
    EXPECT_EQ(report.number(1, "rate"), 0.15);
    EXPECT_EQ(typeInto(report, 1, 1, "12.5"), 1);
    EXPECT_EQ(report.number(1, "rate"), 12.5);

    // The column's format shows the rows; the edit format only the editor's text.
    const Report both{std::string{rates}.replace(rates.find("format=\"[General]%\""), 19, "format=\"0.000\""), hidden};
    ASSERT_EQ(ztSetCurrentRowCol(both, 1, 1), 0);
    ASSERT_EQ(ztGetCurrentText(both, shown, sizeof shown), 0);
    EXPECT_STREQ(shown, "15%");
    EXPECT_EQ(both.describe("zentable.data.htmltable"),
              "<table>\r\n<tr><td align=left>0.150<td align=left>1\r\n<tr><td align=left>0.200<td align=left>2\r\n"
              "</table>");
}

// The host converts: a text with '%' in ZT_EVENT_ITEM_ERROR (reply 3), a plain number in ZT_EVENT_ITEM_CHANGED
// (reply 2). Word 1 of both is the column object's name when it has one. The update writes the host's values.
TEST(TypingInAnotherUnit, TheHostSetsTheItemAndItsReplyKeepsTheSetValue) {
    const Database db{
        "create table rates (id integer primary key, rate real);"
        "insert into rates values (1, 0.15); insert into rates values (2, 0.2)"};
    Report report{
        "zentable(units=1) detail(height=20)"
        " table(column=(type=long name=id dbname=\"id\" key=yes) column=(type=number name=rate "
        "dbname=\"rate\" update=yes) retrieve=\"select id, rate from rates order by id\" update=\"rates\")"
        " column(band=detail id=2 name=shown x=\"2\" y=\"2\" width=\"80\" height=\"16\" tabsequence=10"
        " format=\"[General]%\" edit.format=\"[General]%\")",
        hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    std::string names;
    const auto convert = [&](const ZtNotifyArgs& arguments, int32_t reply) {
        names += textArgument(arguments, 1) + " ";
        const double rate = std::strtod(textArgument(arguments, 2).c_str(), nullptr) / 100;
        ztSetItemDouble(report, static_cast<int32_t>(arguments.words[0]), 2, &rate);
        return reply;
    };
    report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs& arguments) { return convert(arguments, 3); });
    report.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs& arguments) { return convert(arguments, 2); });

    EXPECT_EQ(typeInto(report, 1, 2, "12.5%"), 1);
    EXPECT_EQ(report.number(1, "rate"), 0.125);
    EXPECT_EQ(typeInto(report, 2, 2, "40"), 1);
    EXPECT_EQ(report.number(2, "rate"), 0.4);
    EXPECT_EQ(names, "shown shown ");
    EXPECT_EQ(report.status(1, "rate"), ZT_STATUS_MODIFIED);
    EXPECT_EQ(report.status(2, "rate"), ZT_STATUS_MODIFIED);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    char shown[64] = {};
    ASSERT_EQ(ztGetCurrentText(report, shown, sizeof shown), 0);
    EXPECT_STREQ(shown, "12.5%");
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select id, rate from rates order by id"), (QueryRows{"1|0.125", "2|0.4"}));

    // Without a name of its own, word 1 is the table column's name.
    Report unnamed{std::string{rates}.replace(rates.find(" name=shown"), 11, ""), hidden};
    std::string name;
    unnamed.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs& arguments) {
        name = textArgument(arguments, 1);
        return 0;
    });
    EXPECT_EQ(typeInto(unnamed, 1, 1, "0.3"), 1);
    EXPECT_EQ(name, "rate");
}

// A host that types Tab posts WM_KEYDOWN alone to the editor, and its lParam is not read.
TEST(TypingInAnotherUnit, AHostsTabIsAKeyDownAlone) {
    Report report{rates};
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 1), 0);
    ASSERT_TRUE(IsChild(report, GetFocus()));
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    editing_test::Form::type("0.5");
    PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    pumpMessages();
    EXPECT_EQ(report.number(1, "rate"), 0.5);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);

    // Enter as Tab: reply 1 to ZT_EVENT_ENTER takes the key, and a posted Tab moves on, wrapping to the next row.
    report.on(ZT_EVENT_ENTER, [](const ZtNotifyArgs&) {
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        return 1;
    });
    editing_test::Form::type("7");
    editing_test::Form::press(VK_RETURN);
    pumpMessages();
    EXPECT_EQ(report.number(1, "n"), 7);
    EXPECT_EQ(report.currentRow(), 2);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);
}

// A report of group totals alone: the detail band and the group's header are 0 high.
TEST(TotalsOnly, ZeroHighBandsWriteNoRowsAndATrailersFieldReadsItsGroupsTotal) {
    const Report report{
        "zentable(units=1) detail(height=0) summary(height=20)"
        " table(column=(type=char(10) name=product dbname=\"product\") column=(type=long name=quantity "
        "dbname=\"quantity\")) data(\"Lamp\", 2, \"Lamp\", 3, \"Desk\", 4, \"Chair\", 1, \"Chair\", 5)"
        " group(level=1 header.height=0 trailer.height=20 by=(\"product\"))"
        " column(band=detail id=1 x=\"0\" y=\"0\" width=\"80\" height=\"16\")"
        " column(band=trailer.1 id=1 x=\"0\" y=\"0\" width=\"80\" height=\"16\")"
        " compute(band=trailer.1 name=total expression=\"sum(quantity for group 1)\" x=\"90\" y=\"0\" width=\"60\""
        " height=\"16\")"
        " compute(band=summary name=grand expression=\"sum(quantity for all)\" x=\"90\" y=\"0\" width=\"60\""
        " height=\"16\")",
        hidden};
    EXPECT_EQ(report.describe("zentable.data.htmltable"),
              "<table>\r\n<tr><td align=left>Lamp<td align=left>5\r\n<tr><td align=left>Desk<td align=left>4\r\n"
              "<tr><td align=left>Chair<td align=left>6\r\n<tr><th><th align=left>15\r\n</table>");
    const TempFolder folder;
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_HTML, (folder / "totals.htm").c_str()), 5);
    const std::string saved = readFile(folder / "totals.htm");
    EXPECT_NE(saved.find("Lamp<td align=left>5\r\n<tr><td align=left>Desk<td align=left>4\r\n<tr><td align=left>Chair"),
              std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("<td align=left>2"), std::string::npos) << saved;
    EXPECT_EQ(report.rowCount(), 5);
    EXPECT_EQ(report.column("total"), "5 5 4 6 6");
    EXPECT_EQ(report.column("grand"), "15 15 15 15 15");
}

// A datetime set by a host is written as yyyy-mm-dd hh:mm:ss and its fraction: SQLite keeps a text with
// milliseconds, PostgreSQL a timestamp with microseconds. A retrieve reads back what the database kept.
class WrittenDateTime : public testing::TestWithParam<Dbms> {};

TEST_P(WrittenDateTime, IsWrittenWithItsFractionAndReadBack) {
    const bool sqlite = GetParam() == Dbms::SQLite;
    const Database db{GetParam(),
                      "create table stamps (id integer primary key, at timestamp);"
                      "insert into stamps values (1, '2026-01-02 03:04:05')"};
    const std::string definition =
        "table(column=(type=long name=id dbname=\"id\" key=yes) column=(type=datetime name=at dbname=\"at\" "
        "update=yes) retrieve=\"select id, at from stamps\" update=\"stamps\")";
    Report report{definition, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    EXPECT_EQ(report.text(1, "at"), "1/2/2026 03:04:05");
    ShDateTime stamp{};
    shdtBuildTime(&stamp, 2026, 12, 31, 23, 59, 58, 123456);
    ASSERT_EQ(ztSetItemDateTime(report, 1, 2, &stamp), 0);
    ASSERT_EQ(report.update(), 0);
    EXPECT_EQ(db.query(sqlite ? "select typeof(at) || ' ' || at from stamps" : "select at::text from stamps"),
              QueryRows{sqlite ? "text 2026-12-31 23:59:58.123" : "2026-12-31 23:59:58.123456"});

    Report again{definition, hidden};
    ztSetTrans(again, db);
    ASSERT_EQ(again.retrieve(), 1);
    ShDateTime read{};
    ASSERT_EQ(ztGetItemDateTime(again, 1, 2, &read, ZT_BUFFER_PRIMARY, 0), 0);
    EXPECT_EQ(read.microseconds, sqlite ? 123000u : 123456u);
    // The item's text puts the fraction after the time separator, its trailing zeros dropped.
    EXPECT_EQ(again.text(1, "at"), sqlite ? "12/31/2026 23:59:58:123" : "12/31/2026 23:59:58:123456");
}

INSTANTIATE_TEST_SUITE_P(, WrittenDateTime, everyDbms(), testing::PrintToStringParamName());

}  // namespace
