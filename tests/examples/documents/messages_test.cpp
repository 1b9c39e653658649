// What the pages for hosts say about messages, refused texts, reloading and the database, driven as a host drives it.
#include <gtest/gtest.h>
#include <zentable/columns.h>
#include <zentable/connection.h>
#include <zentable/generate.h>
#include <zentable/persistence.h>
#include <zentable/save_as.h>
#include <zentable/window.h>

#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/report.h"
#include "orders.h"

using namespace fixtures;
using namespace documents_test;

namespace {

// Keeps the text of every database error that the report raises.
void keepDatabaseErrors(Report& report, std::vector<std::string>& texts) {
    report.on(ZT_EVENT_DB_ERROR, [&texts](const ZtNotifyArgs& arguments) {
        texts.push_back(textArgument(arguments, 1));
        return 0;
    });
}

TEST(Messages, AQuietHostHearsARefusedValueOnlyThroughTheItemError) {
    Database db{"create table orders (id integer primary key, quantity integer)"};
    Report report{"detail(height=20)" + orders};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 0);
    std::vector<std::string> errors;
    report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs& arguments) {
        // While the event runs, gettext() in a message reads the refused text.
        errors.push_back(std::to_string(arguments.words[0]) + " " + textArgument(arguments, 1) + " " +
                         textArgument(arguments, 2) + " " + report.describe("evaluate(\"'not ' + gettext()\", 1)"));
        return 0;
    });
    report.insertRow();
    EXPECT_EQ(typeInto(report, 1, 1, "7"), 1);
    EXPECT_EQ(typeInto(report, 1, 2, "-3"), -1);
    EXPECT_EQ(errors, std::vector<std::string>{"1 quantity -3 not -3"});
    EXPECT_EQ(report.raised(ZT_EVENT_MESSAGE_TEXT), 0);
    // The message is an expression, which evaluate turns into the text that a box would show.
    EXPECT_EQ(report.describe("quantity.validationmsg"), "'Give a quantity above 0'");
    EXPECT_EQ(report.describe("evaluate(\"'Give a quantity above 0'\", 1)"), "Give a quantity above 0");
    EXPECT_EQ(report.currentRow(), 1);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);

    // The refused text is gone: a second accept takes nothing and answers 1, and so do moving on and updating. The
    // editor still shows it.
    char shown[20] = "";
    ztGetCurrentText(report, shown, sizeof shown);
    EXPECT_STREQ(shown, "-3");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "quantity"), null);
    EXPECT_EQ(ztSetCurrentRowCol(report, 1, 1), 0);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(db.query("select id, quantity from orders"), QueryRows{"7|null"});

    // Putting the text back makes the next accept check it again.
    ztSetCurrentRowCol(report, 1, 2);
    ztSetCurrentText(report, "-3");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), -1);
    EXPECT_EQ(errors.size(), 2u);
}

TEST(Messages, AReportThatIsNotQuietShowsTheValidationMessageAfterTheEvent) {
    Report report{"detail(height=20)" + orders, {.style = WS_VISIBLE}};
    fixtures::MessageBoxes boxes;
    size_t boxesBefore = 99;
    report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs&) {
        boxesBefore = boxes.texts.size();
        return 0;
    });
    report.insertRow();
    EXPECT_EQ(typeInto(report, 1, 2, "-3"), -1);
    EXPECT_EQ(boxesBefore, 0u);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Give a quantity above 0"});
    EXPECT_EQ(report.raised(ZT_EVENT_MESSAGE_TEXT), 0);
}

