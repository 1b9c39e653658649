// Where a dynamic crosstab puts the copies of its templates, seen from inside.
#include <gmock/gmock.h>

#include "fixtures/report.h"
#include "zentable/expression/expr.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/objects.h"
#include "zentable/rows/db/hooks.h"

using namespace zentable;
using testing::ElementsAre;

namespace {

// The rows that a retrieve of the crosstab's SELECT would fetch.
const std::string salesRows =
    "zentable(units=1) detail(height=20) table(column=(type=char(10) name=region dbname='region') "
    "column=(type=long name=yr dbname='yr') column=(type=char(2) name=qtr dbname='qtr') "
    "column=(type=number name=amount dbname='amount') retrieve='select 1') data('East', 1995, 'Q1', 10, 'East', "
    "1995, 'Q2', 20, 'East', 1996, 'Q1', 5, 'West', 1995, 'Q1', 7, 'West', 1996, 'Q2', 3, 'North', 1996, 'Q1', 100)";

std::string column(const std::string& name, const std::string& type) {
    return "column=(name=" + name + " dbname='" + name + "' type=" + type + ") ";
}

std::string field(const std::string& kind, const std::string& what, int x, int width) {
    return kind + "(band=detail " + what + " x='" + std::to_string(x) + "' y='2' width='" + std::to_string(width) +
           "' height='16') ";
}

// In pixels: the row column, the value template, one subtotal of the year and the grand total, two pixels apart.
const std::string quartersByYear =
    "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20) table(" +
    column("region", "char(10)") + column("amount", "number") +
    " retrieve=\"select region, yr, qtr, amount from sales\" sort=\"region A\") " +
    field("column", "id=1 name=region", 0, 60) + field("column", "id=2 name=amount", 62, 40) +
    field("compute", "name=sum_amount expression='crosstabsum(1, 2, \"@yr\")'", 104, 50) +
    field("compute", "name=grand_sum_amount expression='crosstabsum(1)'", 156, 50) +
    "crosstab(band=foreground crosstabonly=yes columns=\"yr, qtr\" rows=\"region\" values=\"sum(amount for "
    "crosstab)\")";

// "name x width" of the detail band's fields, left to right.
std::vector<std::string> fields(const ZtInstance& report) {
    std::vector<std::pair<int32_t, std::string>> found;
    for (const ObjectPtr& object : report.detail.objects) {
        const auto* box = object->as<BoxObject>();
        if (!box || !box->x || !box->width) continue;
        found.emplace_back(box->x->longConstant, object->name + " " + std::to_string(box->x->longConstant) + " " +
                                                     std::to_string(box->width->longConstant));
    }
    std::ranges::sort(found);
    std::vector<std::string> texts;
    for (const auto& [x, text] : found) texts.push_back(text);
    return texts;
}

// A crosstab built from the rows that a retrieve of its SELECT would fetch. The report that lends them outlives the
// crosstab, which frees them.
struct Built {
    explicit Built(const std::string& definition) : report{definition, fixtures::hidden} {
        ZtInstance& crosstab = *instanceOf(report);
        std::unique_ptr<ZtTable> own =
            std::exchange(crosstab.table, std::exchange(instanceOf(fetched)->table, std::make_unique<ZtTable>()));
        ztCrosstabRebuild(crosstab, std::move(own));
    }

