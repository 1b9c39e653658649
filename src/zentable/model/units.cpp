/*
 * Converts lengths between report units and device pixels, and places document points in the
 * window. The public conversions pick the metrics of one direction as a Scale and share toPixels()
 * and toUnits(). Both work through scaled(), which drops fractions at each step, so the order of
 * the steps shapes the result. The client functions expect pixels, not report units.
 */
#include "zentable/model/units.h"

#include <span>

#include "zentable/model/instance.h"
#include "zentable/model/saturate.h"

namespace zentable {
namespace {

// The metrics of one direction.
struct Scale {
    int screen;  // pixels per inch
    int output;
    int cell;  // pixels of one character
    int unitsPerCell;
};

Scale horizontal(const Metrics& metrics) { return {metrics.screen.x, metrics.output.x, metrics.charWidth, 32}; }

Scale vertical(const Metrics& metrics) { return {metrics.screen.y, metrics.output.y, metrics.charHeight, 64}; }

// Multiplies in 64 bits before dividing, so a 32-bit length cannot overflow on the way. A divisor
// of 0 gives 0. The division truncates toward zero.
int32_t scaled(int64_t value, int64_t times, int64_t over, int64_t rounding = 0) {
    return over == 0 ? 0 : saturate<int32_t>((value * times + rounding) / over);
}

int32_t toPixels(const ZtInstance& instance, const Scale& scale, int32_t value) {
    const int perInch = instance.printing ? scale.output : scale.screen;
    if (instance.units == ZtUnits::Inch1000) {
        // Adding 499 rounds a positive length to the nearest pixel, with an exact half going down:
        // at 100 pixels per inch, 125 units are 12.5 and give 12.
        value = scaled(value, perInch, 1000, 499);
    } else if (instance.units == ZtUnits::Cm1000) {
        value = scaled(value, perInch, 2540, 1269);
    } else {
        if (instance.units != ZtUnits::Pixels) value = scaled(value, scale.cell, scale.unitsPerCell);
        if (instance.printing) value = scaled(value, scale.output, scale.screen);
    }
    // A zoom of 0 means none. The preview zoom works on the truncated result: 25 pixels at 150
    // percent give 37, and 50 percent of that gives 18.
    if (instance.zoom != 0) value = scaled(value, instance.zoom, 100);
    if (instance.printPreview && instance.previewZoom != 0) value = scaled(value, instance.previewZoom, 100);
    return value;
}

int32_t toUnits(const ZtInstance& instance, const Scale& scale, int32_t value) {
    const int perInch = instance.printing ? scale.output : scale.screen;
    if (instance.units == ZtUnits::Inch1000) {
        value = scaled(value, 1000, perInch);
    } else if (instance.units == ZtUnits::Cm1000) {
        value = scaled(value, 2540, perInch);
    } else {
        if (instance.units != ZtUnits::Pixels) {
            // The added 1 makes up for the truncation. With cells 7 pixels wide, 10 pixels give 45
            // + 1 = 46 units, which convert back to 10, while 45 would give 9. It also turns 0
            // pixels into 1 unit.
            value = saturate<int32_t>(int64_t{scaled(value, scale.unitsPerCell, scale.cell)} + 1);
        }
        if (instance.printing) value = scaled(value, scale.screen, scale.output);
    }
    if (instance.zoom != 0) value = scaled(value, 100, instance.zoom);
    if (instance.printPreview && instance.previewZoom != 0) value = scaled(value, 100, instance.previewZoom);
    return value;
}

int32_t clientCoordinate(int64_t value, bool clamp) {
    constexpr int64_t limit = 32767;
    return saturate<int32_t>(clamp ? std::clamp(value, -limit, limit) : value);
}

int16_t stackHeight(const ZtInstance& instance, std::span<const std::unique_ptr<ZtBand>> bands) {
    int64_t height = 0;
    // Each band is converted by itself, so the sum can differ from converting the total height at
    // once.
    for (const auto& band : bands) height += int64_t{ztUnitsToPixelsY(instance, band->height)} + 1;
    return saturate<int16_t>(height);
}

auto positionOf(const BandChain& chain, const ZtBand* band) {
    return std::ranges::find(chain, band, &std::unique_ptr<ZtBand>::get);
}

}  // namespace

int32_t ztUnitsToPixelsX(const ZtInstance& instance, int32_t units) {
    return toPixels(instance, horizontal(instance.metrics), units);
}

int32_t ztUnitsToPixelsY(const ZtInstance& instance, int32_t units) {
    return toPixels(instance, vertical(instance.metrics), units);
}

int32_t ztPixelsToUnitsX(const ZtInstance& instance, int32_t pixels) {
    return toUnits(instance, horizontal(instance.metrics), pixels);
}

int32_t ztPixelsToUnitsY(const ZtInstance& instance, int32_t pixels) {
    return toUnits(instance, vertical(instance.metrics), pixels);
}

int splitBarWidth() { return 5 * GetSystemMetrics(SM_CXFRAME) / 4; }

int32_t ztDocToClientX(const ZtInstance& instance, bool rightPane, int32_t x, bool clamp) {
    const Viewport& view = instance.view;
    int64_t client = int64_t{x} - view.scrollX[rightPane] - view.pageLeft + view.paintOrigin.x;
    if (instance.nestedChild) client += view.nestedLeft;
    if (rightPane) client += view.splitPos + splitBarWidth();
    return clientCoordinate(client, clamp);
}

int32_t ztDocToClientY(const ZtInstance& instance, const ZtBand& band, int32_t y, bool clamp) {
    const Viewport& view = instance.view;
    // The detail band is recognized by its address, so a copy of it would get the wrong top.
    const int64_t top = instance.nestedChild && &band == &instance.detail ? view.nestedDetailTop : band.rect.top;
    int64_t client = top + y - view.verticalAdjustment + view.paintOrigin.y;
    // Bands that do not scroll keep their place whatever the scroll position and page.
    if (band.scrollsVertically) client -= int64_t{view.scrollY} + view.pageContinuation + view.pageStart;
    return clientCoordinate(client, clamp);
}

int16_t ztBandListHeight(const ZtInstance& instance, const BandChain& chain) { return stackHeight(instance, chain); }

int16_t ztBandListHeightBefore(const ZtInstance& instance, const BandChain& chain, const ZtBand* band) {
    return stackHeight(instance, {chain.begin(), positionOf(chain, band)});
}

int16_t ztBandListHeightAfter(const ZtInstance& instance, const BandChain& chain, const ZtBand* band) {
    const auto found = positionOf(chain, band);
    // The test must come first, since found + 1 would step past the end of the chain.
    return found == chain.end() ? int16_t{0} : stackHeight(instance, {found + 1, chain.end()});
}

}  // namespace zentable
