/*
 * Collects the label texts of one axis by setting the graph's expression report to a row and
 * asking it to display the axis's value element. labelsOf() runs a LabelWalk once: series and
 * category axes go through their existing rows, while number and date axes compute their values
 * and store each in the report first. Storing and displaying have to alternate, since the display
 * call is given only the element, not the value.
 */
#include "bgraph/render/axes/labels.h"

#include "bgraph/graph.h"
#include "bgraph/render/axes/date_scale.h"
#include "bgraph/render/axes/scale.h"

#include <cmath>

namespace bgraph {
namespace {

// Repeated addition may overshoot a limit by a trifle; by this share of a step it still counts as the limit.
constexpr double overshoot = 0.000001;

// The numbers after the first, up to a limit in the direction of the sign.
std::vector<double> numbersToward(const BgrAxis& axis, double first, double limit, double sign) {
    // Steps are added in scale units, so on a base 10 axis a step of 1 leads from 1 to 10 and 100.
    // With a linear step of 10 and a limit of 25, 10 and 20 are kept and 30 is dropped.
    std::vector<double> numbers;
    for (double number = first; std::ssize(numbers) < mostDivisions;) {
        const double scaled = bgrAxisToScale(axis, number) + sign * axis.majorStep;
        const double excess = sign * (scaled - bgrAxisToScale(axis, limit));
        if (excess >= axis.majorStep * overshoot) break;
        const double next = excess > 0 ? limit : bgrAxisFromScale(axis, scaled);
        // A step too small to change the number, or a NaN, ends the walk here.
        if (!(sign * next > sign * number)) break;
        numbers.push_back(number = next);
    }
    return numbers;
}

class LabelWalk {
public:
    explicit LabelWalk(const BgrAxis& axis) : axis_{axis}, graph_{axis.graph} {}

    AxisLabels walk() && {
        if (axis_.index == BGR_AXIS_SERIES) {
            for (int position = 1; graph_.exprReport.setSeriesRow(position) == 0; ++position) addRow();
        } else if (!isMeasured(axis_)) {
            for (int position = 1; graph_.categories.at(position); ++position) {
                graph_.exprReport.setCategoryRow(position);
                addRow();
            }
        } else if (axis_.dataType == BGR_DATA_NUMBER) {
            addNumbers();
        } else {
            for (const BgrValue& moment : momentsOnAxis(axis_)) add(moment);
        }
        return std::move(labels_);
    }

private:
    void addRow(bool upward = true) {
        std::optional<BgrValue> text = graph_.exprReport.display(axis_.valueElement());
        // A row without text must not be counted either, or `upward` would run ahead of the texts.
        if (!text) return;
        labels_.texts.push_back(std::move(*text));
        labels_.upward += upward;
    }

    void add(const BgrValue& value, bool upward = true) {
        graph_.exprReport.store(valueColumnOf(axis_.index), &value);
        addRow(upward);
    }

    void addNumbers() {
        const double low = axis_.minVal;
        const double high = axis_.maxVal;
        if (!(axis_.majorStep > 0 && low < high && std::isfinite(axis_.majorStep) && std::isfinite(high - low))) return;
        // Zero if the limits enclose it, else the nearer limit: 20 for 20 to 80, -5 for -40 to -5.
        const double first = std::clamp(0.0, low, high);
        add({axis_.valueTextAttr, first});
        for (const double number : numbersToward(axis_, first, high, 1)) add({axis_.valueTextAttr, number});
        // A logarithmic axis has no place for what lies below zero.
        if (axis_.scaleType != BGR_SCALE_LINEAR) return;
        for (const double number : numbersToward(axis_, first, low, -1)) add({axis_.valueTextAttr, number}, false);
    }

    const BgrAxis& axis_;
    BgrGraph& graph_;
    AxisLabels labels_;
};

}  // namespace

AxisLabels labelsOf(const BgrAxis& axis) {
    return axis.primaryLine == BGR_LINE_NONE ? AxisLabels{} : LabelWalk{axis}.walk();
}

}  // namespace bgraph
