/*
 * Checks what a table statement leaves in the compiled report: columns, SQL, sort and filter
 * expressions, inline rows and the fields made from computed columns. Tests that use compiled read
 * the report's structures directly, those with a fixtures::Report ask a hidden window for values,
 * and the last one runs ztCompileTable on an existing report. Columns count from 1, since slot 0
 * of the column list and of a data row stands apart. Names in expressions may refer to fields
 * declared further on, so they are resolved only once those have been read.
 */
#include "compiled.h"
#include "fixtures/report.h"
#include "support/decimal/decimal.h"
#include "support/locale/date_time.h"
#include "zentable/definition/statements.h"
#include "zentable/expression/tree.h"

namespace zentable {
namespace {

using testing::ElementsAre;

TEST(Table, ColumnsGetTheirTypesSizesAndKeys) {
    const auto report =
        compiled(twoColumns +
                 "table(column=(type=char(10) name=Emp_Name dbname='e.n' id=7 validation='') "
                 "column=(type=decimal(25) dbname='d' key=yes updatewhereclause=no criteria.dialog=yes) "
                 "workcolumn=(type=char(-1) dbname='z') update='e' updatewhere=2 filter='' "
                 "crosstabdata(2)='c' crosstabdata(0)='a')");
    const ZtTable& table = *report->table;
    ASSERT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.columns[1].name, "emp_name");
    EXPECT_EQ(table.columns[1].number, 1);
    // char(10) takes 11, one more than declared, and a length of -1 gives 0. A scale of 25 is
    // lowered to 18 instead of being refused.
    EXPECT_EQ(table.columns[1].size, 11u);
    EXPECT_EQ(table.columns[2].scale, 18);
    EXPECT_EQ(table.columns[3].size, 0u);
    // The dialog flag is written on the second column but ends up in slot 0, outside the numbered
    // columns.
    EXPECT_TRUE(table.columns[2].notInWhere && table.columns[0].criteriaDialog);
    EXPECT_THAT(table.keyColumns, ElementsAre(2));
    // Empty texts leave these pointers null, so code that uses a filter or validation has to test
    // for it.
    EXPECT_FALSE(table.contents.filter || table.columns[1].validation);
    // Entries are placed by index, not by order in the source, and the index 1 that was never
    // given stays as nullopt.
    EXPECT_THAT(table.crosstabData, ElementsAre("a", std::nullopt, "c"));
    EXPECT_EQ(table.source, DataSource::None);
}

TEST(Table, ArgumentReferencesBecomeMarkers) {
    // Quoted text must stay as it is, so the colon in 12:am starts no reference. In :a::a both
    // names are replaced and the colon between them remains, which gives \x01:\x01.
    const auto report = compiled(
        "table(procedure='p' retrieve=\"where t = 'it''s 12:am' and a = :B$1 or :a::a\" "
        "arguments=(('a', date) ('b$1', numberlist)))");
    const ZtTable& table = *report->table;
    EXPECT_EQ(table.source, DataSource::Select);
    EXPECT_EQ(table.sql, "where t = 'it''s 12:am' and a = \x01 or \x01:\x01");
    ASSERT_EQ(table.argumentReferences.size(), 3u);
    // The reference keeps the spelling of the SQL, colon included, while the lookup ignores case:
    // :B$1 finds b$1, second in the list and therefore index 1.
    EXPECT_EQ(table.argumentReferences[0].name, ":B$1");
    EXPECT_EQ(table.argumentReferences[0].index, 1);
    EXPECT_EQ(table.argumentReferences[2].index, 0);
    EXPECT_TRUE(table.arguments->at(1).isList);
}

TEST(Table, SortAndRulesMayNameLaterComputedFields) {
    // Puts the field twice behind the table, so a sort or filter that uses it names something not
    // yet declared when the table is read.
    const auto tableWith = [](const std::string& more) {
        return compiled(
            "table(column=(type=char(5) name=n dbname='n') column=(type=long name=v dbname='v' "
            "validationmsg='Not a number, sorry') " +
            more + ") " + compute("twice", "v * 2"));
    };
    // A sort key may be a name in either case or a column number, and the direction may follow
    // without a blank: 2A means column 2, v, ascending.
    const auto simple = tableWith("sort='N d, 2A'");
    ASSERT_EQ(simple->table->sort.size(), 2u);
    EXPECT_TRUE(simple->table->sort[0].descending);
    EXPECT_EQ(simple->table->sort[1].expr->source, "v");
    // The message is no valid expression, so it is kept as plain text.
    EXPECT_EQ(simple->table->columns[2].validationMessage->textConstant, "Not a number, sorry");

    const auto late = tableWith("sort='twice D' filter='twice > 4'");
    EXPECT_EQ(late->table->sort.at(0).expr->kind, ZtExprKind::Number);
    EXPECT_TRUE(late->table->contents.filter->root);

    EXPECT_TRUE(tableWith("sort=' , '")->table->sort.empty());
    // A key that cannot be resolved is kept with its whole text, direction letter included, and is
    // not dropped.
    EXPECT_EQ(tableWith("sort='nothing A'")->table->sort.at(0).expr->source, "nothing A");
}

TEST(Table, ComputedColumnsBecomeComputedFields) {
    // Columns 2 to 4 are computed and leave the table, so the blob moves from number 5 to 2, and
    // later references to id 5 have to follow. A row takes one value here, so data(1, 2) makes two
    // rows, each with slot 0, v and the blob.
    const auto report = compiled(
        "table(column=(type=number name=v dbname='v') column=(compute='v * 10' name=c) "
        "column=(compute='string(c)' name=s) column=(compute='1' name=unseen) column=(type=blob name=b dbname='b')) "
        "data(1, 2) column(band=detail id=3" +
        box + ") column(band=detail id=2 slideleft=yes" + box +
        ") "
        "column(band=footer id=2 name=again" +
        box + ") column(band=detail id=5" + box +
        ") "
        "tableblob(band=detail name=blob id=5 table='t' keyclause='k' template='f' clientname='A plain name'" +
        box + ") group(level=1 by=(2))");
    const ZtTable& table = *report->table;
    EXPECT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.computedColumns, 0);
    EXPECT_EQ(table.inlineRows.at(1).size(), 3u);

