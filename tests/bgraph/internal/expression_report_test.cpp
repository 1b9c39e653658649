/*
 * Checks the texts a graph computes through its expression report, and how long that report's
 * window lives. The fixture owns a 3D pie graph and reaches into its `exprReport`. A label is
 * obtained by creating the report, setting the graph's row, then an item's row, and displaying the
 * element.
 */
#include <gtest/gtest.h>

#include "bgraph/graph.h"
#include "fixtures/graph.h"
#include "fixtures/intl.h"

#include <zentable/columns.h>
#include <zentable/messages.h>

using namespace bgraph;

namespace {

class GraphExpressions : public testing::Test {
protected:
    std::string shown(int element) {
        const auto value = report.display(element);
        return value ? value->FormatText(256).text : "<none>";
    }

    // The pie label of an item, with the given expression.
    std::string label(const char* expression, int series, int item) {
        if (expression) graph.pieTextAttr->expression = expression;
        EXPECT_EQ(report.create(), 0);
        report.setGraphRow();
        // The first item is set ahead of the wanted one, so a figure left over from it would show
        // in the label.
        report.setItemRow(1, 1);
        report.setItemRow(series, item);
        return shown(BGR_TEXT_PIE);
    }

    const fixtures::Intl intl;
    const fixtures::Graph handle{BGR_TYPE_PIE_3D};
    // Bound to the object behind `handle`, which is therefore declared first.
    BgrGraph& graph = *static_cast<BgrGraph*>(handle);
    ExpressionReport& report = graph.exprReport;
};

TEST_F(GraphExpressions, APieLabelIsAShareOrASeriesName) {
    handle.add("North", "a", 1);
    handle.add("North", "b", 3);
    // One series holds 1 and 3, so the label is the share 1 / 4. With a second series it becomes
    // the series name.
    EXPECT_EQ(label(nullptr, 1, 1), "25.00%");
    EXPECT_EQ(shown(BGR_TEXT_LEGEND), "a");
    handle.add("South", "b", 4);
    EXPECT_EQ(label(nullptr, 2, 2), "South");
    // Category b sums 3 + 4 = 7, and South has 4 of the total 8, which is 0.5.
    EXPECT_EQ(label("graphtype + ' ' + sumforcategory + ' ' + seriespercentofgraph + ' ' + categorynumber", 2, 2),
              "17 7 0.5 2");
}

TEST_F(GraphExpressions, NoLabelShowsAnotherItemsFigure) {
    handle.add("North", "a", 5);
    handle.add("North", "b", 2);
    handle.add("South", "b", -2);
    // 2 and -2 cancel out, so the share has a zero divisor and must still show "0".
    EXPECT_EQ(label("percentofcategory", 2, 2), "0");
    // South has no item in category a; the label stays empty instead of showing North's 5.
    EXPECT_EQ(label("value", 2, 1), "");
}

TEST_F(GraphExpressions, QuotesCannotEndTheirValue) {
    BgrTextAttr& title = graph.title.ownTextAttr();
    // The literal's quotes and parenthesis, and the quote ending the format, must reach the output
    // as text: "Sales", then " ) ", then the format's quote.
    title.expression = R"(title + " ) ")";
    ASSERT_EQ(title.setFormat("[General]\""), 0);
    BGR_SetTitle(handle, "Sales");
    ASSERT_EQ(report.setGraphRow(), 0);
    EXPECT_STREQ(report.display(BGR_TEXT_TITLE)->GetString(), "Sales ) \"");
}

TEST_F(GraphExpressions, AReportForOneElementHasOnlyItsColumns) {
    ASSERT_EQ(report.create(BGR_TEXT_LEGEND), 0);
    EXPECT_EQ(ztGetColumnNumber(report.window(), "category"), 5);
    // 0 means that the report has no such column.
    EXPECT_EQ(ztGetColumnNumber(report.window(), "series"), 0);
}

TEST_F(GraphExpressions, AnAnchoredReportIsTheHosts) {
    const HWND parent = CreateWindowA("static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND anchored = nullptr;
    ASSERT_EQ(BGR_SetExpressionAnchor(handle, parent, &anchored), 0);
    EXPECT_EQ(SendMessageA(anchored, ZTM_ROWCOUNT, 0, 0), 1);
    EXPECT_EQ(ztGetColumnNumber(anchored, "categorynumber"), 20);
    BGR_SetGraphType(handle, BGR_TYPE_BAR);
    EXPECT_TRUE(IsWindow(anchored));

    BGR_ReleaseExpressionAnchor(handle);
    // After the release the graph no longer keeps the window through a type change, whereas the
    // change to bars above left it in place.
    BGR_SetGraphType(handle, BGR_TYPE_LINE);
    EXPECT_FALSE(IsWindow(anchored));

    BgrGraph* copy = BGR_CopyGraph(handle);
    const HWND owned = copy->exprReport.window();
    BGR_DestroyGraph(copy);
    EXPECT_FALSE(IsWindow(owned));
    DestroyWindow(parent);
}

}  // namespace
