// The editor windows of a report, and which of them lies over the current cell.
#pragma once

#include <deque>
#include <map>
#include <tuple>
#include <unordered_set>

#include "editmask/format.h"
#include "support/gdi/owners.h"
#include "zentable/model/instance.h"
#include "zentable/model/objects.h"

namespace zentable {

// What painting an edit-mask column needs, kept from cell to cell.
struct PaintedMask {
    std::string source;
    unsigned localeGeneration = 0;
    editmask::Mask mask;
    editmask::EmCodeTable codes;
};

// One editor with its list. Plain edits of one look share a slot; check boxes and radio buttons have no window.
struct ZtEditSlot {
    DWORD windowStyle = 0;
    ZtEditStyle style{0};
    COLORREF color = 0;
    support::Brush brush;

    HWND editor = nullptr;
    HWND list = nullptr;  // a list window or a drop-down report
    WNDPROC editorProcedure = nullptr;
    std::unordered_set<const ColumnObject*> users;  // only compared; none: the slot is free

    // The windows' own copy: the painter's fonts may be freed at any time.
    support::Font font;
    LOGFONTA logFont{};
    int fontHeight = 0;

    std::optional<PaintedMask> painted;
};

struct EditorState {
    std::deque<ZtEditSlot> slots;  // never shrinks, so a slot outlasts whatever a host does in an event
    ZtEditSlot criteriaEdit;       // these two stand in for the columns' slots in query mode
    ZtEditSlot sortChoice;

    ZtEditSlot* current = nullptr;
    std::optional<RECT> placedAt;  // the cell that the current editor was last put over
    bool textLoaded = false;       // since the editor was last put over a cell
    bool loading = false;
    bool listOpened = false;  // by a key or a click
    // The Enter being pressed went to the report, so its character is spent whatever the host answers then.
    bool enterSentOn = false;
    bool placementSuspended = false;
    bool redrawOff = false;

    // The text being validated or announced to the host, which may be a null.
    std::optional<Text> pending;

    // Check-box and radio bitmaps by glyph, background and 3-D look.
    std::map<std::tuple<uint32_t, COLORREF, bool>, support::Bitmap> glyphs;
};

// Null for a column without one.
ZtEditSlot* slotOf(const ZtInstance& instance, const ColumnObject& column);
// Of the editor with that control identifier, or null.
ZtEditSlot* slotWithId(const ZtInstance& instance, int id);
// The slot that the current cell is edited with: its column's, or in query mode a stand-in. Null without a cell.
ZtEditSlot* slotOfCurrentCell(ZtInstance& instance);
// Makes that slot the current one, hiding the editor before it, and answers it.
ZtEditSlot* switchToCurrentSlot(ZtInstance& instance);

// SendMessage to a window that may be null, and may reach the host.
LRESULT sendToEditor(ZtInstance& instance, HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace zentable