    const auto& c = named<ComputeObject>(report, "c");
    // The field takes the place of the column statement that showed it: s was placed first, c
    // second.
    EXPECT_EQ(report->detail.objects[1].get(), &c);
    EXPECT_EQ(c.id, 1001);
    EXPECT_TRUE(c.slideLeft);
    // Showing the same computed column twice must give each field an expression of its own.
    EXPECT_NE(named<ComputeObject>(report, "again").expression, c.expression);

    const auto& s = named<ComputeObject>(report, "s");
    EXPECT_EQ(s.expression->kind, ZtExprKind::String);
    EXPECT_EQ(s.format->formatType, 1u);
    // Grouping by number 2 still means c, although c is no longer a table column.
    EXPECT_EQ(report->groups[0]->by[0]->kind, ZtExprKind::Number);

    EXPECT_EQ(named<ColumnObject>(report, "b").column, 2);
    EXPECT_EQ(named<TableBlobObject>(report, "blob").column, 2);
    EXPECT_EQ(named<TableBlobObject>(report, "blob").clientName->textConstant, "A plain name");
}

TEST(Table, AWindowShowsTheInlineRowsAndTheComputedValues) {
    const fixtures::Report report{
        "release 5; zentable(units=1) detail(height=20) table(column=(type=char(10) name=n dbname=\"n\") "
        "column=(type=number name=v dbname=\"v\") column=(compute=\"v * 10\" name=c)) data(\"a\", 1, \"b\", -2.5) "
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"80\" height=\"18\") "
        "column(band=detail id=2 x=\"90\" y=\"0\" width=\"80\" height=\"18\") "
        "column(band=detail id=3 x=\"180\" y=\"0\" width=\"80\" height=\"18\") " +
            compute("c1", "c2 + 1") + compute("c2", "v * 2"),
        fixtures::hidden};
    EXPECT_EQ(report.rowCount(), 2);
    EXPECT_EQ(report.text(2, 1), "b");
    EXPECT_EQ(report.number(2, 2), -2.5);
    // Fields from compute statements are numbered from 1001, above the 1000 columns a table may
    // have, and c does not take the first number although it is declared earlier.
    EXPECT_EQ(report.columnNumber("c1"), 1001);
    EXPECT_EQ(report.columnNumber("c2"), 1002);
    // In row 1 v is 1, so c2 is 2 and c1 is 3, although c1 is declared first. In row 2 c is -2.5 *
    // 10.
    EXPECT_EQ(report.number(1, "c1"), 3);
    EXPECT_EQ(report.number(2, "c"), -25);
    EXPECT_EQ(report.describe("zentable.column.count"), "2");
    EXPECT_EQ(report.describe("c.type"), "compute");
}

