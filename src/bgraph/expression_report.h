// The hidden one-row report in which a graph evaluates the display expressions of its texts.
//
// To get a text, write what it is about into the row (the graph first, then a series, category or item) and read the
// element's display value.
#pragma once

#include "bgraph/value.h"

#include <array>
#include <vector>

namespace bgraph {

// What an expression can name.
enum class ExprColumn {
    Title,
    SeriesAxisLabel,
    CategoryAxisLabel,
    ValuesAxisLabel,
    Series,
    Category,
    Value,
    SumForGraph,
    SumForSeries,
    SumForCategory,
    PercentOfGraph,
    PercentOfSeries,
    PercentOfCategory,
    SeriesPercentOfGraph,
    CategoryPercentOfGraph,
    SeriesCount,
    CategoryCount,
    GraphType,
    SeriesNumber,
    CategoryNumber,
};
constexpr size_t exprColumnCount = 20;

// The column of an axis' title, and that of its current value.
constexpr ExprColumn labelColumnOf(int axis) {
    return ExprColumn{static_cast<int>(ExprColumn::SeriesAxisLabel) + axis};
}
constexpr ExprColumn valueColumnOf(int axis) { return ExprColumn{static_cast<int>(ExprColumn::Series) + axis}; }

// Unless it says otherwise, an operation makes the report when there is none, and answers -1 when it cannot.
class ExpressionReport {
public:
    static constexpr int everyColumn = 0;

    explicit ExpressionReport(BgrGraph& graph) : graph_{graph} {}
    ~ExpressionReport() { destroy(); }
    ExpressionReport(const ExpressionReport&) = delete;

    // Starts afresh, even when the report is anchored, with the columns that the expression of a text element may name.
    int create(int element = everyColumn);
    // 1, with nothing done, while the report is anchored.
    int destroy();
    // Null when there is none and none can be made.
    HWND window();
    bool exists() const;

    // Makes the report a child of the host's window, and the host's to destroy until it is released.
    HWND anchor(HWND parent);
    void releaseAnchor() { owned_ = true; }

    // The graph row also takes the sums that the other rows use: write it again after the data changed.
    int setGraphRow();
    int setSeriesRow(int series);              // -2 when there is no such series
    int setCategoryRow(int category);          // 1 when the graph has no categories
    int setItemRow(int series, int position);  // -3 when there is no such series
    // A missing value stores null. Does nothing when there is no report, or it lacks the column.
    void store(ExprColumn column, const BgrValue* value);

    // The value of an element's expression for the row as it stands, in the element's text attribute.
    std::optional<BgrValue> display(int element);
    // Its BgrDataType.
    int displayType(int element);

    // 0 when accepted, 1 when accepted only as a literal text, -1 when refused.
    int setExpression(int element, std::string_view expression);
    int setFormat(int element, std::string_view format);

private:
    int16_t numberOf(ExprColumn column) const { return columns_[static_cast<size_t>(column)]; }
    void storeNumber(ExprColumn column, double number);
    bool modify(int element, std::string_view property, std::string_view value);

    BgrGraph& graph_;
    HWND window_ = nullptr;
    bool owned_ = true;
    std::array<int16_t, exprColumnCount> columns_{};  // 0 for one that is left out
    std::array<int16_t, BGR_TEXT_PIE + 1> displayColumns_{};

    std::vector<double> seriesSums_;
    double graphSum_ = 0;
    double seriesSum_ = 0;
    double categorySum_ = 0;
};

}  // namespace bgraph
