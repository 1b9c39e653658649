// What the pages say of the names a host finds a column by, and of an object's tag: a text of the host's own that the
// report keeps and answers.
#include <gtest/gtest.h>
#include <zentable/columns.h>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The table column `name` is shown by a column object named `cust_name`; the id's object has no name of its own.
const std::string customers =
    "zentable(units=1) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\"))"
    "data(1, 'Lamp', 2, 'Desk')"
    "text(band=header name=name_t text=\"Name\" x=\"84\" y=\"2\" width=\"100\" height=\"16\" tag=\"the heading\")"
    "column(band=detail id=1 x=\"30\" y=\"2\" width=\"50\" height=\"16\" tabsequence=10 tag=\"Key; not typed\")"
    "column(band=detail id=2 name=cust_name x=\"84\" y=\"2\" width=\"100\" height=\"16\" tabsequence=20"
    " tag=\"Say ~\"who~\", please\")"
    "compute(band=detail name=twice expression=\"id * 2\" x=\"190\" y=\"2\" width=\"50\" height=\"16\")";

}  // namespace

// Describe answers an object's tag as it was given, "?" for an object without one; Modify replaces it, and the source
// that zentable.syntax answers holds it, so a report compiled from it has the same tag.
TEST(NamesAndTags, ATagIsTheHostsTextKeptAndAnswered) {
    const Report report{customers};
    EXPECT_EQ(report.describe("id.tag"), "Key; not typed");
    EXPECT_EQ(report.describe("cust_name.tag"), "Say \"who\", please");
    EXPECT_EQ(report.describe("name_t.tag"), "the heading");
    EXPECT_EQ(report.describe("twice.tag"), "?");

    EXPECT_EQ(report.modify("cust_name.tag='Who bought it'"), "");
    EXPECT_EQ(report.describe("cust_name.tag"), "Who bought it");
    const Report again{report.describe("zentable.syntax")};
    EXPECT_EQ(again.describe("cust_name.tag"), "Who bought it");
    EXPECT_EQ(again.describe("id.tag"), "Key; not typed");
}

// ztGetColumnNumber finds a table column by its own name or by its column object's, and a computed field by its
// name, in any case; any other name, a text object's included, answers 0.
TEST(NamesAndTags, ColumnNumbersByNameInAnyCase) {
    const Report report{customers};
    const std::vector<std::pair<const char*, int>> numbers{
        {"id", 1},       {"ID", 1},       {"name", 2},   {"Name", 2},   {"cust_name", 2}, {"CUST_NAME", 2},
        {"twice", 1001}, {"TWICE", 1001}, {"name_t", 0}, {"nosuch", 0}, {"", 0}};
    for (const auto& [name, number] : numbers) EXPECT_EQ(ztGetColumnNumber(report, name), number) << name;
    EXPECT_EQ(ztGetColumnNumber(report, nullptr), ZT_BAD_ARGUMENT);
}

// ZTM_GETCOLUMN with wParam 1 answers the current column object's name, and the table column's where the object has
// none.
TEST(NamesAndTags, TheCurrentColumnsNameIsItsObjectsName) {
    const Report report{customers};
    ztSetCurrentRowCol(report, 1, 2);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(report.send(ZTM_GETCOLUMN, 1)), "cust_name");
    ztSetCurrentRowCol(report, 1, 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(report.send(ZTM_GETCOLUMN, 1)), "id");
}