    fixtures::Report fetched{salesRows, fixtures::hidden};
    fixtures::Report report;
};

TEST(CrosstabRegeneration, SubtotalsFollowTheGroupsOfTheirYearAndTheGrandTotalFollowsTheLast) {
    const Built built{quartersByYear};
    const fixtures::Report& report = built.report;
    ZtInstance& crosstab = *instanceOf(report);
    ASSERT_EQ(report.rowCount(), 3);
    // The grid lays its columns out two pixels apart; 1995 and 1996 each have two quarters.
    EXPECT_THAT(fields(crosstab),
                ElementsAre("region 2 60", "amount 64 40", "amount_1 106 40", "sum_amount 148 50", "amount_2 200 40",
                            "amount_3 242 40", "sum_amount_1 284 50", "grand_sum_amount 336 50"));
    EXPECT_EQ(report.text(1, "sum_amount"), "30");
    EXPECT_EQ(report.text(1, "sum_amount_1"), "5");
}

// A computed field that reads the value template is repeated with it, reading each group's column; so is one whose
// crosstab value is that of the innermost header level, which each group has its own of.
TEST(CrosstabRegeneration, FieldsThatReadTheirGroupBelongToEachGroup) {
    struct Case {
        const char* name;
        const char* expression;
        const char* first;
        const char* second;
    };
    for (const Case& c :
         {Case{"twice", "amount * 2", "60", "10"}, Case{"year", "crosstabsum(1, 1, \"@yr\")", "30", "5"}}) {
        const std::string byYear =
            "zentable(units=1 processing=4 crosstab.dynamic=yes) detail(height=20) table(" +
            column("region", "char(10)") + column("amount", "number") + " retrieve=\"select 1\") " +
            field("column", "id=1 name=region", 0, 60) + field("column", "id=2 name=amount", 62, 40) +
            field("compute", "name=" + std::string{c.name} + " expression='" + c.expression + "'", 104, 40) +
            field("compute", "name=total expression='crosstabsum(1)'", 146, 50) +
            "crosstab(band=foreground crosstabonly=yes columns=\"yr\" rows=\"region\" values=\"sum(amount for "
            "crosstab)\")";
        const Built built{byYear};
        const fixtures::Report& report = built.report;
        ZtInstance& crosstab = *instanceOf(report);
        ASSERT_EQ(report.rowCount(), 3) << c.name;
        const std::string name = c.name;
        EXPECT_THAT(fields(crosstab), ElementsAre("region 2 60", "amount 64 40", name + " 106 40", "amount_1 148 40",
                                                  name + "_1 190 40", "total 232 50"));
        EXPECT_EQ(report.text(1, c.name), c.first);
        EXPECT_EQ(report.text(1, (name + "_1").c_str()), c.second);
        EXPECT_EQ(report.text(1, "total"), "35");
    }
}

// A field that is shown once keeps its one copy wherever it stands among the repeated ones: the total after the last
// group, a subtotal where its year closes; the groups close up over the room it leaves.
TEST(CrosstabRegeneration, FieldsShownOnceStandOnceAmongTheRepeatedOnes) {
    struct Case {
        const char* columns;
        const char* between;
        const char* repeated;
        std::vector<std::string> laidOut;
        std::vector<std::pair<const char*, const char*>> east;  // the first row's fields and their texts
    };
    const Case cases[] = {
        {"yr",
         "name=total expression='crosstabsum(1)'",
         "name=year expression='crosstabsum(1, 1, \"@yr\")'",
         {"region 2 60", "amount 64 40", "year 106 40", "amount_1 148 40", "year_1 190 40", "total 232 50",
          "grand 284 50"},
         {{"year", "30"}, {"year_1", "5"}, {"total", "35"}}},
        {"yr, qtr",
         "name=sum_amount expression='crosstabsum(1, 2, \"@yr\")'",
         "name=share expression='amount / 2'",
         {"region 2 60", "amount 64 40", "share 106 40", "amount_1 148 40", "share_1 190 40", "sum_amount 232 50",
          "amount_2 284 40", "share_2 326 40", "amount_3 368 40", "share_3 410 40", "sum_amount_1 452 50",
          "grand 504 50"},
         {{"share", "5"}, {"share_1", "10"}, {"sum_amount", "30"}, {"sum_amount_1", "5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        const std::string definition = "zentable(units=1 processing=4 crosstab.dynamic=yes) detail(height=20) table(" +
                                       column("region", "char(10)") + column("amount", "number") +
                                       " retrieve=\"select 1\") " + field("column", "id=1 name=region", 0, 60) +
                                       field("column", "id=2 name=amount", 62, 40) +
                                       field("compute", c.between, 104, 50) + field("compute", c.repeated, 156, 40) +
                                       field("compute", "name=grand expression='crosstabsum(1)'", 198, 50) +
                                       "crosstab(band=foreground crosstabonly=yes columns=\"" + c.columns +
                                       "\" rows=\"region\" values=\"sum(amount for crosstab)\")";
        const Built built{definition};
        const fixtures::Report& report = built.report;
        ASSERT_EQ(report.rowCount(), 3);
        EXPECT_EQ(fields(*instanceOf(report)), c.laidOut);
        EXPECT_EQ(report.text(1, "grand"), "35");
        for (const auto& [name, text] : c.east) EXPECT_EQ(report.text(1, name), text) << name;
    }
}

}  // namespace