// A text refused on Tab leaves the keyboard focus in the cell's editor, whether the report shows its own box (reply
// 0) or the host shows one inside the event (reply 1): the user types on at once.
TEST(Messages, AfterABoxForARefusedTextTheEditorHasTheFocus) {
    for (const int32_t reply : {0, 1}) {
        SCOPED_TRACE(reply);
        Report report{"detail(height=20)" + orders, {.style = WS_VISIBLE}};
        fixtures::MessageBoxes boxes;
        report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs&) {
            if (reply == 1) MessageBoxA(report, "Row 1, quantity: above 0", "Orders", MB_OK | MB_ICONEXCLAMATION);
            return reply;
        });
        report.insertRow();
        SetForegroundWindow(report.frame());
        SetFocus(report);
        ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
        pumpMessages();
        const auto editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
        ASSERT_EQ(GetFocus(), editor);
        for (const char key : {'-', '3'}) SendMessageA(editor, WM_CHAR, key, 0);
        SendMessageA(editor, WM_KEYDOWN, VK_TAB, 0);
        pumpMessages();

        EXPECT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 1);
        EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
        EXPECT_EQ(GetFocus(), editor);
        SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
        SendMessageA(GetFocus(), WM_CHAR, '4', 0);
        SendMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        EXPECT_EQ(report.text(1, "quantity"), "4");
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 1);
    }
}

// The pattern of editing.md for a host that shows its own box: reply 1 and the box inside the event, the cell and its
// text put back once the event has ended. Each Tab on the refused text then raises one event, and a corrected text
// is stored.
TEST(Messages, AHostsOwnBoxAndTheTextPutBackAfterTheEventKeepTheUserOnTheCell) {
    Report report{"detail(height=20)" + orders, {.style = WS_VISIBLE}};
    fixtures::MessageBoxes boxes;
    struct {
        int32_t row = 0;
        int16_t column = 0;
        std::string text;
    } refused;
    report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs& arguments) {
        refused = {static_cast<int32_t>(arguments.words[0]),
                   ztGetColumnNumber(report, textArgument(arguments, 1).c_str()), textArgument(arguments, 2)};
        MessageBoxA(report, ("Row 1, " + textArgument(arguments, 1) + ": above 0").c_str(), "Orders", MB_OK);
        return 1;
    });
    const auto putBack = [&] {
        ztSetCurrentRowCol(report, refused.row, refused.column);
        ztSetCurrentText(report, refused.text.c_str());
    };
    report.insertRow();
    SetForegroundWindow(report.frame());
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    pumpMessages();
    const auto tab = [] {
        SendMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        pumpMessages();
    };
    for (const char key : {'-', '3'}) SendMessageA(GetFocus(), WM_CHAR, key, 0);
    for (size_t tabs = 1; tabs <= 3; ++tabs) {
        tab();
        putBack();
        EXPECT_EQ(boxes.texts, std::vector<std::string>(tabs, "Row 1, quantity: above 0"));
        EXPECT_EQ(refused.column, 2);
        EXPECT_EQ(refused.text, "-3");
        EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
        EXPECT_EQ(GetFocus(), reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)));
    }
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    SendMessageA(GetFocus(), WM_CHAR, '4', 0);
    tab();
    EXPECT_EQ(boxes.texts.size(), 3u);
    EXPECT_EQ(report.text(1, "quantity"), "4");
}

// Putting the refused cell back inside the event accepts the same text once more: it is refused again without a
// second event, where it used to raise the event inside itself without end.
TEST(Messages, PuttingTheRefusedCellBackInsideTheItemErrorRaisesItOnce) {
    Report report{"detail(height=20)" + orders};
    int raised = 0;
    report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs&) {
        if (++raised > 5) return 3;  // ends the nesting in a library without the mend
        EXPECT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
        EXPECT_EQ(ztSetCurrentText(report, "-3"), 0);
        return 1;
    });
    report.insertRow();
    EXPECT_EQ(typeInto(report, 1, 2, "-3"), -1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(report.text(1, "quantity"), null);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
    // The text put back inside the event counts as unchanged once it has ended.
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(raised, 1);
}

// The message is evaluated for the refused row: it may quote the typed text and read the row's stored values.
TEST(Messages, AValidationMessageQuotesTheTypedTextAndReadsTheRow) {
    std::string definition = orders;
    definition.replace(definition.find("'Give a quantity above 0'"), 25,
                       "'No ' + gettext() + ' for order ' + string(id) + ', was ' + string(quantity)");
    Report report{"detail(height=20)" + definition, {.style = WS_VISIBLE}};
    fixtures::MessageBoxes boxes;
    report.insertRow();
    EXPECT_EQ(typeInto(report, 1, 1, "7"), 1);
    EXPECT_EQ(typeInto(report, 1, 2, "5"), 1);
    EXPECT_EQ(typeInto(report, 1, 2, "-3"), -1);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"No -3 for order 7, was 5"});
}

