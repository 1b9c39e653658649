// The vertical layout of the rows (ztLayout, in rows/hooks.h) and the table of pages that it leaves for a printer, the
// preview or a metafile. The current record of that table is ZtInstance::pageNumber.
#pragma once

#include <vector>

#include "zentable/model/band.h"
#include "zentable/rows/hooks.h"

namespace zentable {

// Rows that begin on one page. A record spans several pages when a row is taller than one.
struct ZtPageRecord {
    int32_t firstRow = 0;
    int32_t lastRow = 0;
    int32_t pages = 0;
    int32_t top = 0;  // in the pixels of the output device
    int32_t index = 0;
    int32_t pageBase = 0;     // pages before it since the count was last reset
    int32_t pagesBefore = 0;  // and since the report began
    bool resetCount = false;
    bool broken = false;  // opened because its first row did not fit on the page before
};

struct PageTable {
    std::vector<ZtPageRecord> records;
    int32_t lastPageIndex = 0;
};

// Rows between two restarts of the page count.
struct RowSection {
    int32_t first = 0;
    int32_t last = -1;
    uint32_t generation = 0;
};

struct LayoutState {
    RowSection lastSection;  // the one that PageCount() was last asked about
    PageTable pages;
    int32_t totalHeight = 0;
    int32_t autoDetailHeight = 0;             // of the row last measured
    int32_t pageHeight = 0;                   // that the rows were last broken into pages of
    std::optional<int32_t> spaceBelowDetail;  // between its lowest object and its bottom
    uint64_t geometryPasses = 0;
    uint32_t changes = 0;  // advanced by every layout of the rows and every forgetting of one
    bool inGeometryPass = false;
    bool running = false;
};

// Where a nested child's rows begin among its parent's pages. All zero for a report of its own.
struct PageOrigin {
    int32_t y = 0;
    int32_t pageY = 0;       // how much of the first page is taken
    int32_t pageHeight = 0;  // 0: the report's own
    int32_t reserved = 0;    // must stay free at the bottom of every page
    int32_t top = 0;         // and at the top of every page after the first
};

// The detail band sizes itself, or the host or the user has set heights.
bool hasOwnRowHeights(const ZtInstance& instance);
// The laid-out height of a row that exists.
int32_t rowHeight(const ZtInstance& instance, int32_t row);
int32_t bandHeight(const ZtInstance& instance, const ZtBand& band);
// 0 for a summary without objects.
int32_t summaryHeight(const ZtInstance& instance);
// The header or trailer bands of the groups from a level inwards; 0 for ZtGroupBreak::noLevel.
int32_t ztGroupBandsHeight(const ZtInstance& instance, int level, bool headers);

}  // namespace zentable
