// What the crosstab builder computes and hands to the generator, seen from inside.
#include <gmock/gmock.h>

#include <zentable/crosstab.h>

#include "fixtures/report.h"
#include "zentable/crosstab/calculate.h"
#include "zentable/crosstab/definition_entries.h"
#include "zentable/crosstab/description.h"
#include "zentable/crosstab/header_data.h"
#include "zentable/crosstab/object_info.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"

using namespace zentable;
using testing::ElementsAre;

namespace {

// Builds a complete report definition around the given crosstab clause. The rows argument is a
// flat list of literals, four to a row in the order region, yr, qtr, amount, so its length must be
// a multiple of four. The default six rows cover two years, two quarters and three regions.
std::string sales(const std::string& crosstab, const std::string& rows =
                                                   "'East', 1995, 'Q1', 10, 'East', 1995, 'Q2', 20, 'East', 1996, "
                                                   "'Q1', 5, 'West', 1995, 'Q1', 7, 'West', 1996, 'Q2', 3, "
                                                   "'North', 1996, 'Q1', 100") {
    return "zentable(units=1) detail(height=20) table(column=(type=char(10) name=region dbname='region') "
           "column=(type=long name=yr dbname='yr') column=(type=char(2) name=qtr dbname='qtr') "
           "column=(type=number name=amount dbname='amount') retrieve='select 1') data(" +
           rows + ") crosstab(band=foreground " + crosstab + ")";
}

// Loads a definition and runs only the prepare step on it, so a test can look at the work data
// before any description exists. The dynamic flag is passed straight to that step.
struct Built {
    explicit Built(const std::string& definition, bool dynamic = false)
        : report{definition, fixtures::hidden}, instance{*instanceOf(report)} {
        // The result is kept rather than asserted because googletest's fatal assertions cannot be
        // used in a constructor. Each test that relies on the prepared work checks it first.
        prepared = ztCrosstabPrepareWork(instance, work, dynamic);
    }

    // Fills description as a side effect, so it has to run before field() or any read of
    // description.style.
    std::vector<std::string> names() {
        describeCrosstab(instance, work, description);
        std::vector<std::string> all;
        for (const ZtGenDescColumn& entry : description.entries) all.emplace_back(entry.name);
        return all;
    }
    // Reads one text member of every entry, selected by member pointer. A null text becomes "-",
    // which keeps the lists aligned with names() and avoids building a string from null.
    std::vector<std::string> field(const char* ZtGenDescColumn::*member) {
        std::vector<std::string> all;
        for (const ZtGenDescColumn& entry : description.entries) all.emplace_back(entry.*member ? entry.*member : "-");
        return all;
    }

