/*
 * Decides what has to be painted and which device answers font questions, and keeps the clip
 * region. setUpdateRegion stores the box of a rectangular region, so that needs can compare plain
 * integers. While a metafile is drawn, every area counts as needed and nothing is clipped.
 */
#include "zentable/window/paint/context.h"

#include <algorithm>

#include "zentable/model/instance.h"

namespace zentable {

HDC ZtPaintContext::measuringDc(const ZtInstance& instance) const {
    return instance.drawingMetafile && refDC ? refDC : dc;
}

bool ZtPaintContext::needs(const ZtInstance& instance, const RECT& area) const {
    if (instance.drawingMetafile || !updateRegion) return true;
    if (updateRegion != boxRegion) return RectInRegion(updateRegion, &area);
    // As GDI tests it: the rectangle is ordered first, and touching edges do not meet.
    const auto [left, right] = std::minmax(area.left, area.right);
    const auto [top, bottom] = std::minmax(area.top, area.bottom);
    return updateBox.right > left && updateBox.left < right && updateBox.bottom > top && updateBox.top < bottom;
}

void ZtPaintContext::setUpdateRegion(HRGN region) {
    updateRegion = region;
    // An empty or complex region leaves boxRegion null, and needs then asks RectInRegion instead.
    boxRegion = region && GetRgnBox(region, &updateBox) == SIMPLEREGION ? region : nullptr;
}

void ZtPaintContext::clipTo(const ZtInstance& instance, HRGN region) {
    clipRegion = region;
    if (!instance.drawingMetafile) SelectClipRgn(dc, region);
}

ScratchContext::ScratchContext(const ZtInstance& instance) : window{instance.window} {}

ZtPaintContext& ScratchContext::get() {
    if (!context) context.emplace(dc.emplace(window));
    return *context;
}

}  // namespace zentable
