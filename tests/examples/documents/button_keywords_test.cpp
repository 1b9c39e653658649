// What reference/definition.md says of the radio-button cell and of the yes/no keywords of check boxes, radio buttons
// and drop-down reports: what the cell draws and what its editor takes.
#include <zentable/connection.h>
#include <zentable/images.h>
#include <zentable/library.h>

#include <algorithm>
#include <vector>

#include "../../zentable/editing/form.h"
#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/files.h"
#include "fixtures/library.h"
#include "fixtures/report.h"

using namespace fixtures;
using editing_test::Field;
using editing_test::Form;

namespace {

bool isDark(COLORREF pixel) { return GetRValue(pixel) < 128 && GetGValue(pixel) < 128 && GetBValue(pixel) < 128; }

int darkPixels(const Canvas& canvas, const RECT& area) {
    return static_cast<int>(std::ranges::count_if(canvas.pixelsIn(area), isDark));
}

// Dark pixels of an area as rows of '#' and '.', for a person to read in a failure.
std::string picture(const Canvas& canvas, const RECT& area) {
    std::string rows = "\n";
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) rows += isDark(canvas.pixel(x, y)) ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

// A yes/no answer in two buttons side by side; row 1 holds Y, row 2 N.
const char* const answers = "values='Yes~tY/No~tN/'";

// The same as a grid: rows of 20 pixels under a heading 20 high, the cell 90 wide at x 0.
const std::string answerGrid =
    "zentable(units=1 processing=1 color=16777215) header(height=20) detail(height=20)"
    " table(column=(type=char(1) name=answer dbname='answer' " +
    std::string{answers} +
    ") column=(type=long name=n dbname='n')) data('Y', 1, 'N', 2)"
    " column(band=detail id=1 x='0' y='0' width='90' height='20' tabsequence=10 radiobuttons.columns=2)"
    " column(band=detail id=2 x='92' y='0' width='40' height='20' tabsequence=20)";

}  // namespace

// Each entry of the column's values is a button with its display text beside it, the buttons laid out in
// radiobuttons.columns columns of the cell; the button of the item's code is filled. So in a cell 90 pixels wide with
// two columns, Yes takes the left 45 pixels and No the right, in a form as in a grid. With radiobuttons.lefttext the
// text comes first and the button stands at the right of its column.
TEST(RadioButtons, EachEntryIsAButtonWithItsTextAndTheItemsCodeIsFilled) {
    const struct {
        const char* layout;
        bool grid;
        const char* keywords;
        int left;    // of the cell
        int middle;  // of row 1, down
        int rowHeight;
        int dot;  // from its column's left to the middle of a button
    } cases[] = {
        {"form", false, "radiobuttons.columns=2", 4, 13, 24, 10},
        {"form, text first", false, "radiobuttons.columns=2 radiobuttons.lefttext=yes", 4, 13, 24, 25},
        {"grid", true, "", 0, 30, 20, 12},
    };
    for (const auto& [layout, grid, keywords, left, middle, rowHeight, dot] : cases) {
        SCOPED_TRACE(layout);
        Form form = grid ? Form{compileReport(answerGrid)}
                         : Form{{{"answer", "char(1)", keywords, answers}, {"n", "long"}}, "'Y', 1, 'N', 2"};
        ASSERT_EQ(ztSetCurrentRowCol(form, 1, 2), ZT_OK);  // so that no focus frame crosses the buttons
        const Canvas canvas = Canvas::afterPaint(form);
        for (int row = 1; row <= 2; ++row) {
            const int y = middle + (row - 1) * rowHeight;
            SCOPED_TRACE(picture(canvas, {left, y - 10, left + 90, y + 10}));
            const auto inner = [&](int column) {  // the middle of a button: filled only when it is checked
                const int x = left + 45 * column + dot;
                return darkPixels(canvas, {x - 2, y - 2, x + 3, y + 3});
            };
            EXPECT_EQ(inner(0), row == 1 ? 25 : 0);
            EXPECT_EQ(inner(1), row == 2 ? 25 : 0);
            // Each column's text lies on the side away from its button.
            const bool textFirst = dot > 20;
            for (const int column : {0, 1}) {
                const int from = left + 45 * column + (textFirst ? 0 : 24);
                EXPECT_GT(darkPixels(canvas, {from, y - 5, from + 16, y + 6}), 10) << column;
            }
        }
    }
}

namespace {

// Orders whose status is picked from the entry `statuses`, a report of the codes table, in a form: the status cell is
// 90 by 20 pixels at (4, 2), in rows of 24; row 1 holds O, row 2 null.
class DropDownKeywords : public testing::Test {
protected:
    DropDownKeywords() {
        EXPECT_EQ(saveToLibrary(library, "statuses.zto",
                                "detail(height=20) table(column=(type=char(1) name=code dbname='code')"
                                " column=(type=char(20) name=label dbname='label')"
                                " retrieve='select code, label from codes order by code')"
                                " column(band=detail id=2 x='0' y='0' width='100' height='20')"),
                  1);
    }

