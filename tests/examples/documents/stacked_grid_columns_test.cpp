// What definition.md says of detail objects that a grid's design stacks at one x: each becomes a grid column.
#include <gtest/gtest.h>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The name at y 2 and the e-mail under it at y 20, both at x 2; the city beside them at x 110.
const std::string stacked =
    "zentable(units=1 processing=1) header(height=20) detail(height=40)"
    "table(column=(type=char(20) name=name dbname=\"name\") column=(type=char(40) name=email dbname=\"email\")"
    " column=(type=char(20) name=city dbname=\"city\"))"
    "data('Ann', 'ann@example.org', 'Oslo')"
    "column(band=detail id=1 x=\"2\" y=\"2\" width=\"100\" height=\"16\")"
    "column(band=detail id=2 x=\"2\" y=\"20\" width=\"100\" height=\"16\")"
    "column(band=detail id=3 x=\"110\" y=\"2\" width=\"60\" height=\"16\")";

}  // namespace

TEST(StackedGridColumns, EachBecomesAColumnOfItsOwn) {
    const Report report{stacked, hidden};
    // At one x the object written later comes first, whatever its y: the e-mail, then the name.
    EXPECT_EQ(report.describe("zentable.table.gridcolumns"), "2\t1\t3");
    EXPECT_EQ(report.describeInLine("name.x email.x city.x name.y email.y"), "104 2 206 2 20");

    // Written the other way round in the definition.
    std::string swapped = stacked;
    const std::string nameObject = "column(band=detail id=1 x=\"2\" y=\"2\" width=\"100\" height=\"16\")";
    swapped.erase(swapped.find(nameObject), nameObject.size());
    swapped.insert(swapped.find("column(band=detail id=3"), nameObject);
    const Report other{swapped, hidden};
    EXPECT_EQ(other.describe("zentable.table.gridcolumns"), "1\t2\t3");
    EXPECT_EQ(other.describeInLine("name.x email.x city.x"), "2 104 206");
}

TEST(StackedGridColumns, AFreeFormKeepsThemStacked) {
    std::string form = stacked;
    form.replace(form.find("processing=1"), 12, "processing=0");
    const Report report{form, hidden};
    EXPECT_EQ(report.describeInLine("name.x email.x city.x name.y email.y"), "2 2 110 2 20");
}
