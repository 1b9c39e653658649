// What window.md says of a report with no rows: which bands it draws, and how a host shows a "no rows" text.
#include <gtest/gtest.h>

#include <zentable/connection.h>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255), magenta = RGB(255, 0, 255),
               cyan = RGB(0, 255, 255);

// Three columns of the rows of t, at x 2, 120 and 240, where a grid puts the objects of its other bands too. A word of
// each band in a colour of its own: the header's magenta, the summary's red (below the two rows, at y 62), the footer's
// blue (at the window's foot, y 153), the background's green (between them, at y 100), the foreground's cyan (at x 2, y
// 100). The footer and the background also hold a word that shows only when there are no rows.
std::string everyBand(int processing) {
    const auto word = [](const char* band, const char* name, const char* expression, int x, int y, int color,
                         const char* visible = "1") {
        return std::string{" compute(band="} + band + " name=" + name + " expression=\"" + expression + "\" x='" +
               std::to_string(x) + "' y='" + std::to_string(y) + "' width='110' height='16' color='" +
               std::to_string(color) + "' font.face='Arial' font.height='-12' visible=\"" + visible + "\")";
    };
    const char* noRows = "0~tif(rowcount() = 0, 1, 0)";
    return "zentable(units=1 processing=" + std::to_string(processing) +
           ") header(height=20) detail(height=20) summary(height=20) footer(height=20)"
           " table(column=(type=long name=id dbname='id') column=(type=long name=a dbname='a')"
           " column=(type=long name=b dbname='b') retrieve='select id, a, b from t')"
           " column(band=detail id=1 x='2' y='2' width='110' height='16')"
           " column(band=detail id=2 x='120' y='2' width='110' height='16')"
           " column(band=detail id=3 x='240' y='2' width='110' height='16')" +
           word("header", "head", "'HEADHEAD'", 2, 2, 0xFF00FF) +
           word("summary", "total", "'No rows match'", 120, 2, 0xFF) +
           word("footer", "foot", "'FOOTFOOT'", 2, 2, 0xFF0000) +
           word("footer", "nothing", "'No rows match'", 240, 2, 0xFF0000, noRows) +
           word("background", "under", "'UNDERUNDER'", 240, 100, 0x00FF00) +
           word("background", "empty", "'No rows match'", 120, 100, 0x00FF00, noRows) +
           word("foreground", "over", "'OVEROVER'", 2, 100, 0xFFFF00);
}

// What the window shows once it has painted what it invalidated itself.
Canvas painted(const Report& report) {
    UpdateWindow(report);
    return Canvas::afterPaint(report);
}

}  // namespace

enum class Emptied { ByRetrieve, ByReset, ByFilter };

const char* twoRows = "insert into t values (1, 1, 1), (2, 2, 2)";

// With rows, each band draws; with none, whether a retrieve brought none, a reset dropped them or a filter keeps none,
// the header, the footer, the background and the foreground still draw, and the summary does not, in a grid and in a
// free-form report alike. A footer or background object whose visible expression asks rowcount() = 0 draws then, and
// only then.
TEST(NoRows, TheSummaryDrawsOnlyWithRowsAndTheFooterAndBackgroundAlways) {
    for (const int processing : {0, 1}) {
        for (const Emptied emptied : {Emptied::ByRetrieve, Emptied::ByReset, Emptied::ByFilter}) {
            SCOPED_TRACE(std::to_string(processing) + " " + std::to_string(static_cast<int>(emptied)));
            const Database db{std::string{"create table t (id integer, a integer, b integer);"} + twoRows};
            const Report report{everyBand(processing)};
            ztSetTrans(report, db);
            ASSERT_EQ(report.retrieve(), 2);
            const Canvas withRows = painted(report);
            EXPECT_GT(withRows.count(magenta), 0);
            EXPECT_GT(withRows.count(cyan), 0);
            EXPECT_GT(withRows.count(red), 0);
            EXPECT_GT(withRows.count(blue, {0, 130, 120, 171}), 0);
            EXPECT_EQ(withRows.count(blue, {240, 130, 400, 171}), 0);
            EXPECT_GT(withRows.count(green, {240, 0, 400, 171}), 0);
            EXPECT_EQ(withRows.count(green, {120, 0, 240, 171}), 0);

            switch (emptied) {
            case Emptied::ByRetrieve:
                db.run("delete from t");
                ASSERT_EQ(report.retrieve(), 0);
                break;
            case Emptied::ByReset: ASSERT_EQ(report.send(ZTM_RESET), 1); break;
            case Emptied::ByFilter: ASSERT_EQ(report.filter("id > 5"), 2); break;  // the rows filtered out
            }
            ASSERT_EQ(report.rowCount(), 0);
            const Canvas none = painted(report);
            EXPECT_GT(none.count(magenta), 0);
            EXPECT_GT(none.count(cyan), 0);
            EXPECT_EQ(none.count(red), 0);  // no summary
            EXPECT_GT(none.count(blue, {0, 130, 120, 171}), 0);
            EXPECT_GT(none.count(blue, {240, 130, 400, 171}), 0);
            EXPECT_GT(none.count(green, {240, 0, 400, 171}), 0);
            EXPECT_GT(none.count(green, {120, 0, 240, 171}), 0);

            // The first row back hides the texts again, and the summary shows below the rows.
            switch (emptied) {
            case Emptied::ByRetrieve:
                db.run(twoRows);
                ASSERT_EQ(report.retrieve(), 2);
                break;
            case Emptied::ByReset: ASSERT_EQ(report.insertRow(), 1); break;
            case Emptied::ByFilter: ASSERT_EQ(report.filter(""), 0); break;
            }
            const Canvas again = painted(report);
            EXPECT_EQ(again.count(blue, {240, 130, 400, 171}), 0);
            EXPECT_EQ(again.count(green, {120, 0, 240, 171}), 0);
            EXPECT_GT(again.count(red), 0);
        }
    }
}
