#include "zentable/window/paint/context.h"

#include "zentable/model/instance.h"

namespace zentable {

HDC ZtPaintContext::measuringDc(const ZtInstance& instance) const {
    return instance.drawingMetafile && refDC ? refDC : dc;
}

bool ZtPaintContext::needs(const ZtInstance& instance, const RECT& area) const {
    return instance.drawingMetafile || !updateRegion || RectInRegion(updateRegion, &area);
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
