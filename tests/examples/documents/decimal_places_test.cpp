// What values.md and items.h say of a number's places on screen and through the getters: a decimal without a display
// format shows the places its value holds, and ztGetItemDouble reads a long column.
#include <gtest/gtest.h>
#include <zentable/connection.h>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// One red cell, left-aligned, of a column of TYPE retrieved from a table of one price, and a cell beside it to move to.
std::string priceCell(const std::string& type, const std::string& format = "", const std::string& price = "price") {
    return "zentable(units=1) detail(height=20)"
           " table(column=(type=" +
           type +
           " name=price dbname=\"price\") column=(type=char(1) name=note dbname=\"note\")"
           " retrieve=\"select " +
           price +
           " as price, 'x' as note from prices\")"
           " column(band=detail id=2 x=\"100\" y=\"2\" width=\"20\" height=\"16\" tabsequence=20)"
           " column(band=detail id=1 x=\"2\" y=\"2\" width=\"80\" height=\"16\" alignment=\"0\" color=\"255\""
           " tabsequence=10" +
           (format.empty() ? "" : " format=\"" + format + "\"") + ")";
}

std::vector<COLORREF> cellShown(const Report& report) { return Canvas::afterPaint(report).pixelsIn({2, 2, 82, 18}); }

}  // namespace

// Without a display format a decimal(2) cell shows its value's own places: 12.5 retrieved from SQLite (which keeps a
// floating-point number) shows "12.5", the same 12.5 typed by the user shows "12.50". A format of 0.00 shows two
// places whatever the value holds.
TEST(DecimalPlaces, ACellWithoutAFormatShowsTheValuesOwnPlaces) {
    const Database db{"create table prices (price numeric(10, 2)); insert into prices values (12.5)"};
    const auto shownFor = [&](const std::string& definition, const char* typed = nullptr) {
        const Report report{definition};
        ztSetTrans(report, db);
        EXPECT_EQ(report.retrieve(), 1);
        if (typed) {
            EXPECT_EQ(ztSetCurrentRowCol(report, 1, 1), ZT_OK);
            ztSetCurrentText(report, typed);
            EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
            EXPECT_EQ(ztSetCurrentRowCol(report, 1, 2), ZT_OK);
        }
        return cellShown(report);
    };
    const std::vector<COLORREF> retrieved = shownFor(priceCell("decimal(2)"));
    EXPECT_EQ(retrieved, shownFor(priceCell("char(10)", "", "'12.5'")));
    const std::vector<COLORREF> typed = shownFor(priceCell("decimal(2)", "", "3"), "12.5");
    EXPECT_EQ(typed, shownFor(priceCell("char(10)", "", "'12.50'")));
    EXPECT_NE(typed, retrieved);
    EXPECT_EQ(shownFor(priceCell("decimal(2)", "0.00")), typed);
}

// ztGetItemDouble reads a long column as well as a number or a decimal, and answers ZT_OK; a text column is
// ZT_BAD_TYPE, a null item ZT_NULL_ITEM.
TEST(DecimalPlaces, GetItemDoubleReadsALongColumn) {
    const Report report{
        "zentable(units=1) detail(height=20) table(column=(type=long name=qty dbname=\"qty\")"
        " column=(type=char(5) name=code dbname=\"code\")) data(7, '12', -3, 'x')"
        " column(band=detail id=1 x=\"2\" y=\"2\" width=\"80\" height=\"16\")",
        hidden};
    double value = 0;
    EXPECT_EQ(ztGetItemDouble(report, 2, 1, &value, ZT_BUFFER_PRIMARY, 0), ZT_OK);
    EXPECT_EQ(value, -3);
    EXPECT_EQ(ztGetItemDouble(report, 1, 2, &value, ZT_BUFFER_PRIMARY, 0), ZT_BAD_TYPE);
    EXPECT_EQ(ztSetItemLong(report, 1, 1, nullptr), ZT_OK);
    EXPECT_EQ(ztGetItemDouble(report, 1, 1, &value, ZT_BUFFER_PRIMARY, 0), ZT_NULL_ITEM);
}
