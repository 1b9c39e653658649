// Finding pages in the page table, and counting the pages across.
#pragma once

#include "zentable/window/paint/layout.h"

namespace zentable {

// The first record of the printed page, with all its newspaper columns, that holds the row; null without pages.
const ZtPageRecord* ztPageOfRow(ZtInstance& instance, int32_t row);
// Makes the record of the print or preview position the current one, and its rows the visible ones.
const ZtPageRecord* ztSeekPage(ZtInstance& instance);
// A length on the output device as the preview shows it.
int32_t toPreviewPixels(const ZtInstance& instance, int64_t length);

struct PagesAcross {
    int32_t reportWidth;
    int32_t printableWidth;
    int32_t count;
};
// In the preview.
PagesAcross ztHScrollPages(ZtInstance& instance);
int32_t countPagesAcross(const ZtInstance& instance, int32_t width, int32_t printableWidth);

// The report whose pages this one is drawn on: itself, unless it is a nested child.
ZtInstance& outermostReport(ZtInstance& instance);

}  // namespace zentable
