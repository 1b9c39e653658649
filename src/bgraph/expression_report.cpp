/*
 * Keeps a hidden report window with one row, writes a graph's data and sums into its columns, and
 * reads back what the computed fields make of them. Most operations go through window(), which
 * builds the report on demand with all columns. Control then runs from the graph row to the
 * series, category or item row, and on to display(). The sums are shared state: setGraphRow fills
 * the ones that later percentages divide by, so it has to come first.
 */
#include "bgraph/expression_report.h"

#include <zentable/columns.h>
#include <zentable/definition.h>
#include <zentable/items.h>

#include "bgraph/expression_syntax.h"
#include "bgraph/graph.h"
#include "bgraph/report_cells.h"
#include "bgraph/statistics.h"
#include "bgraph/text_escapes.h"
#include "support/os/module.h"

namespace bgraph {
namespace {

constexpr int32_t onlyRow = 1;

// A fraction, not a percentage: 20 of 80 gives 0.25. An empty or zero sum gives 0 instead of a
// division by zero.
double share(double part, double whole) { return whole == 0 ? 0 : part / whole; }

// Report definitions number the types from 1, with the solid pie last.
int reportTypeOf(BgrGraphType type) {
    // Types below the solid pie move up by one, which leaves no gap when it goes to the end: 13
    // becomes 14, the solid pie 14 becomes 17, and 15 and 16 stay.
    if (type == BGR_TYPE_PIE_3D) return 17;
    return type < BGR_TYPE_PIE_3D ? type + 1 : type;
}

HWND makeReportWindow(const std::string& definition, void* reportContext) {
    ZtInstance* report = ztCompile(definition.c_str(), nullptr, static_cast<ZtEnvironment*>(reportContext), nullptr);
    if (!report) return nullptr;
    const HWND window =
        ztCreateWindow("qxzt050", nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, 0, support::moduleHandle(), report);
    // Without a window nothing else would free the compiled report.
    if (!window) ztFree(report);
    return window;
}

}  // namespace

// An anchored report may have gone with the host's window.
bool ExpressionReport::exists() const { return window_ && IsWindow(window_); }

int ExpressionReport::create(int element) {
    // Taken back first, because destroy() refuses to touch a report that is anchored.
    owned_ = true;
    destroy();
    window_ = makeReportWindow(bgrExprReportSyntax(graph_, element), graph_.reportContext);
    if (!window_) return -1;
    if (appendReportRow(window_) != onlyRow) {
        destroy();
        return -2;
    }

    int16_t number = 0;
    for (size_t column = 0; column < exprColumnCount; ++column) {
        // Numbers run on without gaps and must follow the order and the test that
        // bgrExprReportSyntax uses. For the title element, Series, Category and Value are left
        // out, so SumForGraph is column 5 and not 8.
        columns_[column] = bgrExprReportHasColumn(graph_, element, static_cast<ExprColumn>(column)) ? ++number : 0;
    }
    for (int shown = BGR_TEXT_TITLE; shown <= BGR_TEXT_PIE; ++shown) {
        displayColumns_[shown] = ztGetColumnNumber(window_, displayComputeName(shown));
    }
    seriesSums_.clear();
    // The new row is empty, so no sums of an earlier one may linger. Until setGraphRow runs,
    // shares of the graph come out as 0.
    graphSum_ = seriesSum_ = categorySum_ = 0;
    return 0;
}

int ExpressionReport::destroy() {
    if (!owned_) return 1;
    // A window that went with its host is only forgotten, not destroyed a second time.
    if (exists()) DestroyWindow(window_);
    window_ = nullptr;
    return 0;
}

HWND ExpressionReport::window() {
    // Also replaces a report whose window has been destroyed from outside. A failed create()
    // leaves window_ null, which is what callers test for.
    if (!exists()) create();
    return window_;
}

HWND ExpressionReport::anchor(HWND parent) {
    if (!window()) return nullptr;
    SetParent(window_, parent);
    owned_ = false;
    return window_;
}

void ExpressionReport::store(ExprColumn column, const BgrValue* value) {
    if (window_ && numberOf(column)) storeToReport(value, {window_, onlyRow, numberOf(column)});
}

void ExpressionReport::storeNumber(ExprColumn column, double number) {
    // Unlike store(), this does not check the window: the row methods have called window() before
    // they get here.
    if (numberOf(column)) ztSetItemDouble(window_, onlyRow, numberOf(column), &number);
}

int ExpressionReport::setGraphRow() {
    if (!window()) return -1;
    seriesSums_.clear();
    graphSum_ = 0;
    // Entry 0 belongs to the series at position 1, which is why setSeriesRow reads position - 1.
    for (const auto& series : graph_.series) graphSum_ += seriesSums_.emplace_back(bgrSeriesSum(*series));

    store(ExprColumn::Title, &graph_.title);
    for (const BgrAxis* axis : graph_.axes()) store(labelColumnOf(axis->index), &axis->labelValue);
    storeNumber(ExprColumn::SumForGraph, graphSum_);
    storeNumber(ExprColumn::CategoryCount, graph_.categories.count());
    storeNumber(ExprColumn::SeriesCount, graph_.seriesCount());
    storeNumber(ExprColumn::GraphType, reportTypeOf(graph_.graphType));
    return 0;
}

int ExpressionReport::setSeriesRow(int position) {
    if (!window()) return -1;
    const BgrSeries* series = graph_.seriesAt(position);
    if (!series) return -2;
    // A series added since the last setGraphRow has no stored sum yet and is added up here, while
    // graphSum_ still lacks it.
    seriesSum_ = position <= std::ssize(seriesSums_) ? seriesSums_[position - 1] : bgrSeriesSum(*series);

    store(ExprColumn::Series, &series->label);
    storeNumber(ExprColumn::SeriesNumber, position);
    storeNumber(ExprColumn::SumForSeries, seriesSum_);
    storeNumber(ExprColumn::SeriesPercentOfGraph, share(seriesSum_, graphSum_));
    return 0;
}

int ExpressionReport::setCategoryRow(int position) {
    if (!window()) return -1;
    // The category columns and categorySum_ then keep what they held before.
    if (graph_.categories.count() == 0) return 1;
    categorySum_ = bgrCategorySum(graph_, position);

    store(ExprColumn::Category, graph_.categories.at(position));
    storeNumber(ExprColumn::CategoryNumber, position);
    storeNumber(ExprColumn::SumForCategory, categorySum_);
    storeNumber(ExprColumn::CategoryPercentOfGraph, share(categorySum_, graphSum_));
    return 0;
}

int ExpressionReport::setItemRow(int series, int position) {
    // The series row goes first because it sets seriesSum_ for the percentages below. Its -2 for a
    // missing series is passed on as -3.
    if (const int result = setSeriesRow(series)) return result == -1 ? -1 : -3;
    const BgrDataItem* item = graph_.itemAt(series, position);
    const BgrValue* value = item ? pointerTo(item->value) : nullptr;
    // A missing item or a value without a number counts as 0 in the percentages, while the value
    // column itself gets null for a missing one.
    const double number = value && value->GetNumber() ? *value->GetNumber() : 0;

    store(ExprColumn::Value, value);
    if (graph_.isScatter()) {
        // Scatter items carry their own category value, so nothing is looked up in the category
        // list and categorySum_ is left alone.
        store(ExprColumn::Category, item ? pointerTo(item->category) : nullptr);
    } else {
        setCategoryRow(position);
    }
    // With an item of 20 and sums of 200, 80 and 50 for graph, series and category, the three
    // shares are 0.1, 0.25 and 0.4.
    storeNumber(ExprColumn::PercentOfGraph, share(number, graphSum_));
    storeNumber(ExprColumn::PercentOfSeries, share(number, seriesSum_));
    storeNumber(ExprColumn::PercentOfCategory, share(number, categorySum_));
    return 0;
}

std::optional<BgrValue> ExpressionReport::display(int element) {
    if (!window()) return std::nullopt;
    return bgrValueFromReport(bgrTextElement(graph_, element), {window_, onlyRow, displayColumns_[element]});
}

int ExpressionReport::displayType(int element) {
    return window() ? ztGetColumnType(window_, displayColumns_[element]) : -1;
}

bool ExpressionReport::modify(int element, std::string_view property, std::string_view value) {
    // Builds a command such as displaytitle.expression="...", with the value escaped so that
    // quotes in it cannot end the string early.
    std::string command = displayComputeName(element);
    command.append(".").append(property).append("=\"").append(bgrQuoteForSyntax(value)).append("\"");
    return modifyReport(window_, command);
}

int ExpressionReport::setExpression(int element, std::string_view expression) {
    if (!window()) return -1;
    if (modify(element, "expression", expression)) return 0;
    // Text that does not parse as an expression is tried once more as a quoted constant, so that
    // plain words show as they were typed.
    return modify(element, "expression", asLiteral(expression)) ? 1 : -1;
}

int ExpressionReport::setFormat(int element, std::string_view format) {
    if (!window()) return -1;
    // The report's answer is dropped: 0 means only that there was a report to ask.
    modify(element, "format", format);
    return 0;
}

}  // namespace bgraph