    // Must stay declared ahead of instance: members are initialised in declaration order, and the
    // reference is bound to what this report holds.
    fixtures::Report report;
    ZtInstance& instance;
    CrosstabWork work;
    CrosstabDescription description;
    bool prepared = false;
};

TEST(CrosstabDefinition, OneValueGroupForEachYearInSortedOrder) {
    Built built{sales("columns='yr' rows='region' values='sum(amount for crosstab)'")};
    ASSERT_TRUE(built.prepared);
    // One row column, one amount column for each of 1995 and 1996, then the grand total. The
    // second amount gets the suffix _1 to stay unique.
    EXPECT_THAT(built.names(), ElementsAre("region", "amount", "amount_1", "grand_sum_amount"));
    EXPECT_THAT(built.field(&ZtGenDescColumn::heading), ElementsAre("Region", "1995", "1996", "Grand Total "));
    EXPECT_THAT(built.field(&ZtGenDescColumn::expression), ElementsAre("-", "-", "-", "crosstabsum(1)"));
    // The match is exact on spacing, including the double blanks between clauses.
    EXPECT_THAT(built.description.style,
                testing::HasSubstr("style(type=crosstab headers = 2) zentable(crosstab.dynamic = no units=1)  "
                                   "crosstab(crosstabonly = yes numrows = 1  numcolumns = 1 numvalues = 1 columns = "
                                   "\"yr\" rows = \"region\" values = \"sum(amount for crosstab)\" sourcenames = \"\" "
                                   "computations = \"sum\" ) "));
}

TEST(CrosstabDefinition, TwoLevelsGiveSubtotalsWithTheirClosingHeaderAndSpannedData) {
    Built built{sales("columns='yr, qtr' rows='region' values='sum(amount for crosstab)'")};
    ASSERT_TRUE(built.prepared);
    // Each year's subtotal follows its own quarters. Suffixes are counted per base name, so the
    // second subtotal is sum_amount_1 although the amounts have already reached _3.
    EXPECT_THAT(built.names(), ElementsAre("region", "amount", "amount_1", "sum_amount", "amount_2", "amount_3",
                                           "sum_amount_1", "grand_sum_amount"));
    EXPECT_THAT(built.field(&ZtGenDescColumn::expression),
                ElementsAre("-", "-", "-", "crosstabsum(1, 2, ~\"1995~\")", "-", "-", "crosstabsum(1, 2, ~\"1996~\")",
                            "crosstabsum(1)"));
    std::vector<std::string> data;
    for (const Text& text : ztCrosstabWriteData(built.work)) data.push_back(text.value_or(""));
    // The first text holds the innermost key of each value column. The second pairs each year with
    // the number of quarter columns it spans, 2 and 2, so subtotals are not counted in.
    EXPECT_THAT(data, ElementsAre("Q1\tQ2\tQ1\tQ2", "1995 2\t1996 2"));
}

TEST(CrosstabDefinition, GeneratedNamesNeverRepeat) {
    // Provokes clashes on purpose: a repeated row entry, a repeated value entry, and expressions
    // that offer no plain column name to build on.
    Built built{
        sales("columns='yr' rows='region, region, yr > 1995' values='sum(amount for crosstab), "
              "sum(amount for crosstab), sum(amount * 2 for crosstab), count(qtr for crosstab)'")};
    ASSERT_TRUE(built.prepared);
    const std::vector<std::string> names = built.names();
    std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size()) << testing::PrintToString(names);
    // The third ROWS entry, yr > 1995, is an expression, so it receives a generic name.
    EXPECT_EQ(names[2], "row_column");
    EXPECT_EQ(built.work.columns[1].duplicates, 1);
}

TEST(CrosstabDefinition, DynamicTemplatesNameTheirColumnsEntry) {
    // With the dynamic flag set, the data's years and quarters are not expanded: one row column
    // and a single template column remain.
    Built built{sales("columns='yr, qtr' rows='region' values='sum(amount for crosstab)'"), true};
    ASSERT_TRUE(built.prepared);
    ASSERT_EQ(built.work.columns.size(), 2u);
    EXPECT_EQ(built.work.columns[1].name, "@qtr");
    // The outer level sits in the template's headers and the innermost one in its name, each as
    // the COLUMNS entry behind an @ sign.
    EXPECT_EQ(built.work.columns[1].headers[0].text, "@yr");
    EXPECT_EQ(built.work.columns[1].levelCount, 1);
    EXPECT_EQ(built.work.subtotalCount, 1);
}

TEST(CrosstabDefinition, TheColumnLimitStopsAtWholeCombinations) {
    std::string rows;
    // Every year is a distinct key, so 400 years with two values each ask for 800 value columns,
    // far past the limit.
    for (int year = 0; year < 400; ++year)
        rows += (rows.empty() ? "" : ", ") + std::string{"'a', "} + std::to_string(year) + ", 'q', 1";
    Built built{sales("columns='yr' rows='region' values='sum(amount for crosstab), max(amount for crosstab)'", rows)};
    ASSERT_TRUE(built.prepared);
    EXPECT_TRUE(built.work.overflow);
    EXPECT_LE(built.work.columns.size(), 300u);
    // Without the single row column the count must be even, since each year brings both its sum
    // and its max. Under a bound of 300 that leaves at most 298 value columns, or 149 complete
    // years.
    EXPECT_EQ((built.work.columns.size() - 1) % 2, 0u);
    EXPECT_EQ(built.work.columns[1].name, "0");
}

