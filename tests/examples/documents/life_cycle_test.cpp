// What the pages say of a report's life: a compiled report serves one window, windows one after another on one
// transaction, a report reloaded from its file, the names of a grid's headings, Describe past the last column and a
// column whose text is hidden.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/items.h>
#include <zentable/messages.h>
#include <zentable/persistence.h>
#include <zentable/rows.h>
#include <zentable/save_as.h>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/files.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

std::wstring wide(const std::string& text) { return {text.begin(), text.end()}; }

std::string grid(const std::string& table, const std::string& columns, const std::string& objects) {
    return "zentable(units=1 processing=1) header(height=20) detail(height=20) table(" + columns +
           " retrieve=\"select * from " + table + "\" update=\"" + table + "\")" + objects;
}

// A compiled report is shown in one window and ends with it: ztCreateWindow answers null for it while that window
// lives and after it is destroyed, and the first window stays the report's. A host compiles once for each window.
TEST(LifeCycle, ACompiledReportServesOneWindowAndEndsWithIt) {
    const std::string source = "detail(height=20) table(column=(type=long name=n dbname=\"n\")) data(1, 2)";
    ZtInstance* compiled = compileReport(source);
    ASSERT_NE(compiled, nullptr);
    const auto show = [](ZtInstance* instance) {
        return ztCreateWindow(nullptr, "", WS_POPUP | ZT_STYLE_QUIET, 0, 0, 200, 100, nullptr, 0, nullptr, instance);
    };
    const HWND first = show(compiled);
    ASSERT_NE(first, nullptr);
    const HWND second = show(compiled);
    EXPECT_EQ(second, nullptr);
    if (second) DestroyWindow(second);
    EXPECT_EQ(SendMessageA(first, ZTM_ROWCOUNT, 0, 0), 2);
    EXPECT_EQ(ztGetProgram(first), compiled);

    DestroyWindow(first);
    EXPECT_EQ(show(compiled), nullptr);
    EXPECT_EQ(ztFree(compiled), 1);

    const HWND again = show(compileReport(source));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(SendMessageA(again, ZTM_ROWCOUNT, 0, 0), 2);
    DestroyWindow(again);
}

// Two reports with other columns shown one after the other in one place, as a host switches between queries: the
// first window is destroyed, the second made, and the transaction that served the first serves the second.
TEST(LifeCycle, OneTransactionServesWindowsOneAfterAnother) {
    const Database db{
        "create table towns (id integer primary key, name text);"
        "insert into towns values (1, 'Oslo');"
        "create table items (code text primary key, price real, stock integer);"
        "insert into items values ('a', 1.5, 3), ('b', 2, 4)"};
    {
        const Report towns{grid("towns",
                                "column=(type=long name=id dbname=\"id\" key=yes)"
                                " column=(type=char(20) name=name dbname=\"name\" update=yes)",
                                "column(band=detail id=2 x=\"0\" y=\"2\" width=\"100\" height=\"16\")"),
                           hidden};
        ztSetTrans(towns, db);
        ASSERT_EQ(towns.retrieve(), 1);
        towns.set(1, "name", "Bergen");
        EXPECT_EQ(towns.update(), 0);
    }
    const Report items{grid("items",
                            "column=(type=char(10) name=code dbname=\"code\" key=yes)"
                            " column=(type=number name=price dbname=\"price\" update=yes)"
                            " column=(type=long name=stock dbname=\"stock\" update=yes)",
                            "column(band=detail id=1 x=\"0\" y=\"2\" width=\"60\" height=\"16\")"
                            "column(band=detail id=2 x=\"62\" y=\"2\" width=\"60\" height=\"16\")"),
                       hidden};
    ztSetTrans(items, db);
    ASSERT_EQ(items.retrieve(), 2);
    items.set(2, "stock", 9.0);
    EXPECT_EQ(items.update(), 0);
    EXPECT_EQ(db.query("select name from towns"), QueryRows{"Bergen"});
    EXPECT_EQ(db.query("select code, stock from items order by code"), (QueryRows{"a|3", "b|9"}));
}

