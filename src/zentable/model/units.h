// Conversions between report units, pixels of the device being drawn on, and client coordinates.
#pragma once

#include "zentable/model/band.h"

namespace zentable {

// Both directions take the zoom and the preview zoom into account. They round differently, so they are not inverses.
int32_t ztUnitsToPixelsX(const ZtInstance& instance, int32_t units);
int32_t ztUnitsToPixelsY(const ZtInstance& instance, int32_t units);
int32_t ztPixelsToUnitsX(const ZtInstance& instance, int32_t pixels);
int32_t ztPixelsToUnitsY(const ZtInstance& instance, int32_t pixels);

// The room that the bar between the two panes takes.
int splitBarWidth();

// Clamping limits the answer to what 16-bit drawing coordinates can hold.
int32_t ztDocToClientX(const ZtInstance& instance, bool rightPane, int32_t x, bool clamp);
// `y` is measured from the band's top.
int32_t ztDocToClientY(const ZtInstance& instance, const ZtBand& band, int32_t y, bool clamp);

// Pixel heights of stacked bands, each with its one-pixel boundary. A band that is not in the chain has the whole
// chain before it and nothing after it.
int16_t ztBandListHeight(const ZtInstance& instance, const BandChain& chain);
int16_t ztBandListHeightBefore(const ZtInstance& instance, const BandChain& chain, const ZtBand* band);
int16_t ztBandListHeightAfter(const ZtInstance& instance, const BandChain& chain, const ZtBand* band);

// Rectangles that only touch overlap.
constexpr bool ztRectsOverlap(const RECT& a, const RECT& b) {
    return a.right >= b.left && b.right >= a.left && b.top <= a.bottom && a.top <= b.bottom;
}

}  // namespace zentable
