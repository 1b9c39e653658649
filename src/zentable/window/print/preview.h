// The print preview, as the painter, the scroll engine and the mouse use it.
#pragma once

#include "zentable/model/band.h"
#include "zentable/window/paint/context.h"
#include "zentable/window/print/print_state.h"
#include "zentable/window/scroll/scrolling.h"

namespace zentable {

// Gives a header, the footer, the detail band or a layer its rectangle and clip regions on the page.
void ztPreviewBandRect(ZtInstance& instance, ZtBand& band);
// In client coordinates; the right and bottom edges belong to them.
RECT previewPaperRect(ZtInstance& instance, bool rightPane);
RECT previewMarginRect(ZtInstance& instance, bool rightPane);
// The paper, the margin frame and the rulers.
void ztPaintPreviewPage(ZtInstance& instance, ZtPaintContext& context);
// The preview's form of ztScroll.
bool ztPreviewScroll(ZtInstance& instance, ZtScrollCode code, int32_t argument);
// Shows the page that the view has reached, or the last one when the layout has fewer now.
void seekPreviewPage(ZtInstance& instance);
// The window's size has changed: fits the page to it again, if the zoom asks for that.
void refitPreview(ZtInstance& instance);

// Null inside the margins. On a margin's marker it sets the mouse's mode.
HCURSOR ztPreviewMarginCursor(ZtInstance& instance, POINT point);
void ztPreviewMarginStart(ZtInstance& instance, POINT point);
void ztPreviewMarginTrack(ZtInstance& instance, POINT point);
void ztPreviewMarginCommit(ZtInstance& instance, POINT point);

void ztPaintLabelOutlines(ZtInstance& instance, int32_t row, ZtPaintContext& context);

}  // namespace zentable