TEST(Messages, EachKindReachesAQuietHostItsOwnWay) {
    Database db{"create table orders (id integer primary key, quantity integer)"};
    Report report{"detail(height=20)" + orders};
    ztSetTrans(report, db);
    std::vector<std::string> dbErrors;
    keepDatabaseErrors(report, dbErrors);
    EXPECT_NE(report.modify("quantity.validation='sum(('"), "");
    EXPECT_EQ(report.send(ZTM_SETFILTER, 0, "sum(("), -1);
    EXPECT_EQ(report.describe("quantity.nosuch"), "!");
    EXPECT_EQ(report.describe("quantity.initial"), "null");

    db.run("drop table orders");
    EXPECT_EQ(report.retrieve(), -1);
    ASSERT_EQ(dbErrors.size(), 1u);
    EXPECT_NE(dbErrors[0].find("no such table: orders"), std::string::npos) << dbErrors[0];
    EXPECT_EQ(report.raised(ZT_EVENT_MESSAGE_TEXT), 0);
}

// Validate, a filter and Describe's evaluate show the compiler's box; a Modify shows none and answers its own message.
TEST(Messages, AnExpressionThatDoesNotCompileShowsTheCompilersBoxExceptInAModify) {
    Report report{"detail(height=20)" + orders, {.style = WS_VISIBLE}};
    fixtures::MessageBoxes boxes;
    EXPECT_EQ(ztExprValidate(report, "upper(quantty)"), ZT_FAILED);
    EXPECT_EQ(report.send(ZTM_SETFILTER, 0, "upper(quantty) = 'A'"), -1);
    EXPECT_EQ(report.describe("evaluate('upper(quantty)', 1)"), "!");
    const std::string box = "Invalid argument to function.";
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{box, box, box}));

    boxes.texts.clear();
    EXPECT_EQ(report.modify("quantity.validation='upper(quantty) = ~'A~''"), "Line 1  Column 45: incorrect syntax.");
    EXPECT_EQ(report.modify("quantity.validation='quantity > 0'"), "");
    EXPECT_EQ(boxes.texts, std::vector<std::string>{});
}

TEST(Messages, AMisspeltColumnInATotalIsFoundByValidatingIt) {
    Report report{"detail(height=20) summary(height=20)" + orders +
                  "compute(band=summary name=total expression=\"sum(quantty for all)\" x=\"0\" y=\"0\" width=\"60\""
                  " height=\"16\")"};
    EXPECT_EQ(report.describe("total.expression"), "?");
    EXPECT_EQ(ztExprValidate(report, "sum(quantty for all)"), ZT_FAILED);
    EXPECT_EQ(ztExprValidate(report, "sum(quantity for all)"), ZT_OK);
    EXPECT_EQ(report.describe("evaluate('sum(quantty for all)', 1)"), "!");
}

// The box shows the compiler's message as it stands; validating the arguments one by one finds the name at fault.
TEST(Messages, TheBoxOfABadArgumentShowsTheCompilersMessageAsItStands) {
    Report report{"detail(height=20)" + orders, {.style = WS_VISIBLE}};
    fixtures::MessageBoxes boxes;
    EXPECT_EQ(ztExprValidate(report, "sum(quantty for all)"), ZT_FAILED);
    EXPECT_EQ(report.describe("evaluate('100 * max(id) + Len( )', 1)"), "!");
    EXPECT_EQ(ztExprValidate(report, "upper(quantty)"), ZT_FAILED);
    EXPECT_EQ(ztExprValidate(report, "1 + quantty"), ZT_FAILED);
    EXPECT_EQ(ztExprValidate(report, "quantty"), ZT_FAILED);
    EXPECT_EQ(ztExprValidate(report, "quantity"), ZT_OK);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{
                               "Invalid argument to function.",
                               "Invalid argument to function.",
                               "Invalid argument to function.",
                               "Expression is not valid.",
                               "Expression is not valid.",
                           }));
}

