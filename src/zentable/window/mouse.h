// What the mouse is over and what it is dragging.
#pragma once

#include <windows.h>

#include <optional>

#include "zentable/model/forward.h"
#include "zentable/model/held.h"

namespace zentable {

struct ZtTrackRecord;
struct CellSelection;

// What a press of the button would begin to drag.
enum class ZtTrackMode {
    None,
    Top,
    TopLeft,
    TopRight,
    Left,
    Right,
    Bottom,
    BottomLeft,
    BottomRight,
    Move,
    RowHeight,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
};

// The report's last press of the left button, which a press in the editor that it placed may make a double click.
struct ReportPress {
    LONG time = 0;   // the message's
    POINT screen{};  // where it was, in screen coordinates
};

struct MouseState {
    ZtTrackMode mode = ZtTrackMode::None;
    ZtObject* object = nullptr;  // under the mouse; whoever destroys it clears this
    int32_t row = -1;
    bool splitDragging = false;
    bool marginDragging = false;
    bool autoScrolling = false;
    int32_t splitDragX = -1;  // where the split bar's outline is; -1: not drawn
    std::optional<ReportPress> lastPress;
    bool editorEndedDoubleClick = false;  // the editor's last press was the second of a double click
    Held<ZtTrackRecord> drag;
    Held<CellSelection> selection;  // none while no cell is selected
};

// Sets the cursor, and outside a drag the mode, object and row.
void ztSetCursorForPoint(ZtInstance& instance, POINT point);

// The library's own cursors; nobody destroys them.
HCURSOR columnDragCursor();
HCURSOR rowDragCursor();
HCURSOR splitBarCursor();
HCURSOR classCursor(const ZtInstance& instance);

}  // namespace zentable
