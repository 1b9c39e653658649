// The one painter of a report: for its window, the preview, a printer and a metafile.
#pragma once

#include "zentable/model/objects.h"
#include "zentable/window/paint/context.h"

namespace zentable {

// Paints the window's update region, into the given device or else between BeginPaint and EndPaint.
void ztPaintWindow(ZtInstance& instance, HDC dc);
void ztEraseBackground(const ZtInstance& instance, HDC dc, const RECT& area);

// Paints the rows from the table's first to its last visible row with all bands, moved by the viewport's origins.
// Outside the preview and nested children it makes the bands' clip regions itself. While printing it dispatches
// messages, so it may throw ReportGone, and it cancels the print when the rows are changed under it.
void ztPaintPage(ZtInstance& instance, ZtPaintContext& context);
// A band that is not repeated, for ZtInstance::evalRow.
void ztPaintObjects(ZtInstance& instance, ZtPaintContext& context, ZtBand& band);
// A detail, group or summary band whose top is the context's `rowTop`.
void ztPaintRowObjects(ZtInstance& instance, ZtPaintContext& context, int32_t row, ZtBand& band);
// The detail rows with their group bands, and the summary.
void ztPaintBands(ZtInstance& instance, ZtPaintContext& context);
// The frame or picture that marks the current row, on the screen.
void ztPaintRowIndicator(ZtInstance& instance, ZtPaintContext& context);
// Fills the context's clip region with the band's colour, or the highlight's; on the screen only.
void ztFillBandBackground(ZtInstance& instance, ZtPaintContext& context, const ZtBand& band, bool highlight);
// The clip region of a band that is not repeated, for the context's pane.
HRGN paneRegion(const ZtPaintContext& context, const ZtBand& band);
// Whether any of such a band has to be painted.
bool needsBand(const ZtInstance& instance, const ZtPaintContext& context, const ZtBand& band);

bool isPaintCancelled(ZtInstance& instance);
// Empties the message queue during a print; true when the print is to stop.
bool ztPaintYield(ZtInstance& instance);

}  // namespace zentable
