/*
 * Turns values into pixels by way of a share from 0 to 1 of the axis's span in scale units, which
 * pixelBetween() spreads over the two end pixels. The limits are converted when the mapping is
 * built, so the axis must have been scaled before that, and it must outlive the mapping, which
 * keeps a reference to it.
 */
#include "bgraph/render/axes/mapping.h"

#include "bgraph/render/axes/date_scale.h"
#include "bgraph/render/axes/scale.h"
#include "bgraph/render/scene/coordinates.h"

#include <cmath>

namespace bgraph {
namespace {

// Halves are rounded away from the start.
int32_t pixelBetween(int32_t start, int32_t end, double share) {
    return start + toPixel(share * (end - start) + (end >= start ? 0.5 : -0.5));
}

}  // namespace

AxisMapping::AxisMapping(const BgrAxis& axis, int32_t start, int32_t end)
    : axis_{axis},
      start_{start},
      end_{end},
      low_{bgrAxisToScale(axis, axis.minVal)},
      high_{bgrAxisToScale(axis, axis.maxVal)} {}

double AxisMapping::shareOf(double number) const {
    const bool logarithmic = axis_.scaleType == BGR_SCALE_LOG10 || axis_.scaleType == BGR_SCALE_LOGE;
    const double span = high_ - low_;
    // Numbers that are not positive scale to 0 on a logarithmic axis. With limits of 0.001 and
    // 0.1, that is -3 to -1, clamping would put them at the maximum, so they are sent to the
    // start.
    if (span == 0 || !std::isfinite(span) || (logarithmic && number <= 0 && !hasOrigin())) return 0;
    return (std::min(std::max(bgrAxisToScale(axis_, number), low_), high_) - low_) / span;
}

// The number limits of a date axis are left over from earlier data, and say nothing.
double AxisMapping::baseShare() const {
    if (isDateOrTime(axis_.dataType)) return 0;
    // For 20 to 80 this is the share of 20, for -40 to -5 that of -5.
    return shareOf(axis_.maxVal < 0 ? axis_.maxVal : std::max(axis_.minVal, 0.0));
}

int32_t AxisMapping::pixelOf(double number) const { return pixelBetween(start_, end_, shareOf(number)); }

int32_t AxisMapping::pixelOf(const std::optional<BgrValue>& value) const {
    if (value && value->GetNumber()) return pixelOf(*value->GetNumber());
    return value && value->GetDateTime() ? pixelBetween(start_, end_, shareOfAxis(axis_, *value->GetDateTime()))
                                         : start_;
}

std::optional<int32_t> AxisMapping::originPixel() const {
    if (isDateOrTime(axis_.dataType)) return start_;
    return hasOrigin() ? std::optional{pixelOf(bgrAxisFromScale(axis_, 0))} : std::nullopt;
}

int32_t AxisMapping::barBase() const { return originPixel().value_or(axis_.maxVal >= 0 ? start_ : end_); }
int32_t AxisMapping::basePixel() const { return pixelBetween(start_, end_, baseShare()); }
double AxisMapping::basePosition() const { return start_ + baseShare() * (end_ - start_); }

int32_t bgrAxisLogMinorPixel(int32_t start, int32_t end, int multiple) {
    // Entry n - 1 is the base 10 logarithm of n, so `multiple` has to be from 1 to 10.
    constexpr double logarithms[] = {0, 0.30103, 0.47712, 0.60206, 0.69897, 0.77815, 0.84510, 0.90309, 0.95424, 1};
    return pixelBetween(start, end, logarithms[multiple - 1]);
}

}  // namespace bgraph
