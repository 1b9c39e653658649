// What the pages say of a report that is read only and of Describe's answer for a filter that is not set.
#include <gtest/gtest.h>
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const twoItems =
    "create table item (id integer primary key, qty integer);"
    "insert into item values (1, 10), (2, 20)";

std::string itemGrid(const std::string& settings = "") {
    return "zentable(units=1 processing=1 " + settings +
           ") header(height=20) detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
           " column=(type=long name=qty dbname=\"qty\" update=yes)"
           " retrieve=\"select id, qty from item order by id\" update=\"item\")"
           "column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"20\")"
           "column(band=detail id=2 x=\"42\" y=\"0\" width=\"60\" height=\"20\" tabsequence=10)";
}

// readonly is no keyword of zentable(...): a definition that gives it does not compile. Modify sets it, and Describe
// answers it.
TEST(LastLines, ReadOnlyIsSetByModifyNotByTheDefinition) {
    char error[300] = "";
    ZtInstance* instance = ztCompile(("release 5;\n" + itemGrid("readonly=yes")).c_str(), error, nullptr, nullptr);
    EXPECT_EQ(instance, nullptr);
    EXPECT_NE(std::string{error}.find("incorrect syntax."), std::string::npos) << error;

    Report report{itemGrid()};
    EXPECT_EQ(report.describe("zentable.readonly"), "no");
    EXPECT_EQ(report.modify("zentable.readonly=yes"), "");
    EXPECT_EQ(report.describe("zentable.readonly"), "yes");
}

// With no filter, and after the filter is cleared, Describe of zentable.table.filter answers "?".
TEST(LastLines, NoFilterDescribesAsAQuestionMark) {
    Database db{twoItems};
    Report report{itemGrid()};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.describe("zentable.table.filter"), "?");
    ASSERT_GE(report.filter("qty > 15"), 0);
    EXPECT_EQ(report.describe("zentable.table.filter"), "qty > 15");
    EXPECT_EQ(report.rowCount(), 1);
    ASSERT_GE(report.filter(""), 0);
    EXPECT_EQ(report.describe("zentable.table.filter"), "?");
}

}  // namespace
