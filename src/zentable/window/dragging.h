// Moving and resizing the object under the mouse, and resizing a row. The mouse's mode says which edge is dragged.
#pragma once

#include <windows.h>

#include "zentable/window/tracking_marks.h"

namespace zentable {

// The drag of an object, a row's edge or a margin. Client pixels.
struct ZtTrackRecord {
    POINT start{};
    int32_t row = -1;
    RECT box{};     // the object at the start
    RECT shifts{};  // how far each of its edges has moved
    std::optional<RECT> outline;
    TrackingLine line;
};

// `row` is 0-based, or negative outside the detail rows.
void ztObjectTrackStart(ZtInstance& instance, POINT point, int32_t row);
void ztObjectTrackMove(ZtInstance& instance, POINT point);
void ztObjectTrackEnd(ZtInstance& instance, POINT point);

void ztRowResizeStart(ZtInstance& instance, POINT point, int32_t row);
void ztRowResizeMove(ZtInstance& instance, POINT point);
void ztRowResizeEnd(ZtInstance& instance, POINT point);

}  // namespace zentable