TEST(Messages, AMisspeltDatabaseNameShowsOnlyAtUpdate) {
    Database db{"create table orders (id integer primary key, quantity integer)"};
    std::string definition = orders;
    definition.replace(definition.find("dbname=\"quantity\""), 17, "dbname=\"quantty\"");
    definition.replace(definition.find("select id, quantity"), 19, "select id, quantity as quantty");
    Report report{"detail(height=20)" + definition};
    ztSetTrans(report, db);
    std::vector<std::string> dbErrors;
    keepDatabaseErrors(report, dbErrors);
    EXPECT_EQ(report.retrieve(), 0);
    report.insertRow();
    typeInto(report, 1, 1, "7");
    typeInto(report, 1, 2, "2");
    EXPECT_EQ(report.update(), -1);
    ASSERT_EQ(dbErrors.size(), 1u);
    EXPECT_NE(dbErrors[0].find("table orders has no column named quantty"), std::string::npos) << dbErrors[0];
}

// Word 0 is the database's code, word 1 the text, word 2 the statement, words 3 and 4 the buffer and row of an update.
TEST(Database, ADatabaseErrorCarriesTheCodeTheTextAndTheStatement) {
    Database db{"create table orders (id integer primary key, quantity integer); insert into orders values (7, 1)"};
    Report report{"detail(height=20)" + orders};
    ztSetTrans(report, db);
    std::vector<std::string> seen;
    report.on(ZT_EVENT_DB_ERROR, [&](const ZtNotifyArgs& arguments) {
        char text[512] = "";
        const int32_t code = ztGetDBError(report, text, sizeof text);
        EXPECT_NE(code, 0);
        EXPECT_EQ(arguments.words[0], code);
        EXPECT_EQ(textArgument(arguments, 1), text);
        seen.push_back(textArgument(arguments, 2) + "|" + std::to_string(arguments.words[3]) + "|" +
                       std::to_string(arguments.words[4]));
        return 1;
    });
    report.insertRow();
    typeInto(report, 1, 1, "7");
    typeInto(report, 1, 2, "2");
    EXPECT_EQ(report.update(), -1);
    db.run("drop table orders");
    EXPECT_EQ(report.retrieve(), -1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].rfind("INSERT INTO orders", 0), 0u) << seen[0];
    EXPECT_EQ(seen[0].substr(seen[0].find('|')), "|" + std::to_string(ZT_BUFFER_PRIMARY) + "|1");
    EXPECT_EQ(seen[1], "select id, quantity from orders|0|0");
}

TEST(Database, AKeyColumnIsWrittenOnInsertOnlyWithUpdateYes) {
    for (const bool updatable : {false, true}) {
        Database db{"create table orders (id integer, quantity integer)"};
        std::string definition = orders;
        if (!updatable) definition.replace(definition.find("key=yes update=yes"), 18, "key=yes");
        Report report{"detail(height=20)" + definition};
        ztSetTrans(report, db);
        report.insertRow();
        typeInto(report, 1, 1, "7");
        typeInto(report, 1, 2, "2");
        EXPECT_EQ(report.update(), 0);
        EXPECT_EQ(db.query("select id, quantity from orders"), QueryRows{updatable ? "7|2" : "null|2"});
    }
}

