/*
 * Derives limits, division counts and steps of the axes from the extremes of the data.
 * bgrAxisDataRange() looks up the extremes and passes them to bgrAxisAutoScale(), which sends
 * number axes to scaleNumbers() and date axes to their own scaling. Ranges are handled in scale
 * units throughout, which are logarithms on a logarithmic axis, and are turned back into values
 * only when the limits are stored.
 */
#include "bgraph/render/axes/scale.h"

#include "bgraph/graph.h"
#include "bgraph/numbers.h"
#include "bgraph/render/axes/date_scale.h"
#include "bgraph/statistics.h"

#include <charconv>
#include <cmath>

namespace bgraph {
namespace {

struct Range {
    double low;
    double high;

    double span() const { return high - low; }
};

// The first digit of a number that is written with seven decimals, and how many digits stand before the point: 2 for
// 87, 0 for 0.5 and -1 for 0.05. The digit is 0 when all are.
struct LeadingDigit {
    int digit = 0;
    int point = 0;
};

LeadingDigit leadingDigitOf(double number) {
    constexpr int decimals = 7;
    if (number == 0 || !std::isfinite(number)) return {};
    char buffer[400];
    const std::string_view text{
        buffer, std::to_chars(buffer, std::end(buffer), std::abs(number), std::chars_format::fixed, decimals).ptr};
    const size_t first = text.find_first_of("123456789");
    if (first == text.npos) return {0, -decimals};
    const int beforePoint = static_cast<int>(text.find('.')) - static_cast<int>(first);
    return {text[first] - '0', beforePoint > 0 ? beforePoint : beforePoint + 1};
}

// What automatic limits are multiples of.
double unitOf(const BgrAxis& axis, double span) {
    // Converted like a value: on a base 10 axis, 100 means two decades, while 1 comes out as 0 and
    // leaves the choice to the code below.
    const double roundTo = bgrAxisToScale(axis, axis.roundTo);
    if (axis.autoScale && roundTo > 0) return roundTo;
    if (axis.scaleType == BGR_SCALE_LOG10) return 1;

    // On a linear axis a span of 870 gives digit 8 and point 3, hence a unit of 100; for 250 the
    // small leading digit halves that to 50.
    const auto [digit, point] = leadingDigitOf(span);
    double unit = 1;
    for (int power = point; power > 1; --power) unit *= 10;
    for (int power = point; power < -1; ++power) unit *= 0.1;
    if (axis.scaleType != BGR_SCALE_LINEAR || digit == 0 || digit > 3) return unit;
    constexpr double fractions[] = {0.1, 0.2, 0.5};
    return unit * (point >= 1 ? 0.5 : fractions[digit - 1]);
}

// Works in scale units, so a logarithmic axis is made to include 1. When both ends fall on zero
// the range is given a width: 0 to 10 on a linear axis, 1 to 10 on a base 10 one.
Range aroundZero(const BgrAxis& axis, double smallest, double largest) {
    const Range range{std::min(bgrAxisToScale(axis, smallest), 0.0), std::max(bgrAxisToScale(axis, largest), 0.0)};
    if (range.low == 0 && range.high == 0) return {0, axis.scaleType == BGR_SCALE_LINEAR ? 10.0 : 1.0};
    return range;
}

// Rounds both ends outward, with a tolerance of 0.00001 units so that a rounding error does not
// add a further unit. With a unit of 50, -30 to 240 becomes -50 to 250, and an end at 250 stays
// there.
Range inWholeUnits(const BgrAxis& axis, Range range, double unit) {
    // Adding 0 turns a negative zero, which would be shown with its sign, into zero.
    range = {std::trunc(range.low / unit - 0.99999) * unit + 0.0, std::trunc(range.high / unit + 0.99999) * unit};
    if (range.low == 0 && range.high == 0) range.high = bgrAxisToScale(axis, 100);
    return range;
}

// At most seven, and where possible a whole number of units each.
int16_t divisionsOf(double units) {
    constexpr double divisors[] = {2, 3, 5, 7};
    // 12 units give 6 divisions, 15 give 5, and 11, which no divisor fits, also 5. A single unit
    // is split in four, and none at all gives 0.
    double count = std::trunc(units + 0.5);
    if (count == 1) return 4;
    while (count > 7) {
        const auto divisor = std::ranges::find_if(divisors, [&](double by) { return std::fmod(count, by) == 0; });
        count = divisor == std::end(divisors) ? 5 : count / *divisor;
    }
    return static_cast<int16_t>(std::max(0, truncated(count)));
}

// Widens one end of a range so that zero falls on a division, and answers the step.
double putZeroOnDivision(Range& range, int count) {
    // Needs a count of at least 2 and zero strictly inside the range. For -40 to 100 in 5
    // divisions the share is 3.57: four go above zero, the step is 40 and the high end moves to
    // 160. For -20 to 100 in 4 it is 3.33: three go above, the step is 33.3 and the low end moves
    // to -33.3.
    const double share = range.high / range.span() * count;
    const int nearest = rounded(share);
    const int above = std::clamp(nearest, 1, count - 1);
    if (nearest == 0 || (nearest != count && share <= nearest)) {
        const double step = -range.low / (count - above);
        range.high = step * above;
        return step;
    }
    const double step = range.high / above;
    range.low = -(count - above) * step;
    return step;
}

// Without automatic scaling the limits stay as they are, and only the count and the steps are
// derived. A positive majorDivs takes the place of the computed count.
void scaleNumbers(BgrAxis& axis, double smallest, double largest) {
    Range range = axis.autoScale ? aroundZero(axis, smallest, largest)
                                 : Range{bgrAxisToScale(axis, axis.minVal), bgrAxisToScale(axis, axis.maxVal)};
    const double unit = unitOf(axis, range.span());
    if (axis.autoScale) range = inWholeUnits(axis, range, unit);
    axis.majorCount = axis.majorDivs > 0 ? axis.majorDivs : divisionsOf(range.span() / unit);

    if (axis.autoScale && range.low < 0 && range.high > 0) {
        // putZeroOnDivision() needs at least one division on either side of zero.
        axis.majorCount = std::max<int16_t>(axis.majorCount, 2);
        axis.majorStep = putZeroOnDivision(range, axis.majorCount);
    } else if (axis.majorCount > 0) {
        axis.majorStep = range.span() / axis.majorCount;
    } else {
        axis.majorStep = axis.autoScale ? 0 : range.span() / 5;
    }
    axis.minorStep = axis.minorDivs == 0 ? 0 : axis.majorStep / axis.minorDivs;

    if (!axis.autoScale) return;
    axis.minVal = bgrAxisFromScale(axis, range.low);
    axis.maxVal = bgrAxisFromScale(axis, range.high);
}

double numberOf(const BgrValue* value) { return value && value->GetNumber() ? *value->GetNumber() : 0; }

void bgrAxisAutoScale(BgrAxis& axis, const BgrValue* smallest, const BgrValue* largest) {
    if (isMeasured(axis)) {
        // A missing extreme counts as 0, so without data an automatic linear axis runs from 0 to
        // 10, unless roundTo calls for other limits.
        if (axis.dataType == BGR_DATA_NUMBER) scaleNumbers(axis, numberOf(smallest), numberOf(largest));
        if (isDateOrTime(axis.dataType)) bgrAxisAutoScaleDateTime(axis, smallest, largest);
    } else if (smallest && (largest || !axis.autoScale)) {
        if (axis.autoScale) axis.maxValue.reset();
        axis.minValue = *smallest;
        axis.minValue->shareTextAttr(axis.valueTextAttr);
    }
}

}  // namespace

double bgrAxisToScale(const BgrAxis& axis, double value) {
    switch (axis.scaleType) {
    case BGR_SCALE_LOG10: return value <= 0 ? 0 : std::log10(value);
    case BGR_SCALE_LOGE: return value <= 0 ? 0 : std::log(value);
    default: return value;
    }
}

double bgrAxisFromScale(const BgrAxis& axis, double scaled) {
    switch (axis.scaleType) {
    case BGR_SCALE_LINEAR: return scaled;
    case BGR_SCALE_LOG10: return std::pow(10.0, scaled);
    case BGR_SCALE_LOGE: return std::exp(scaled);
    default: return 0;
    }
}

bool isMeasured(const BgrAxis& axis) {
    return axis.index == BGR_AXIS_VALUES || (axis.index == BGR_AXIS_CATEGORY && axis.graph.isScatter());
}

void bgrAxisDataRange(BgrGraph& graph) {
    if (graph.stacked) {
        const BgrValue lowest{graph.valueTextAttr, bgrStackedMinimum(graph)};
        const BgrValue highest{graph.valueTextAttr, bgrStackedMaximum(graph)};
        bgrAxisAutoScale(graph.valuesAxis, &lowest, &highest);
    } else {
        // On a logarithmic axis negative values would scale to 0, the place of 1, so they are kept
        // out of the search for the minimum.
        const bool linear = graph.valuesAxis.scaleType == BGR_SCALE_LINEAR;
        bgrAxisAutoScale(graph.valuesAxis, linear ? bgrMinDataValue(graph) : bgrMinNonNegativeDataValue(graph),
                         bgrMaxDataValue(graph));
    }

    const bool logarithmic = graph.isScatter() && graph.categoryAxis.scaleType != BGR_SCALE_LINEAR;
    bgrAxisAutoScale(graph.categoryAxis,
                     logarithmic ? bgrMinNonNegativeCategoryValue(graph) : bgrMinCategoryValue(graph),
                     bgrMaxCategoryValue(graph));
    if (graph.is3D) bgrAxisAutoScale(graph.seriesAxis, bgrFirstSeriesName(graph), bgrLastSeriesName(graph));
}

}  // namespace bgraph
