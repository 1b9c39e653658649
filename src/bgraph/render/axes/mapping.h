// Where a value lies on a scaled axis that is drawn between two pixels.
#pragma once

#include "bgraph/axis.h"

namespace bgraph {

// What lies outside the limits is placed at the nearer end; an axis without a finite span has everything at its start.
class AxisMapping {
public:
    // The pixels of the minimum and the maximum, in either order.
    AxisMapping(const BgrAxis& axis, int32_t start, int32_t end);

    int32_t pixelOf(double number) const;
    int32_t pixelOf(const std::optional<BgrValue>& value) const;

    // Of 0, or of 1 on a logarithmic axis; nothing when that lies outside the limits. Dates have theirs at the start.
    std::optional<int32_t> originPixel() const;
    // Where bars start: at the origin, or else at the end that is nearer to it.
    int32_t barBase() const;
    // Where areas and the labels start: at 0, or else at the limit that is nearer to it.
    int32_t basePixel() const;
    double basePosition() const;

private:
    bool hasOrigin() const { return !(low_ > 0 || high_ < 0); }
    double shareOf(double number) const;
    double baseShare() const;

    const BgrAxis& axis_;
    int32_t start_;
    int32_t end_;
    double low_;  // the limits in scale units
    double high_;
};

// The mark for 1 to 10 in the decade between two pixels.
int32_t bgrAxisLogMinorPixel(int32_t start, int32_t end, int multiple);

}  // namespace bgraph