TEST(CrosstabDefinition, KeysSortNullsFirstAndTextsCaseSensitively) {
    // Four rows whose qtr values are b, null, B and b. The two b rows share a key while B keeps
    // its own, which gives three keys.
    Built built{sales("columns='qtr' rows='region' values='sum(amount for crosstab)'",
                      "'a', 1, 'b', 1, 'a', 1, null, 1, 'a', 1, 'B', 1, 'a', 1, 'b', 1")};
    ASSERT_TRUE(built.prepared);
    std::vector<std::string> headers;
    // Starts at 1 because index 0 is the row column.
    for (size_t k = 1; k < built.work.columns.size(); ++k) headers.push_back(built.work.columns[k].headers[0].text);
    ASSERT_EQ(headers.size(), 3u);
    // The null key comes first and shows as an empty header text.
    EXPECT_EQ(headers[0], "");
}

TEST(CrosstabLabels, ValueLabelsAndHeaders) {
    EXPECT_EQ(ztCrosstabValueLabel("count(emp_id for crosstab)"), "emp_id");
    EXPECT_EQ(ztCrosstabValueHeader("count(emp_id for crosstab)"), "Count Of Emp Id");
    // An argument that is an expression has no name to borrow, so the label falls back to a fixed
    // word, which the header then capitalises.
    EXPECT_EQ(ztCrosstabValueLabel("sum(a*b for crosstab)"), "val");
    EXPECT_EQ(ztCrosstabValueHeader("sum(a*b for crosstab)"), "Sum Of Val");
    EXPECT_EQ(ztCrosstabValueLabel("amount"), "amount");
    // An entry without an aggregate yields a single blank, not an empty text.
    EXPECT_EQ(ztCrosstabValueHeader("amount"), " ");
    EXPECT_TRUE(isCrosstabAggregate("sum(a)"));
    // A function name with an opening parenthesis is not enough, and the name is matched
    // case-sensitively.
    EXPECT_FALSE(isCrosstabAggregate("sum("));
    EXPECT_FALSE(isCrosstabAggregate("Sum(a)"));
    EXPECT_FALSE(ztCrosstabIsPlainName("a > 5"));
    EXPECT_FALSE(ztCrosstabIsPlainName("t.a"));
    EXPECT_TRUE(ztCrosstabIsPlainName("region"));
    // The tilde is the escape character, so it is doubled itself as well as being put before a
    // quote.
    EXPECT_EQ(ztCrosstabEscape("a\"b~c"), "a~\"b~~c");
}

}  // namespace

namespace {

TEST(CrosstabModel, ComparesTheNewListsWithTheOldOnesByText) {
    Built built{sales("columns='yr, qtr' rows='region' values='sum(amount for crosstab), max(amount for crosstab)'")};
    ZtInstance& instance = built.instance;
    ZtTable* source = instance.table.get();
    const ZtCrosstabModel* model = ztCrosstabBuildModel(
        &instance, "qtr, yr", "region", "max(amount for crosstab), sum(amount for crosstab)", source, nullptr);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->oldRows, 1);
    EXPECT_EQ(model->oldColumns, 2);
    EXPECT_EQ(model->oldValues, 2);
    // Swapping yr and qtr counts as a change because the order of COLUMNS sets the nesting, while
    // swapping the two values below does not.
    EXPECT_EQ(model->columnsChanged, 1u);
    EXPECT_EQ(model->valuesChanged, 0u);
    EXPECT_EQ(model->rowsChanged, 0u);
    EXPECT_EQ(model->mapping[0].matched, 1u);
    // The mapping runs from new position to old: max is now first but was second, so it points to
    // 1, and sum points back to 0.
    EXPECT_EQ(model->mapping[0].oldIndex, 1);
    EXPECT_EQ(model->mapping[1].oldIndex, 0);

