/*
 * Shows a report whose rows stand in its own definition and reads the graph's columns back from
 * the window as red pixels.
 */
#include "drawing.h"
#include "fixtures/report.h"

using namespace drawing;

TEST(GraphObject, ShowsTheRowsInTheReportWindow) {
    const fixtures::Report report{
        "zentable(units=1) detail(height=20) table(column=(type=char(10) name=shop dbname='shop') "
        "column=(type=number name=amount dbname='amount')) data('a',10, 'b',30, 'b',10) "
        "graph(band=foreground name=chart x='0' y='0' width='400' height='300' graphtype='7' color='0' "
        "backcolor='16777215' category='shop' values='sum(amount for graph)')",
        {.height = 300}};
    UpdateWindow(report);
    const Canvas window{400, 300};
    BitBlt(window.dc(), 0, 0, 400, 300, support::WindowDc{report}, 0, 0, SRCCOPY);

    const RECT columns = window.extent(red);
    const auto heightAt = [&](LONG x) { return window.count(red, {x, 0, x + 1, 300}) + 1; };
    ASSERT_FALSE(IsRectEmpty(&columns));
    // Shop b adds up to 40 and shop a to 10, hence the factor of 4, with 2 pixels for rounding.
    EXPECT_NEAR(heightAt(columns.right - 1), 4 * heightAt(columns.left), 2);
}
