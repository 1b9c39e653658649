/*
 * Drives reports through the library's calls and checks how items, rows and columns answer when
 * they are read, set, inserted and deleted. Each test builds its own reports from a definition
 * text, so nothing passes from one test to the next. Within a test the order of calls matters,
 * because later expectations build on earlier edits. The Items tests run once in memory and once
 * on disk. A call that is refused shows it by its answer code.
 */
#include <zentable/connection.h>

#include "support/locale/date_time.h"
#include "tables.h"

using namespace rows_test;

namespace {

SHDEC decimal(const char* text) {
    SHDEC value{};
    ConvAsciiToDecimal(&value, text);
    return value;
}

// Everything about items holds in memory and on disk alike.
class Items : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Storage, Items, testing::Values("data.storage=memory", "data.storage=disk"));

}  // namespace

TEST_P(Items, AChangeKeepsTheFirstOriginalAndMarksTheRow) {
    const Report report{employees(GetParam()), hidden};
    const std::string longName(70'000, 'x');
    report.set(2, "name", longName.c_str());
    // For a text of 70,000 characters the answer is 32767, the largest signed 16-bit number.
    EXPECT_EQ(ztGetItemLength(report, 2, 2, ZT_BUFFER_PRIMARY, false), 32767);
    // The first change saved Bob as the original, and this second one must not replace him by the
    // long text. A null is kept the same way: row 3 still has it as its original after the change
    // to an empty text.
    report.set(2, "name", "Robert of the long name");
    report.set(3, "name", "");

    EXPECT_EQ(report.column("name"), "Ann Robert of the long name ");
    EXPECT_EQ(report.text(2, "name", ZT_BUFFER_PRIMARY, true), "Bob");
    EXPECT_EQ(report.text(3, "name", ZT_BUFFER_PRIMARY, true), null);
    EXPECT_EQ(report.text(2, "sal", ZT_BUFFER_PRIMARY, true), "200.5");
    EXPECT_EQ(report.status(2), ZT_STATUS_MODIFIED);
    EXPECT_EQ(report.status(2, "sal"), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 2);
    EXPECT_EQ(ztGetNextModifiedRow(report, 2, ZT_BUFFER_PRIMARY), 3);

    // The name is the one changed item of row 2, so resetting its status makes the whole row
    // unchanged.
    ztSetItemStatus(report, 2, 2, ZT_BUFFER_PRIMARY, ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
    ztSetItemStatus(report, 1, 2, ZT_BUFFER_PRIMARY, ZT_STATUS_MODIFIED);
    report.set(1, "name", "Anne");
    EXPECT_EQ(report.text(1, "name", ZT_BUFFER_PRIMARY, true), "Ann");
}

TEST_P(Items, NumbersAreConvertedToTheColumnOrRefused) {
    const Report report{
        table(column("l", "long") + column("u", "ulong") + column("d", "decimal(2)") + column("r", "real"),
              "1, 2, 3, 4", GetParam()),
        hidden};
    // A long cuts the fraction off, so -2.7 becomes -2. A decimal(2) rounds: 1.005 gives 1.01,
    // exact because it arrives as a decimal; the nearest double lies just below 1.005.
    report.set(1, "l", -2.7);
    const int32_t negative = -1;
    EXPECT_EQ(ztSetItemLong(report, 1, 2, &negative), ZT_BAD_ARGUMENT);
    const SHDEC fine = decimal("1.005");
    ztSetItemDecimal(report, 1, 3, &fine);
    ztSetItemDecimal(report, 1, 4, &fine);
    EXPECT_EQ(report.number(1, "l"), -2);
    EXPECT_EQ(report.number(1, "u"), 2);
    EXPECT_EQ(report.text(1, "d"), "1.01");
    EXPECT_EQ(report.number(1, "r"), 1.005f);

    // A refused value leaves the item as it was, so l is still -2 afterwards. Being too small is
    // no reason to refuse: 1e-40 is accepted and becomes 0.
    for (const double unfit : {1e30, std::nan("")}) {
        EXPECT_EQ(report.set(1, "l", unfit), ZT_BAD_ARGUMENT);
        EXPECT_EQ(report.set(1, "d", unfit), ZT_BAD_ARGUMENT);
    }
    EXPECT_EQ(report.number(1, "l"), -2);
    EXPECT_EQ(report.set(1, "d", 1e-40), ZT_OK);
    EXPECT_EQ(report.number(1, "d"), 0);
}

TEST_P(Items, ADateTimeTakesTheShapeOfItsColumn) {
    const Report report{table(column("dt", "datetime") + column("d", "date") + column("t", "time"), "", GetParam()),
                        hidden};
    report.insertRow();
    // The value is a copy that is overwritten by reading the item back, so the caller sees what
    // the column kept of it: a date gains the hour 0, while date and time columns mark the part
    // they lack.
    const auto stored = [&](int16_t column, ShDateTime value) {
        ztSetItemDateTime(report, 1, column, &value);
        EXPECT_EQ(ztGetItemDateTime(report, 1, column, &value, ZT_BUFFER_PRIMARY, false), ZT_OK);
        return value;
    };
    const ShDateTime noon = support::makeDateTime(1996, 6, 4, 12, 30, 0);
    EXPECT_EQ(stored(1, support::makeDate(1996, 6, 4)).hour, 0);
    EXPECT_EQ(stored(2, noon).hour, SH_NO_TIME);
    EXPECT_EQ(stored(3, noon).year, SH_NO_DATE);
    EXPECT_EQ(stored(3, noon).minute, 30);
}

TEST_P(Items, ManyRowsSurviveSortAndFilter) {
    const Report report{table(column("n", "long") + column("s", "char(40)"), "", GetParam()), hidden};
    report.send(WM_SETREDRAW, FALSE);
    for (int row = 1; row <= 3000; ++row) {
        report.insertRow();
        report.set(row, 1, row);
        report.set(row, 2, ("a text that is not short " + std::to_string(row)).c_str());
    }
    // 2000 rows are rejected and 1000 stay. Sorted downwards they run from 3000 to 3, so row 1000
    // is the last.
    EXPECT_EQ(report.filter("mod(n, 3) = 0"), 2000);
    report.sort("n D");
    EXPECT_EQ(report.text(1, "s"), "a text that is not short 3000");
    EXPECT_EQ(report.text(1000, "s"), "a text that is not short 3");
}

TEST(ItemCalls, AnswerWhatIsWrongWithTheRequest) {
    const Report report{employees() + compute("twice", "sal * 2"), hidden};
    char text[4] = "???";
    double number = 0;
    EXPECT_EQ(ztGetItemString(nullptr, 1, 2, text, 4, 0, 0), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztGetItemString(report, 1, 2, text, 4, 3, 0), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztGetItemString(report, 4, 2, text, 4, 0, 0), ZT_BAD_ROW);
    EXPECT_EQ(ztGetItemString(report, 1, 4, text, 4, 0, 0), ZT_BAD_COLUMN);
    EXPECT_EQ(ztGetItemDouble(report, 1, 2, &number, 0, 0), ZT_BAD_TYPE);
    EXPECT_EQ(report.set(1, "sal", "text"), ZT_BAD_TYPE);
    // Two characters fill the buffer and no terminating zero is written: the third character is
    // still the question mark from before, and the zero behind it belongs to the initial text.
    EXPECT_EQ(ztGetItemString(report, 1, 2, text, 2, 0, 0), ZT_OK);
    EXPECT_STREQ(text, "An?");
    EXPECT_EQ(ztGetItemString(report, 3, 2, text, 4, 0, 0), ZT_NULL_ITEM);
    EXPECT_STREQ(text, "");

    // The order of these calls matters: 1001 is a bad column until the name has been looked up,
    // and after that it can be read, giving 200.5 * 2 for row 2. The lookup ignores case and stops
    // at the tab.
    EXPECT_EQ(ztGetItemDouble(report, 1, 1001, &number, 0, 0), ZT_BAD_COLUMN);
    EXPECT_EQ(ztGetColumnNumber(report, "TWICE\tand more"), 1001);
    EXPECT_EQ(report.number(2, 1001), 401);
    EXPECT_EQ(ztGetColumnType(report, 1001), ZT_TYPE_NUMBER);
    report.filter("id = 1");
    // The filter buffer holds two rows here, yet a computed field cannot be read from it.
    EXPECT_EQ(ztGetItemDouble(report, 2, 1001, &number, ZT_BUFFER_FILTER, 0), ZT_BAD_ROW);
}

TEST(Rows, ANewRowHasItsInitialValuesAndNoOriginals) {
    const Report report{table(column("a", "char(3)", "initial='spaces'") + column("b", "char(3)", "initial='EMPTY'") +
                                  column("c", "number", "initial='spaces'") +
                                  column("d", "decimal(1)", "initial='2.26'") + column("e", "long", "initial='-7.9'") +
                                  column("f", "date", "initial='today'") + column("g", "date", "initial='nonsense'"),
                              ""),
                        hidden};
    EXPECT_EQ(report.insertRow(), 1);
    std::vector<std::string> texts;
    // Column f is left out because today's date has no fixed text. Initial values are converted
    // like the column's type: 2.26 rounds to 2.3, -7.9 is cut to -7, and what cannot be converted
    // becomes null.
    for (const char* name : {"a", "b", "c", "d", "e", "g"}) texts.push_back(report.text(1, name));
    EXPECT_THAT(texts, testing::ElementsAre("   ", "", null, "2.3", "-7", null));
    EXPECT_NE(report.text(1, "f"), null);

    EXPECT_EQ(report.status(1), ZT_STATUS_NEW);
    report.set(1, "a", "x");
    EXPECT_EQ(report.status(1), ZT_STATUS_NEW_MODIFIED);
    // A new row has no originals, so asking for one gives the current value. Setting such a row to
    // unchanged takes it back to new, not to unchanged.
    EXPECT_EQ(report.text(1, "a", ZT_BUFFER_PRIMARY, true), "x");
    ztSetItemStatus(report, 1, 0, ZT_BUFFER_PRIMARY, ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.status(1), ZT_STATUS_NEW);
}

TEST(Rows, TheCurrentRowStaysOnItsDataThroughInsertsAndDeletes) {
    const Report report{employees(), hidden};
    ztSetCurrentRowCol(report, 2, 2);
    EXPECT_EQ(report.insertRow(1), 1);
    EXPECT_EQ(report.currentRow(), 3);
    // A row number beyond the end appends.
    EXPECT_EQ(report.insertRow(99), 5);
    EXPECT_EQ(report.column("id"), null + " 1 2 3 " + null);

    EXPECT_EQ(report.deleteRow(1), 1);
    EXPECT_EQ(report.currentRow(), 2);
    // Row 0 stands for the current row, here the one with id 2. The inserted row deleted before it
    // does not appear in the delete buffer, which holds Bob alone.
    EXPECT_EQ(report.deleteRow(0), 1);
    EXPECT_EQ(report.deleteRow(9), -1);
    EXPECT_EQ(report.column("id"), "1 3 " + null);
    EXPECT_EQ(report.column("name", ZT_BUFFER_DELETE), "Bob");

    EXPECT_EQ(report.send(ZTM_RESET), 1);
    EXPECT_EQ(report.rowCount() + report.send(ZTM_DELETEDCOUNT) + report.currentRow(), 0);
}

TEST(Columns, CodeTablesRulesAndFormatsCanBeReadAndChanged) {
    const Report report{table(column("c", "char(5)", "values='a//b~tx/Green~tG/Plain'"), "'x'") + cell(1, 10), hidden};
    const auto entry = [&](uint16_t number) {
        char text[64] = "";
        ztGetColumnValue(report, 1, text, sizeof text, number);
        return std::string{text};
    };
    // In the definition a double slash stands for a slash inside an entry, and a tab parts the two
    // halves. An entry without a tab gets its text for both. Number 4 is one past the end and adds
    // an entry.
    ztSetColumnValue(report, 1, "Red\tR", 2);
    ztSetColumnValue(report, 1, "New", 4);
    EXPECT_THAT((std::array{entry(1), entry(2), entry(3), entry(4), entry(5)}),
                testing::ElementsAre("a/b\tx", "Red\tR", "Plain\tPlain", "New\tNew", ""));
    EXPECT_EQ(ztSetColumnValue(report, 1, "Far", 40000), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztResetColumnValues(report, 1), ZT_OK);
    EXPECT_EQ(ztResetColumnValues(report, 1), ZT_BAD_COLUMN);

    EXPECT_EQ(ztSetColumnValidation(report, 1, "len(c) > 1"), ZT_OK);
    // A faulty expression is refused and the earlier rule stays, as its length of 10 shows.
    EXPECT_EQ(ztSetColumnValidation(report, 1, "len(c) >"), ZT_FAILED);
    EXPECT_EQ(ztGetColumnValidationLength(report, 1), 10);
    EXPECT_EQ(ztSetColumnFormat(report, 1, "@@-@"), ZT_OK);
    EXPECT_EQ(ztGetColumnFormatLength(report, 1), 4);
    EXPECT_EQ(report.send(ZTM_SETBORDERSTYLE, 1, 7), ZT_BAD_ARGUMENT);
    report.send(ZTM_SETBORDERSTYLE, 1, 5);
    EXPECT_EQ(report.send(ZTM_GETBORDERSTYLE, 1), 5);
}

TEST(Columns, AColumnThatLeavesTheTabOrderHandsOverToTheFirst) {
    const Report report{employees(), hidden};
    EXPECT_EQ(report.send(ZTM_SETTABORDER, 1, 40000), 10);
    ztSetCurrentRowCol(report, 2, 3);
    // The answer is the former tab order. Column 1 has just been moved to 40000, so the first
    // column left in the order is 2, and the focus goes there without leaving row 2.
    EXPECT_EQ(report.send(ZTM_SETTABORDER, 3, 0), 30);
    EXPECT_EQ(report.send(ZTM_TABCOUNT), 2);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
    EXPECT_EQ(report.currentRow(), 2);
    EXPECT_EQ(ztSetCurrentRowCol(report, 1, 3), ZT_BAD_COLUMN);
}

TEST(Connection, FieldsBelongToReportsThatHaveAStatement) {
    const Report report{employees(), hidden};
    char text[8];
    EXPECT_EQ(ztSetDBserver(report, "north"), ZT_OK);
    EXPECT_EQ(ztGetDBserver(report, text, sizeof text), ZT_OK);
    EXPECT_STREQ(text, "north");
    EXPECT_EQ(ztGetDBlogidLength(report), 0);
    EXPECT_EQ(ztDBCancel(report), ZT_NOT_AVAILABLE);
    EXPECT_EQ(ztSetDBserver(Report{letters(), hidden}, "north"), ZT_BAD_ARGUMENT);
}