TEST(Table, AComputedColumnIsNamedAsAFieldAfterEveryGroup) {
    const fixtures::Report report{
        "zentable(units=1) table(column=(type=number name=v dbname='v') column=(compute='v * 10' name=c)) data(2) "
        "group(level=1 by=(1)) column(band=detail id=2" +
            box + ") group(level=2 by=(2)) group(level=3 by=(1)) " + compute("x", "c + 1"),
        fixtures::hidden};
    // With v at 2, c is 20 and x is 21; the name c must still be found with groups declared both
    // before and after its column.
    EXPECT_EQ(report.number(1, "c"), 20);
    EXPECT_EQ(report.number(1, "x"), 21);
}

TEST(Table, DataIsConvertedByColumnType) {
    std::string columns;
    for (const char* type :
         {"char(3)", "number", "decimal(2)", "real", "long", "ulong", "datetime", "time", "timestamp"}) {
        columns += std::string{"column=(dbname='c' type="} + type + ") ";
    }
    // Nine columns take values, the blob and the computed one none, so NULL starts the second row.
    // That row ends after two values and its rest is filled with nulls.
    const auto report = compiled("table(" + columns +
                                 "column=(type=blob dbname='b') column=(compute='1')) "
                                 "data('a', -2.5, 1.005 0.5, -7, 4000000000, 1996-06-04, 09:30:00, '0x1', NULL, 3)");
    const auto& rows = report->table->inlineRows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::get<std::string>(rows[0][1]), "a");
    EXPECT_EQ(std::get<double>(rows[0][2]), -2.5);
    // 1.005 has to be read as a decimal: the nearest double lies slightly below it and would round
    // to 1.00.
    EXPECT_EQ(support::decimalText(std::get<SHDEC>(rows[0][3])), "1.01");
    EXPECT_EQ(std::get<float>(rows[0][4]), 0.5f);
    EXPECT_EQ(std::get<int32_t>(rows[0][5]), -7);
    EXPECT_EQ(std::get<uint32_t>(rows[0][6]), 4000000000u);
    // A date alone carries no time and a time alone no date, and the value records which part is
    // absent.
    EXPECT_EQ(support::fullYear(std::get<ShDateTime>(rows[0][7])), 1996);
    EXPECT_FALSE(support::hasTime(std::get<ShDateTime>(rows[0][7])));
    EXPECT_FALSE(support::hasDate(std::get<ShDateTime>(rows[0][8])));
    EXPECT_EQ(std::get<std::string>(rows[0][9]), "0x1");
    EXPECT_EQ(rows[1][1].index(), 0u);
    EXPECT_EQ(std::get<double>(rows[1][2]), 3);
    EXPECT_EQ(rows[1][3].index(), 0u);
}

TEST(Table, ALiveReportTakesANewTableOnlyIfItIsSound) {
    const auto report = compiled(twoColumns);
    const ZtTable* old = report->table.get();

    // The text starts inside the brackets of a table statement. The undeclared argument makes the
    // call fail, and the report must then still own its old table.
    support::Tokenizer faulty{"column=(type=long dbname='a') retrieve='select :a')"};
    ZtCompileContext refusing{*report, faulty};
    EXPECT_FALSE(ztCompileTable(refusing));
    EXPECT_EQ(report->table.get(), old);

    support::Tokenizer sound{"column=(type=long name=a dbname='a') column=(compute='a + 1') sort='a * 2 D')"};
    ZtCompileContext context{*report, sound};
    ASSERT_TRUE(ztCompileTable(context));
    // The old table passes to the context instead of being destroyed, so old can still be compared
    // here. No later statement follows, so the computed column and the sort must be resolved by
    // the time the call returns.
    EXPECT_EQ(context.replacedTable.get(), old);
    EXPECT_TRUE(report->table->columns[2].compute->root);
    EXPECT_EQ(report->table->columns[2].type, ZtColumnType::Number);
    EXPECT_TRUE(report->table->sort.at(0).expr->root);
}

}  // namespace
}  // namespace zentable
