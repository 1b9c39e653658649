// What the pages say of a row's status: what isrowmodified(), isrownew() and isselected() answer, a band colour that
// follows them, and a report that is read only.
#include <gtest/gtest.h>
#include <zentable/connection.h>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"
#include "../../zentable/editing/form.h"

using namespace fixtures;

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF yellow = RGB(255, 255, 0);  // 65535 in a definition

const char* const twoItems =
    "create table item (id integer primary key, qty integer, note varchar(10));"
    "insert into item values (1, 10, 'x'), (2, 20, 'y')";

// A grid of rows 20 pixels high under a heading 20 high, yellow while a row has changes that are not saved.
std::string tintedGrid() {
    return "zentable(units=1 processing=1 color=16777215) header(height=20)"
           " detail(height=20 color=\"16777215~tif(isrowmodified() or isrownew(), 65535, 16777215)\")"
           "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
           " column=(type=long name=qty dbname=\"qty\" update=yes)"
           " column=(type=char(10) name=note dbname=\"note\" update=yes)"
           " retrieve=\"select id, qty, note from item order by id\" update=\"item\")"
           "column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"20\")"
           "column(band=detail id=2 x=\"42\" y=\"0\" width=\"60\" height=\"20\" tabsequence=10)"
           "column(band=detail id=3 x=\"104\" y=\"0\" width=\"80\" height=\"20\" tabsequence=20)";
}

// What isrowmodified(), isrownew() and isselected() answer in each row, as "mns" with a dash for false.
std::string statusFunctions(const Report& report) {
    std::string rows;
    for (int row = 1; row <= report.rowCount(); ++row) {
        const auto test = [&](const char* function, char letter) {
            return report.describe("evaluate('" + std::string{function} + "()', " + std::to_string(row) + ")") == "true"
                       ? letter
                       : '-';
        };
        rows += (row > 1 ? " " : "") +
                std::string{test("isrowmodified", 'm'), test("isrownew", 'n'), test("isselected", 's')};
    }
    return rows;
}

// Retrieved, edited, inserted and filled, inserted and left empty, selected; then after the update.
TEST(RowStatus, WhatTheStatusFunctionsAnswerForEachRow) {
    Database db{twoItems};
    Report report{tintedGrid()};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(statusFunctions(report), "--- ---");

    ASSERT_EQ(report.set(2, "qty", 25), ZT_OK);
    ASSERT_EQ(report.insertRow(), 3);
    ASSERT_EQ(report.set(3, "id", 3), ZT_OK);
    ASSERT_EQ(report.insertRow(), 4);
    ASSERT_EQ(report.send(ZTM_SELECTROW, 1, 1), 0);
    EXPECT_EQ(statusFunctions(report), "--s m-- mn- -n-");
    EXPECT_EQ(report.status(1), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.status(2), ZT_STATUS_MODIFIED);
    EXPECT_EQ(report.status(3), ZT_STATUS_NEW_MODIFIED);
    EXPECT_EQ(report.status(4), ZT_STATUS_NEW);
    // With an argument they read that row, wherever they are evaluated; a row that does not exist answers false.
    EXPECT_EQ(report.describe("evaluate('isrowmodified(2)', 1)"), "true");
    EXPECT_EQ(report.describe("evaluate('isrownew(9)', 1)"), "false");

    // The update writes rows 2 and 3, which are unchanged again; the empty new row is not written and stays new.
    ASSERT_EQ(report.update(), 0);
    EXPECT_EQ(statusFunctions(report), "--s --- --- -n-");
    EXPECT_EQ(db.query("select id, qty from item order by id"), (QueryRows{"1|10", "2|25", "3|null"}));
}

// The pixels of a row in a colour, counted over the whole width of the window, cell borders included.
int rowPixels(const Canvas& canvas, int row, COLORREF color) {
    const int top = 20 + 20 * (row - 1);
    return canvas.count(color, {0, top, canvas.bounds().right, top + 20});
}