// A grid of ids and pins whose headings have no names.
std::string pins(const std::string& data = "1, '42', 2, '1234'", const std::string& pinStyle = "") {
    return "zentable(units=1 processing=1) header(height=20) detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\") column=(type=char(10) name=pin dbname=\"pin\"))"
           "data(" +
           data +
           ")"
           "text(band=header text=\"Id\" x=\"2\" y=\"2\" width=\"60\" height=\"16\")"
           "text(band=header text=\"Pin\" x=\"64\" y=\"2\" width=\"60\" height=\"16\")"
           "column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\" tabsequence=10)"
           "column(band=detail id=2 x=\"64\" y=\"2\" width=\"60\" height=\"16\" tabsequence=20 " +
           pinStyle + ")";
}

// A report file written after a Modify keeps it; ztLoadData needs no connection, and makes row 1 current before it
// answers, through the callback the window already has.
TEST(LifeCycle, AReloadedReportKeepsItsModifyAndMakesRow1Current) {
    TempFolder folder;
    const std::string path = folder / "pins.ztr";
    {
        const Report report{pins(), hidden};
        EXPECT_EQ(report.modify("id.width=80 zentable.header.color=255"), "");
        ASSERT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_REPORT_FILE, path.c_str()), 2);
    }
    ZtInstance* loaded = ztLoadFile(wide(path).c_str(), nullptr);
    ASSERT_TRUE(loaded);
    Report again{loaded, hidden};
    std::vector<std::string> focus;
    again.on(ZT_EVENT_ITEM_FOCUS_CHANGED, [&](const ZtNotifyArgs& event) {
        focus.push_back(std::to_string(event.words[0]) + " " + textArgument(event, 1));
        return 0;
    });
    EXPECT_EQ(ztLoadData(wide(path).c_str(), again), ZT_OK);
    EXPECT_EQ(focus, std::vector<std::string>{"1 id"});
    EXPECT_EQ(again.rowCount(), 2);
    EXPECT_EQ(again.describe("id.width zentable.header.color"), "80\n255");
}

// Header texts without a name get none: zentable.objects lists an obj_ name for each, a click on one carries that
// name, and a host that wants to change a heading by name gives it one.
TEST(LifeCycle, AGridHeadingWithoutANameGetsAnObjName) {
    Report report{pins()};
    const std::string objects = report.describe("zentable.objects");
    EXPECT_EQ(objects.find("id_t"), std::string::npos) << objects;
    std::vector<std::string> clicked;
    report.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs& event) {
        clicked.push_back(textArgument(event, 3));
        return 1;
    });
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 10));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(30, 10));
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_TRUE(clicked[0].starts_with("obj_")) << clicked[0];
    EXPECT_NE(objects.find(clicked[0]), std::string::npos) << objects;
    EXPECT_EQ(report.describe(clicked[0] + ".text"), "Id");

    Report named{
        "zentable(units=1 processing=1) header(height=20) detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\")) data(1)"
        "text(band=header name=id_t text=\"Id\" x=\"2\" y=\"2\" width=\"60\" height=\"16\")"
        "column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\")"};
    EXPECT_EQ(named.modify("id_t.font.weight=700"), "");
    EXPECT_EQ(named.describe("id_t.font.weight"), "700");
}

// #n past the last column is not understood.
TEST(LifeCycle, ANumberPastTheLastColumnIsNotUnderstood) {
    const Report report{pins(), hidden};
    EXPECT_EQ(report.describe("#2.name #3.name #1.name"), "pin!");
    EXPECT_EQ(report.describe("#0.name"), "!");
}

// edit.password shows a star for each character, in the cell as in its editor, while the item and the editor's
// text stay as they are.
TEST(LifeCycle, APasswordColumnShowsAStarForEachCharacter) {
    const Report masked{pins("1, '42', 2, '1234'", "edit.password=yes")};
    const Report plain{pins("1, '**', 2, '****'")};
    UpdateWindow(masked);
    UpdateWindow(plain);
    const RECT pins{64, 20, 124, 60};
    const Canvas shown{masked}, stars{plain};
    EXPECT_EQ(shown.count(RGB(0, 0, 0), pins), stars.count(RGB(0, 0, 0), pins));
    EXPECT_GT(shown.count(RGB(0, 0, 0), pins), 0);
    EXPECT_EQ(masked.text(1, "pin"), "42");

    SetFocus(masked);
    ztSetCurrentRowCol(masked, 1, 2);
    const HWND editor = reinterpret_cast<HWND>(masked.send(ZTM_GETEDITCONTROL));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(GetWindowLongA(editor, GWL_STYLE) & ES_PASSWORD);
    char text[16]{};
    ztGetCurrentText(masked, text, sizeof text);
    EXPECT_STREQ(text, "42");
}

}  // namespace
