// What the persistence page says of a file whose first line holds headings: the import reads no names, and the page's
// own function puts the fields in the columns' order first.
#include <gtest/gtest.h>

#include "fixtures/report.h"

using namespace fixtures;

extern "C" LRESULT importByHeadings(HWND report, const char* text);

namespace {

const std::string places =
    "zentable(units=1) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\")"
    " column=(type=char(20) name=city dbname=\"city\"))"
    "column(band=detail id=1 x=\"2\" y=\"2\" width=\"40\" height=\"16\")"
    "column(band=detail id=2 name=name_box x=\"44\" y=\"2\" width=\"100\" height=\"16\")"
    "column(band=detail id=3 x=\"146\" y=\"2\" width=\"100\" height=\"16\")";

}  // namespace

// A heading line is a row like any other, and its fields, like every line's, go to the columns in the file's order.
TEST(ImportHeadings, AHeadingLineIsImportedAsARowInTheFilesOrder) {
    const Report report{
        "zentable(units=1) detail(height=20)"
        "table(column=(type=char(20) name=name dbname=\"name\") column=(type=char(20) name=city dbname=\"city\"))"
        "column(band=detail id=1 x=\"2\" y=\"2\" width=\"100\" height=\"16\")"
        "column(band=detail id=2 x=\"104\" y=\"2\" width=\"100\" height=\"16\")"};
    EXPECT_EQ(importText(report, "city\tname\r\nRome\tDesk\r\n"), 2);
    EXPECT_EQ(report.column("name"), "city Rome");
    EXPECT_EQ(report.column("city"), "name Desk");
}

// The page's function maps each heading to its column, in any case and by a column object's name too, and drops a
// field whose heading names no column.
TEST(ImportHeadings, ThePagesFunctionPutsEachFieldUnderItsHeadingsColumn) {
    const Report report{places};
    EXPECT_EQ(importByHeadings(report, "City\tNote\tNAME_BOX\tid\r\nRome\tnew\tDesk\t2\r\nOslo\t\tLamp\t1\r\n"), 2);
    EXPECT_EQ(report.column("id"), "2 1");
    EXPECT_EQ(report.column("name"), "Desk Lamp");
    EXPECT_EQ(report.column("city"), "Rome Oslo");
    EXPECT_EQ(report.status(1), ZT_STATUS_NEW_MODIFIED);
}