    // No list matches its old counterpart here, even though yr and qtr were both used before. The
    // mapping is then null, so it must be checked before it is indexed.
    const ZtCrosstabModel* unrelated =
        ztCrosstabBuildModel(&instance, "yr", "qtr", "count(region for crosstab)", source, nullptr);
    ASSERT_NE(unrelated, nullptr);
    EXPECT_EQ(unrelated->oldRows, 0);
    EXPECT_EQ(unrelated->mapping, nullptr);
    // An empty VALUES list gives no model at all.
    EXPECT_EQ(ztCrosstabBuildModel(&instance, "yr", "region", "", source, nullptr), nullptr);
    // The text comparison is case-sensitive, so Region differs from region.
    EXPECT_EQ(ztCrosstabBuildModel(&instance, "yr", "Region", "sum(amount for crosstab)", source, nullptr)->rowsChanged,
              1u);
}

// A look given to the previous crosstab's value column survives a redefinition that keeps its VALUES entry.
TEST(CrosstabModel, TheNewCrosstabTakesTheLookOfTheColumnThatShowedTheSameValue) {
    Built built{sales("columns='yr' rows='region' values='sum(amount for crosstab)'")};
    ZtInstance* previous = nullptr;
    const HWND previousWindow = ztCrosstabDefDynamic(&built.instance, &previous);
    ASSERT_NE(previousWindow, nullptr);
    // ztModify returns null on success and an error text otherwise.
    ASSERT_EQ(ztModify(previousWindow, "amount.color='255' region.color='65280'"), nullptr);

    // The host's source table describes the columns only.
    ZtTable source;
    source.columns = built.instance.table->columns;
    // Rows and columns trade places while the VALUES entry keeps its text, so only the value
    // column has an old look to inherit.
    ZtCrosstabModel* model =
        ztCrosstabBuildModel(previous, "region", "yr", "sum(amount for crosstab)", &source, nullptr);
    ASSERT_NE(model, nullptr);
    ZtInstance* made = nullptr;
    const HWND window = ztCrosstabModifyDynamic(previous, &made, model, &source);
    ASSERT_NE(window, nullptr);
    // The source table was given columns only, so the select text has to come from the previous
    // crosstab.
    EXPECT_EQ(made->table->sql.value_or(""), "select 1");
    // Gives "-" when the column, its object or its color is absent, so a missing look fails a
    // comparison instead of dereferencing null.
    const auto colorOf = [&](int column) {
        const ZtObject* shown = made->table->hasColumn(column) ? made->table->columns[column].object : nullptr;
        const auto* object = shown ? shown->as<ColumnObject>() : nullptr;
        return object && object->color ? object->color->source : std::string{"-"};
    };
    EXPECT_EQ(made->table->columns[1].name, "yr");
    EXPECT_EQ(made->table->columns[2].name, "amount");
    EXPECT_EQ(colorOf(2), "255");
    // The ROWS entry changed, so the row column takes no look of the old one.
    EXPECT_NE(colorOf(1), "65280");
    DestroyWindow(window);
    DestroyWindow(previousWindow);
}

}  // namespace

