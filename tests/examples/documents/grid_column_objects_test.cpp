// Which objects of a grid's detail band are columns of their own: column objects and computed fields. A text there
// goes with the column under it, taking its x and width; a rectangle, a line, an ellipse or a picture keeps its place.
#include <gtest/gtest.h>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string grid =
    "zentable(units=1 processing=1) header(height=20) detail(height=20)"
    "table(column=(type=long name=a dbname=\"a\") column=(type=long name=b dbname=\"b\")) data(1, 2)"
    "text(band=header name=a_t text=\"A\" x=\"2\" y=\"2\" width=\"60\" height=\"16\")"
    "text(band=header name=b_t text=\"B\" x=\"170\" y=\"2\" width=\"60\" height=\"16\")"
    "column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\")"
    "rectangle(band=detail name=box x=\"70\" y=\"2\" width=\"40\" height=\"16\")"
    "line(band=detail name=rule x1=\"112\" y1=\"10\" x2=\"160\" y2=\"10\")"
    "ellipse(band=detail name=dot x=\"150\" y=\"2\" width=\"8\" height=\"8\")"
    "bitmap(band=detail name=logo filename=\"logo.bmp\" x=\"160\" y=\"2\" width=\"8\" height=\"8\")"
    "text(band=detail name=note text=\"n\" x=\"172\" y=\"2\" width=\"30\" height=\"16\")"
    "column(band=detail id=2 x=\"170\" y=\"2\" width=\"60\" height=\"16\")"
    "compute(band=detail name=twice expression=\"a * 2\" x=\"240\" y=\"2\" width=\"50\" height=\"16\")";

TEST(GridColumnObjects, ColumnsAndComputedFieldsAreColumnsAndShapesKeepTheirPlace) {
    const Report report{grid, hidden};
    EXPECT_EQ(report.describeInLine("a.x b.x twice.x"), "2 64 126");
    EXPECT_EQ(report.describeInLine("b_t.x"), "64");
    EXPECT_EQ(report.describeInLine("box.x rule.x1 rule.x2 dot.x logo.x"), "70 112 160 150 160");
    EXPECT_EQ(report.describeInLine("note.x note.width"), "64 60");
    EXPECT_EQ(report.describe("zentable.table.gridcolumns"), "1\t2\t1001");

    // Moved by Modify, a column takes the text under it along; the shapes stay.
    EXPECT_EQ(report.modify("b.x=0"), "");
    EXPECT_EQ(report.describeInLine("b.x a.x twice.x note.x box.x"), "2 64 126 2 70");
}

// A text or a tableblob that lies over no column (nothing under its left half) goes with the first column, in
// every band; in a free form it stays where it was given.
TEST(GridColumnObjects, ATextOrATableblobOverNoColumnGoesToTheFirstColumn) {
    const std::string definition =
        "release 5; zentable(units=1 processing=1) header(height=20) detail(height=40)"
        "table(column=(type=long name=a dbname=\"a\") column=(type=long name=b dbname=\"b\")"
        " column=(type=blob name=pic dbname=\"pic\") retrieve=\"select a, b from t\" update=\"t\")"
        "text(band=header name=gap_t text=\"Gap\" x=\"154\" y=\"2\" width=\"10\" height=\"16\")"
        "text(band=header name=far_t text=\"Far\" x=\"300\" y=\"2\" width=\"40\" height=\"16\")"
        "column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\")"
        "column(band=detail id=2 x=\"170\" y=\"2\" width=\"60\" height=\"16\")"
        "tableblob(band=detail name=pic_b id=3 x='300' y='2' width='80' height='30' table='t'"
        " keyclause='a = :a' oleclass='x' clientname='a')";
    const Report grid{definition, hidden};
    EXPECT_EQ(grid.describeInLine("a.x b.x"), "2 64");
    EXPECT_EQ(grid.describeInLine("gap_t.x far_t.x pic_b.x"), "2 2 2");
    EXPECT_EQ(grid.describeInLine("gap_t.width far_t.width pic_b.width"), "60 60 60");

    std::string form = definition;
    form.replace(form.find(" processing=1"), 13, "");
    const Report free{form, hidden};
    EXPECT_EQ(free.describeInLine("gap_t.x far_t.x pic_b.x"), "154 300 300");
}

}  // namespace
