// The editor windows that lie over the current cell, as the report window sees them.
#pragma once

#include "zentable/model/objects.h"
#include "zentable/window/hit_test.h"
#include "zentable/window/paint/context.h"

namespace zentable {

// Each is null when there is none.
HWND editorWindow(const ZtInstance& instance);
HWND currentListWindow(const ZtInstance& instance);  // the list or child report of the current column's slot
HWND querySortList(const ZtInstance& instance);
HBRUSH currentEditorBrush(const ZtInstance& instance);
// The whole text of a drop-down list's selected entry; none without a selection.
Text selectedListText(HWND list);
// The editor's text is being set by the library and not by the user.
bool isEditorLoading(const ZtInstance& instance);

// Places and shows the editor over the current cell.
void ztEditPlace(ZtInstance& instance, ZtPaintContext& context);
// Unless it is hidden already: marks it as hidden, hides it with its list and forgets where it was.
void putEditorAway(ZtInstance& instance);
// Has the next ztEditPlace move the editor even when the cell seems to be where it was.
void forgetEditorRectangle(ZtInstance& instance);
// The table's current cell has just been set, perhaps to none: closes the old cell's list, and gives the new cell its
// editor with the item's text and, when it is visible and the report has the focus, the focus.
void moveEditorToCurrentCell(ZtInstance& instance);
// Colours the buttons of an edit mask that has them.
void setEditorSpinColor(ZtInstance& instance, COLORREF color);

}  // namespace zentable