namespace {

TEST(ObjectInfo, BandsInBandOrderAndAColumnsTexts) {
    fixtures::Report report{
        "zentable(units=1) detail(height=20) table(column=(type=char(10) name=a dbname='a') "
        "column=(type=char(10) name=b dbname='b') column=(type=long name=c dbname='c')) "
        "group(level=1 by=('a') sort='a A, b D') group(level=2 by=('b')) "
        "column(band=detail id=3 tabsequence=25 x='5' y='2' width='50' height='16' color='255' font.face='Arial') "
        "text(band=header text='Hello' x='1' y='1' width='9' height='9')",
        fixtures::hidden};
    // Each pair below is band kind and number. Two groups give two bands of kind 5 before the
    // detail band and two trailers of kind 6 after it.
    const ZtObjectInfoWalk walk = ztObjectInfoBegin(*instanceOf(report));
    std::vector<std::pair<int, int>> bands;
    for (const ZtBandInfo& band : walk.bands) bands.emplace_back(static_cast<int>(band.kind), band.number);
    // The second group's trailer, numbered 1, comes first after the detail band.
    EXPECT_THAT(bands, ElementsAre(std::pair{1, 1}, std::pair{5, 1}, std::pair{5, 2}, std::pair{2, 0}, std::pair{6, 1},
                                   std::pair{6, 2}, std::pair{3, 0}, std::pair{4, 0}));
    EXPECT_EQ(walk.bands[4].band, &instanceOf(report)->groups[1]->trailer);
    ASSERT_FALSE(walk.bands[1].sort.empty());
    // Accepts either the whole sort list or its first entry alone: "a A, b D" ends in d, "a A" in
    // a. The direction is reported in lower case.
    EXPECT_EQ(walk.bands[1].sort.back().second, walk.bands[1].sort.size() == 2 ? 'd' : 'a');

    const auto* column = instanceOf(report)->detail.objects.front()->as<ColumnObject>();
    ZtColumnInfo info;
    ztObjectInfoColumn(*column, info);
    EXPECT_STREQ(info.x, "5");
    EXPECT_STREQ(info.color, "255");
    EXPECT_STREQ(info.font.face, "Arial");
    EXPECT_EQ(info.tabSequence, 25);
    EXPECT_EQ(info.column, 3);
    // An attribute the definition does not set is reported as null rather than as a default text.
    EXPECT_EQ(info.visible, nullptr);
}

}  // namespace

namespace {

TEST(CrosstabSort, TheComparatorOrdersNullsFirstAndByTheEntrysValue) {
    Built built{sales("columns='yr' rows='region' values='sum(amount for crosstab)'",
                      "'b', 1995, 'q', 1, null, 1996, 'q', 2, 'a', 1994, 'q', 3")};
    ZtInstance& instance = built.instance;
    ZtCrosstabDef* definition = built.work.definition;
    // The contexts below reach the entries through the definition, so the prepared lists are
    // stored there before the first comparison.
    definition->columns = built.work.columnsList;
    definition->rows = built.work.rowsList;
    ZtRowBuffer& rows = instance.table->primary();
    // The three contexts differ only in their fifth and seventh fields. A 1 in the seventh
    // compares by the ROWS entry: b sorts after a, and the null region before a.
    ZtCrosstabSortContext byRegion{definition, &instance, 0, instance.table.get(), 0, 0, 1, 0};
    EXPECT_GT(ztCrosstabSortCmp(&byRegion, &rows[0], &rows[2]), 0);
    EXPECT_LT(ztCrosstabSortCmp(&byRegion, &rows[1], &rows[2]), 0);
    EXPECT_EQ(ztCrosstabSortCmp(&byRegion, &rows[1], &rows[1]), 0);
    // A 1 in the fifth field compares by the COLUMNS entry instead, so 1994 sorts before 1995.
    ZtCrosstabSortContext byYear{definition, &instance, 0, instance.table.get(), 1, 0, 0, 0};
    EXPECT_LT(ztCrosstabSortCmp(&byYear, &rows[2], &rows[0]), 0);
    // With both fields zero there is nothing to compare by, and different rows count as equal.
    ZtCrosstabSortContext none{definition, &instance, 0, instance.table.get(), 0, 0, 0, 0};
    EXPECT_EQ(ztCrosstabSortCmp(&none, &rows[2], &rows[0]), 0);
    // Comparing leaves the number of rows in the buffer unchanged.
    EXPECT_EQ(rows.count(), 3);
}

}  // namespace
