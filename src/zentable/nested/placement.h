// What the layout, the painter and the hit test of a report ask about the reports nested in it. Rows are the
// parent's, 0-based; lengths are the parent's pixels.
#pragma once

#include "zentable/model/objects.h"
#include "zentable/window/paint/context.h"
#include "zentable/window/paint/layout.h"

namespace zentable {

// Gives an occurrence, with its rows, to every row that shows one outside an auto-sized detail band, once the
// report has been laid out.
void ztNestedPrepareRows(ZtInstance& parent);

// Each of these two measures the row's occurrence first when it is missing or stale.
int32_t nestedReportHeight(ZtInstance& parent, ReportObject& object, HDC dc, int32_t row, bool keepChildHeight);
int32_t nestedReportY(ZtInstance& parent, ReportObject& object, HDC dc, int32_t row);
// Whether the object's child report, once made, lays its columns out side by side.
bool hasGridChild(ZtInstance& parent, const ReportObject& object);
// The width of the child of ZtInstance::evalRow: its own width, a grid's laid out anew, with the room that the
// object's border takes. Every composite report around it is widened to its right edge. `width` is the answer when
// the row has no child to bind.
int32_t ztNestedAutoWidth(ZtInstance& parent, ReportObject& object, int32_t width);
// As it was last laid out; none when the row has no child, or one that is retrieving.
std::optional<SIZE> nestedOccurrenceSize(ZtInstance& parent, ReportObject& object, int32_t row);
// Sets the report's width from its occurrences.
void ztNestedReportWidth(ZtInstance& parent, ZtPaintContext& context);
// Draws the occurrence of ZtInstance::evalRow, and its border.
void ztPaintNested(ZtInstance& parent, ZtPaintContext& context, ReportObject& object);

// Where the bound occurrence begins on its parent's pages.
PageOrigin nestedPageOrigin(ZtInstance& child);
// The client rectangle of the occurrence that is being painted.
RECT nestedPaintArea(ZtInstance& child);

}  // namespace zentable