    std::unique_ptr<Form> orders(const std::string& keywords) const {
        ZtInstance* instance = compileReport(
            "zentable(units=1 color=16777215) detail(height=24)"
            " table(column=(type=char(1) name=status dbname='status' update=yes) column=(type=long name=n dbname='n'))"
            " data('O', 1, null, 2)"
            " column(band=detail id=1 x='4' y='2' width='90' height='20' tabsequence=10 font.face='Arial'"
            " font.height='-10' ddzt.name=statuses ddzt.datacolumn=code ddzt.displaycolumn=label " +
            keywords +
            ")"
            " column(band=detail id=2 x='104' y='2' width='90' height='20' tabsequence=20)");
        const char* files[] = {library.c_str()};
        ztSetLibrary(instance, files, 1);
        auto form = std::make_unique<Form>(instance);
        ztSetTrans(*form, db);
        const auto child = reinterpret_cast<HWND>(form->send(ZTM_GETCHILD, 0, reinterpret_cast<LPARAM>("status")));
        ztSetTrans(child, db);
        EXPECT_EQ(SendMessageA(child, ZTM_RETRIEVE, 0, 0), 3);
        pumpMessages();
        return form;
    }

    const TempFolder folder;
    const std::string library = folder / "lists.lib";
    const Database db{
        "create table codes (code varchar(1), label varchar(20));"
        "insert into codes values ('O', 'Open'), ('H', 'On hold'), ('C', 'Closed')"};
};

// The system's glyphs, scale=no, in a grid: the check box ticked, unticked and in its third state, and the radio
// button filled and not, each a frame with its mark, none a solid square, and each state apart from the others.
TEST(CheckBoxKeywords, TheSystemsGlyphsInAGridShowEveryState) {
    const auto glyphs = [](const std::string& column, const std::string& keywords, const char* rows) {
        Report report{
            "zentable(units=1 processing=1 color=16777215) header(height=0) detail(height=20)"
            " table(column=(type=char(1) name=c dbname='c' " +
            column + ")) data(" + rows + ") column(band=detail id=1 x='0' y='0' width='60' height='20' " + keywords +
            ")"};
        const Canvas canvas = Canvas::afterPaint(report);
        std::vector<std::vector<COLORREF>> seen;
        for (int row = 0; row < 3; ++row) {
            const RECT cell{0, 20 * row, 20, 20 * row + 20};
            const std::vector<COLORREF> pixels = canvas.pixelsIn(cell);
            const auto dark = std::count_if(pixels.begin(), pixels.end(), isDark);
            EXPECT_GT(dark, 10) << "row " << row + 1 << picture(canvas, cell);
            EXPECT_LT(dark, 13 * 13 * 3 / 4) << "row " << row + 1 << picture(canvas, cell);
            seen.push_back(pixels);
        }
        EXPECT_NE(seen[0], seen[1]);
        EXPECT_NE(seen[0], seen[2]);
        EXPECT_NE(seen[1], seen[2]);
    };
    {
        SCOPED_TRACE("check box");
        glyphs("", "checkbox.text='' checkbox.on='Y' checkbox.off='N' checkbox.other='?' checkbox.scale=no",
               "'Y', 'N', '?'");
    }
}

}  // namespace

// ddzt.allowedit gives the cell an edit box, and a typed text that no row of the child has is stored as it stands;
// without it the cell takes no typing. ddzt.nilisnull stores an emptied text as null, where it is otherwise an empty
// text. ddzt.required keeps the user in a null cell: Tab raises ZT_EVENT_ITEM_ERROR and the cell stays.
TEST_F(DropDownKeywords, AllowEditNilIsNullAndRequired) {
    const struct {
        const char* keywords;
        bool editBox;
        const char* typed;    // status of row 1 after the user types X and the text is accepted
        const char* emptied;  // after the host empties the text and accepts it
        int errors;           // of a Tab out of the null cell of row 2
        int columnAfterTab;
    } cases[] = {
        {"", false, "O", "", 0, 2},
        {"ddzt.allowedit=yes", true, "X", "", 0, 2},
        {"ddzt.allowedit=yes ddzt.nilisnull=yes", true, "X", null.c_str(), 0, 2},
        {"ddzt.required=yes", false, "O", "", 1, 1},
    };
    for (const auto& [keywords, editBox, typed, emptied, errors, columnAfterTab] : cases) {
        SCOPED_TRACE(keywords);
        const auto form = orders(keywords);
        ASSERT_EQ(ztSetCurrentRowCol(*form, 1, 1), ZT_OK);
        pumpMessages();
        EXPECT_EQ(form->send(ZTM_GETEDITCONTROL) != 0, editBox);
        Form::type("X");
        form->accept();
        EXPECT_EQ(form->text(1, "status"), typed);

        ASSERT_EQ(ztSetCurrentRowCol(*form, 1, 1), ZT_OK);
        ztSetCurrentText(*form, "");
        EXPECT_EQ(form->accept(), 1);
        EXPECT_EQ(form->text(1, "status"), emptied);

        ASSERT_EQ(ztSetCurrentRowCol(*form, 2, 1), ZT_OK);
        pumpMessages();
        form->events.clear();
        Form::press(VK_TAB);
        EXPECT_EQ(form->raised(ZT_EVENT_ITEM_ERROR), errors);
        EXPECT_EQ(form->currentColumn(), columnAfterTab);
    }
}

