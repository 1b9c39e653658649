// What persistence.md says of a value that an import refuses: the event names the report's row, the host reads the
// refused text, and an empty field leaves the item null.
#include <gtest/gtest.h>
#include <zentable/import.h>

#include <cmath>

#include "fixtures/report.h"

using namespace fixtures;

// Two rows before the import, so that the rows of the file's lines are 3 and 4.
TEST(ImportRefusals, TheEventNamesTheReportsRowAndGettextHoldsTheRefusedText) {
    Report report{
        "zentable(units=1) detail(height=20)"
        "table(column=(type=char(10) name=name dbname=\"name\") column=(type=long name=n dbname=\"n\"))"
        " data('a', 1, 'b', 2)"
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
        "column(band=detail id=2 x=\"64\" y=\"0\" width=\"60\" height=\"16\")",
        hidden};
    struct Refusal {
        int row;
        std::string column, text, gettext, isNumber;
    };
    std::vector<Refusal> refusals;
    report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs& arguments) {
        const int row = static_cast<int>(arguments.words[0]);
        const std::string at = ", " + std::to_string(row) + ")";
        refusals.push_back({row, textArgument(arguments, 1), textArgument(arguments, 2),
                            report.describe("evaluate('gettext()'" + at),
                            report.describe("evaluate('isnumber(gettext())'" + at)});
        return 3;  // go on without the value
    });
    ZtImportRequest request{"c\t\r\nd\t4x\r\n", ZT_IMPORT_STRING};
    EXPECT_EQ(report.send(ZTM_IMPORT, 0, &request), 2);

    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].row, 4);
    EXPECT_EQ(refusals[0].column, "n");
    EXPECT_EQ(refusals[0].text, "4x");
    EXPECT_EQ(refusals[0].gettext, "4x");
    EXPECT_EQ(refusals[0].isNumber, "false");
    EXPECT_EQ(report.status(3, "n"), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.text(3, "name"), "c");
    EXPECT_TRUE(std::isnan(report.number(3, "n")));
    EXPECT_TRUE(std::isnan(report.number(4, "n")));
}

// A column that no object shows is named by its number.
TEST(ImportRefusals, AColumnWithoutAnObjectIsNamedByItsNumber) {
    Report report{"table(column=(type=char(10) name=name dbname=\"name\") column=(type=long name=n dbname=\"n\"))",
                  hidden};
    std::string column;
    report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs& arguments) {
        column = textArgument(arguments, 1);
        return 3;
    });
    ZtImportRequest request{"d\t4x\r\n", ZT_IMPORT_STRING};
    EXPECT_EQ(report.send(ZTM_IMPORT, 0, &request), 1);
    EXPECT_EQ(column, "#2");
}
