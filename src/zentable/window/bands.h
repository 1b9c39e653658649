// Where the bands lie in the client area, and which rows the detail area shows.
// ztPlaceBands and ztCalcVisibleRows are declared in rows/hooks.h.
#pragma once

#include "support/gdi/owners.h"
#include "zentable/model/forward.h"

namespace zentable {

// A band's clip regions, for the left and the right pane; the right one is null without a split.
struct BandRegions {
    support::Region pane[2];
};

// Makes the regions of the header, footer and detail bands and of the two layers anew.
void ztMakeBandRegions(ZtInstance& instance);
void ztFreeBandRegions(ZtInstance& instance);

// The 0-based row that starts at a document y, else the first that starts below it, else the row count.
int32_t ztRowAtPosition(const ZtInstance& instance, int32_t y);

}  // namespace zentable