TEST(Database, AnUpdateCommitsByItselfUnlessTheHostStartsATransaction) {
    for (const bool started : {false, true}) {
        Database db{"create table orders (id integer, quantity integer)"};
        Report report{"detail(height=20)" + orders};
        ztSetTrans(report, db);
        if (started) {
            EXPECT_EQ(DBI_StartTran(db), 0);
        }
        report.insertRow();
        typeInto(report, 1, 1, "7");
        typeInto(report, 1, 2, "2");
        EXPECT_EQ(report.update(), 0);
        EXPECT_EQ(db.query("select id from orders"), started ? QueryRows{} : QueryRows{"7"});
        DBI_RollBack(db);
        EXPECT_EQ(DBI_ErrorSQL(db), 0);
        EXPECT_EQ(db.query("select id from orders"), started ? QueryRows{} : QueryRows{"7"});

        // After the rollback the connection commits by itself again.
        report.insertRow();
        typeInto(report, 2, 1, "8");
        typeInto(report, 2, 2, "2");
        EXPECT_EQ(report.update(), 0);
        EXPECT_EQ(db.query("select id from orders order by id"), started ? QueryRows{"8"} : (QueryRows{"7", "8"}));
    }
}

// A retrieve's SELECT passes the preview as an update's statements do: source 1 (a retrieve), statement 1 (a select)
// and the SQL in word 2.
TEST(Database, TheRetrievesSelectPassesThePreviewWithItsSql) {
    Database db{"create table orders (id integer primary key, quantity integer)"};
    Report report{"detail(height=20)" + orders};
    ztSetTrans(report, db);
    std::vector<std::string> seen;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& arguments) {
        seen.push_back(std::to_string(arguments.words[0]) + " " + std::to_string(arguments.words[1]) + " " +
                       textArgument(arguments, 2));
        return 0;
    });
    EXPECT_EQ(report.retrieve(), 0);
    EXPECT_EQ(seen, std::vector<std::string>{"1 1 select id, quantity from orders"});
}

// A command runs in a transaction of its own and commits it, also inside one that the host started, which that commit
// then ends with whatever it held: a rollback afterwards takes back neither.
TEST(Database, ACommandCommitsByItselfInsideATransactionOrNot) {
    for (const bool started : {false, true}) {
        Database db{"create table basket (item integer)"};
        if (started) {
            EXPECT_EQ(DBI_StartTran(db), 0);
            DBI_Step(db, "insert into basket values (2)");
            EXPECT_EQ(DBI_ErrorSQL(db), 0);
        }
        EXPECT_EQ(DBI_Command_Tran(db, "insert into basket values (1)"), 0);
        DBI_RollBack(db);
        EXPECT_EQ(db.query("select count(*) from basket"), QueryRows{started ? "2" : "1"}) << started;
    }
}

// A SQLite column declared date keeps its dates as texts, and a report shows them as dates.
TEST(Database, ASqliteDateColumnIsADateOfTheReport) {
    Database db{"create table orders (id integer, ordered date); insert into orders values (1, '2026-12-01')"};
    char error[ZT_ERROR_TEXT_SIZE] = "";
    char* source =
        ztSyntaxFromSQL(db.heap(), 0, db, "select id, ordered from orders", nullptr, "style(type=grid)", error);
    ASSERT_TRUE(source) << error;
    EXPECT_NE(std::string{source}.find("column=(type=date updatewhereclause = yes name=ordered"), std::string::npos);
    ztSyntaxFree(db.heap(), source);

    Report report{
        "detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
        " column=(type=date name=ordered dbname=\"ordered\" update=yes)"
        " retrieve=\"select id, ordered from orders\" update=\"orders\")"
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\" tabsequence=10)"
        "column(band=detail id=2 x=\"64\" y=\"0\" width=\"90\" height=\"16\" tabsequence=20)"};
    ztSetTrans(report, db);
    EXPECT_EQ(report.retrieve(), 1);
    EXPECT_EQ(ztGetItemType(report, 2), ZT_TYPE_DATE);
    EXPECT_EQ(report.text(1, 2), "12/1/2026");
    for (const char* typed : {"2026-12-02", "12/3/2026"}) {
        const int row = static_cast<int>(report.insertRow());
        typeInto(report, row, 1, std::to_string(row).c_str());
        EXPECT_EQ(typeInto(report, row, 2, typed), 1) << typed;
    }
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select ordered, typeof(ordered) from orders order by id"),
              (QueryRows{"2026-12-01|text", "2026-12-02|text", "2026-12-03|text"}));
}

}  // namespace
