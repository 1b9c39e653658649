// How far a report can be scrolled, and its scroll bars (ztSetScrollBars, in rows/hooks.h). The positions themselves
// are in the Viewport.
#pragma once

#include "zentable/model/instance.h"

namespace zentable {

struct ScrollState {
    int32_t maxX[2] = {};  // left pane, right pane
    int32_t maxY = 0;
    int32_t paneWidth[2] = {};
    int32_t lineStepY = 0;
    int32_t tallestRow = 0;  // the automatic height that the bars were set up for
    bool hRangeSet = false;
    bool vRangeSet = false;
    bool beingSet = false;
};

constexpr int32_t lineStepX = 10;
// Every bar has this range, whatever the size of the document.
constexpr int thumbRange = 10000;

// How much of a row that is taller than the detail area is scrolled out of view.
inline int32_t& rowScrollY(ZtInstance& instance) { return instance.view.pageStart; }
// The same for the page that the preview shows.
inline int32_t& previewScrollY(ZtInstance& instance) { return instance.view.verticalAdjustment; }
// The one of the three vertical positions that the bar shows.
int32_t& verticalPosition(ZtInstance& instance);

struct ScrollBar {
    HWND window;
    int kind;

    // Whether it shows a page size, which the thumb's scale then has to allow for.
    bool hasPage() const;
    // After a scroll; `extent` is the visible length, or 0 for a bar without a page size.
    void moveThumb(int32_t position, int32_t maximum, int32_t extent) const;
};
ScrollBar horizontalBar(ZtInstance& instance, bool rightPane);
ScrollBar verticalBar(ZtInstance& instance);

// Shows the bar, or hides it for a maximum of 0.
void ztSetScrollRange(const ScrollBar& bar, int maximum, bool redraw);

bool isInRightPane(const ZtInstance& instance, int32_t x);

}  // namespace zentable