// Typing, a setter and an update change a row's status: the whole row takes its new colour at once, the band beside
// and between the cells as well as the cells.
TEST(RowStatus, ABandColourOfTheRowsStatusRepaintsTheWholeRow) {
    Database db{twoItems};
    Report report{tintedGrid()};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    const Canvas before = Canvas::afterPaint(report);
    ASSERT_EQ(before.count(yellow), 0);

    ztSetCurrentRowCol(report, 1, 2);
    ztSetCurrentText(report, "15");
    ASSERT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    const Canvas typed = Canvas::afterPaint(report);
    EXPECT_EQ(rowPixels(typed, 1, white), 0);
    EXPECT_GT(rowPixels(typed, 1, yellow), 0);
    EXPECT_EQ(rowPixels(typed, 2, yellow), 0);

    const double quantity = 25;
    ASSERT_EQ(ztSetItemDouble(report, 2, 2, &quantity), ZT_OK);
    const Canvas set = Canvas::afterPaint(report);
    EXPECT_EQ(rowPixels(set, 2, white), 0);
    // The host's own status: row 2 counts as unchanged, and the update leaves it out.
    ASSERT_EQ(ztSetItemStatus(report, 2, 0, ZT_BUFFER_PRIMARY, ZT_STATUS_UNCHANGED), ZT_OK);
    EXPECT_EQ(rowPixels(Canvas::afterPaint(report), 2, yellow), 0);

    ASSERT_EQ(report.update(), 0);
    const Canvas saved = Canvas::afterPaint(report);
    EXPECT_EQ(saved.count(yellow), 0);

    // Every row unchanged again at once, without an update.
    ASSERT_EQ(report.set(1, "qty", 30), ZT_OK);
    ASSERT_GT(rowPixels(Canvas::afterPaint(report), 1, yellow), 0);
    ASSERT_EQ(ztClearOriginalValues(report), ZT_OK);
    EXPECT_EQ(Canvas::afterPaint(report).count(yellow), 0);
}

// The row's whole width is waiting to be painted again.
bool rowIsInvalid(HWND window, int row) {
    RECT waiting{};
    if (!GetUpdateRect(window, &waiting, FALSE)) return false;
    RECT client{};
    GetClientRect(window, &client);
    const int top = 20 + 20 * (row - 1);
    return waiting.left <= 0 && waiting.right >= client.right && waiting.top <= top && waiting.bottom >= top + 20;
}

// A window that shares the rows shows their status too: a status the host sets through either window repaints the
// row in both, and so does forgetting every original value.
TEST(RowStatus, ASharedWindowRepaintsARowWhoseStatusTheHostSets) {
    Database db{twoItems};
    Report owner{tintedGrid()};
    Report sharer{tintedGrid()};
    ztSetTrans(owner, db);
    ASSERT_EQ(owner.retrieve(), 2);
    ASSERT_EQ(ztShareData(owner, sharer), ZT_OK);
    const double quantity = 25;
    ASSERT_EQ(ztSetItemDouble(owner, 1, 2, &quantity), ZT_OK);
    for (const HWND window : {static_cast<HWND>(owner), static_cast<HWND>(sharer)}) {
        UpdateWindow(window);
        ValidateRect(window, nullptr);
    }

    ASSERT_EQ(ztSetItemStatus(sharer, 1, 0, ZT_BUFFER_PRIMARY, ZT_STATUS_UNCHANGED), ZT_OK);
    EXPECT_TRUE(rowIsInvalid(owner, 1));
    EXPECT_TRUE(rowIsInvalid(sharer, 1));
    for (const HWND window : {static_cast<HWND>(owner), static_cast<HWND>(sharer)}) ValidateRect(window, nullptr);
    ASSERT_EQ(ztSetItemStatus(owner, 2, 0, ZT_BUFFER_PRIMARY, ZT_STATUS_MODIFIED), ZT_OK);
    EXPECT_TRUE(rowIsInvalid(owner, 2));
    EXPECT_TRUE(rowIsInvalid(sharer, 2));
    for (const HWND window : {static_cast<HWND>(owner), static_cast<HWND>(sharer)}) ValidateRect(window, nullptr);
    ASSERT_EQ(ztClearOriginalValues(sharer), ZT_OK);
    EXPECT_TRUE(rowIsInvalid(owner, 2));
    EXPECT_TRUE(rowIsInvalid(sharer, 2));
}