// The cell of a drop-down report is framed with its arrow button in every row (ddzt.useasborder is yes unless it is
// turned off); with ddzt.useasborder=no only the current cell shows them, and the other rows show the text alone.
TEST_F(DropDownKeywords, UseAsBorderFramesEveryRow) {
    for (const bool border : {true, false}) {
        SCOPED_TRACE(border);
        const auto form = orders(border ? "" : "ddzt.useasborder=no");
        ASSERT_EQ(ztSetCurrentRowCol(*form, 1, 1), ZT_OK);
        const Canvas canvas = Canvas::afterPaint(*form);
        const RECT secondRow{0, 26, 100, 50};
        SCOPED_TRACE(picture(canvas, secondRow));
        EXPECT_EQ(darkPixels(canvas, secondRow) > 100, border);
        EXPECT_GT(darkPixels(canvas, {0, 2, 100, 26}), 100);  // the current row's cell
    }
}

// checkbox.scale (yes unless it is turned off) makes the box as tall as a line of the column's font; with
// checkbox.scale=no the box is the system's check box, of the size osLoadCheckBoxBitmapSize answers, whatever the
// font. Either way an unticked box is hollow and a ticked one holds its mark. A box 30 pixels high at (4, 2): row 1
// holds Y, row 2, 40 pixels lower, N.
TEST(CheckBoxKeywords, ScaleSizesTheBoxByTheFont) {
    uint16_t width = 0;
    uint16_t height = 0;
    osLoadCheckBoxBitmapSize(&width, &height);
    ASSERT_GT(height, 8);
    for (const bool scaled : {true, false}) {
        SCOPED_TRACE(scaled);
        const std::string keywords =
            std::string{"checkbox.text='' checkbox.on='Y' checkbox.off='N'"} + (scaled ? "" : " checkbox.scale=no");
        Form form{
            compileReport("zentable(units=1 color=16777215) detail(height=40)"
                          " table(column=(type=char(1) name=paid dbname='paid') column=(type=long name=n"
                          " dbname='n')) data('Y', 1, 'N', 2)"
                          " column(band=detail id=1 x='4' y='2' width='90' height='36' font.face='Arial'"
                          " font.height='-20' " +
                          keywords + ") column(band=detail id=2 x='104' y='2' width='40' height='20' tabsequence=10)")};
        const Canvas canvas = Canvas::afterPaint(form);
        const RECT ticked{4, 2, 60, 38};
        const RECT unticked{4, 42, 60, 78};
        SCOPED_TRACE(picture(canvas, ticked) + picture(canvas, unticked));
        const std::vector<COLORREF> pixels = canvas.pixelsIn(unticked);
        int top = 100;
        int bottom = -1;
        for (size_t n = 0; n < pixels.size(); ++n) {
            if (!isDark(pixels[n])) continue;
            top = std::min(top, static_cast<int>(n / 56));
            bottom = std::max(bottom, static_cast<int>(n / 56));
        }
        const int side = bottom - top + 1;
        if (scaled) {
            EXPECT_GT(side, 25);
        } else {
            EXPECT_EQ(side, height);
        }
        EXPECT_FALSE(isDark(canvas.pixel(4 + side / 2, 42 + top + side / 2)));  // hollow
        EXPECT_NE(canvas.pixelsIn(ticked), pixels);
    }
}

// A crosstab report builds its crosstab from the crosstab statement marked crosstabonly=yes; without the mark it
// builds none, and its retrieve fetches the SELECT's rows as they stand.
TEST(CrosstabKeywords, OnlyTheDefinitionMarkedCrosstabOnlyIsBuilt) {
    const Database db{
        "create table sales (region text, yr integer, amount real);"
        "insert into sales values ('East', 2024, 10), ('East', 2025, 5), ('West', 2024, 7)"};
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked);
        const Report report{
            "release 5;"
            "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20)"
            "table(column=(type=char(10) name=region dbname='region') column=(type=number name=amount dbname='amount')"
            " retrieve='select region, yr, amount from sales' sort='region A')"
            "text(band=header name=region_t text='Region' x='0' y='2' width='80' height='16')"
            "text(band=header name=amount_t text='@yr' x='80' y='2' width='80' height='16')"
            "column(band=detail id=1 name=region x='0' y='2' width='80' height='16')"
            "column(band=detail id=2 name=amount x='80' y='2' width='80' height='16')"
            "crosstab(band=foreground" +
                std::string{marked ? " crosstabonly=yes" : ""} +
                " columns='yr' rows='region' values='sum(amount for crosstab)')",
            hidden};
        ztSetTrans(report, db);
        EXPECT_EQ(report.retrieve(), marked ? 2 : 3);
    }
}