// A switch set before the retrieve holds after it, and the update writes what the host changes.
TEST(RowStatus, ReadOnlyOutlastsARetrieve) {
    Database db{twoItems};
    Report report{tintedGrid()};
    ASSERT_EQ(report.modify("zentable.readonly=yes"), "");
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.describe("zentable.readonly"), "yes");
    ztSetCurrentRowCol(report, 1, 2);
    ztSetCurrentText(report, "15");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "qty"), "10");
    // The host's own changes are written as in any report.
    EXPECT_EQ(report.set(2, "qty", 25), ZT_OK);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select qty from item order by id"), (QueryRows{"10", "25"}));
}

using editing_test::Form;

// A read-only report moves its current cell but shows no editor, and nothing the user does changes a value: a
// character typed goes into the hidden editor unseen, an accept answers 1 and stores nothing, a check box takes no
// click, and when the host makes the report editable again the cell holds its own value, not the unseen text. The
// host's own calls still change rows.
TEST(RowStatus, AReadOnlyReportStoresNothingTheUserTypes) {
    Form form{
        {{"a", "long"}, {"b", "char(10)"}, {"paid", "char(1)", "checkbox.text='' checkbox.on='Y' checkbox.off='N'"}},
        "1, 'x', 'N', 2, 'y', 'N'"};
    EXPECT_EQ(form.describe("zentable.readonly"), "no");
    ASSERT_EQ(form.modify("zentable.readonly=yes"), "");
    EXPECT_EQ(form.describe("zentable.readonly"), "yes");

    Form::click(form, 14, 24 + 12);
    EXPECT_EQ(form.currentRow(), 2);
    EXPECT_EQ(ztSetCurrentRowCol(form, 2, 1), 0);
    const auto editor = reinterpret_cast<HWND>(form.send(ZTM_GETEDITCONTROL));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(IsWindowVisible(editor));
    form.events.clear();
    Form::type("99");
    EXPECT_EQ(currentText(form), "99");
    EXPECT_EQ(form.accept(), 1);
    EXPECT_EQ(form.text(2, "a"), "2");
    EXPECT_EQ(form.raised(ZT_EVENT_ITEM_CHANGED), 0);
    EXPECT_EQ(ztSetCurrentText(form, "77"), ZT_OK);
    EXPECT_EQ(form.accept(), 1);
    EXPECT_EQ(form.text(2, "a"), "2");

    Form::click(form, 204 + 10, 12);
    EXPECT_EQ(form.text(1, "paid"), "N");

    const double five = 5;
    EXPECT_EQ(ztSetItemDouble(form, 1, 1, &five), ZT_OK);
    EXPECT_EQ(form.text(1, "a"), "5");
    EXPECT_EQ(form.insertRow(), 3);
    EXPECT_EQ(form.deleteRow(3), 1);
    EXPECT_EQ(form.rowCount(), 2);

    ztSetCurrentRowCol(form, 2, 1);
    Form::type("88");
    ASSERT_EQ(form.modify("zentable.readonly=no"), "");
    EXPECT_EQ(currentText(form), "2");
    EXPECT_EQ(form.accept(), 1);
    Form::press(VK_TAB);
    EXPECT_EQ(form.text(2, "a"), "2");
    EXPECT_EQ(form.status(2), ZT_STATUS_UNCHANGED);
    // The same click on the check box now ticks it.
    Form::click(form, 204 + 10, 12);
    EXPECT_EQ(form.text(1, "paid"), "Y");
}

}  // namespace

namespace {

// A text that the user typed before the host made the report read only is not stored either: an accept while read
// only stores nothing, and making the report editable again loads the item's own value. A host that wants the text
// accepts it before it sets readonly.
TEST(RowStatus, ATextTypedBeforeReadOnlyIsDroppedUnlessTheHostAcceptsItFirst) {
    Database db{twoItems};
    Report report{tintedGrid()};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    ztSetCurrentRowCol(report, 1, 2);
    ztSetCurrentText(report, "15");
    ASSERT_EQ(report.modify("zentable.readonly=yes"), "");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "qty"), "10");
    ASSERT_EQ(report.modify("zentable.readonly=no"), "");
    EXPECT_EQ(currentText(report), "10");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "qty"), "10");

    ztSetCurrentText(report, "16");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    ASSERT_EQ(report.modify("zentable.readonly=yes"), "");
    ASSERT_EQ(report.modify("zentable.readonly=no"), "");
    EXPECT_EQ(report.text(1, "qty"), "16");
    EXPECT_EQ(currentText(report), "16");
}

}  // namespace
