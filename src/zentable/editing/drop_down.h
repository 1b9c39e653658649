// The popup of a drop-down cell, be it a list or a report: where it is, when it shows and what it has selected.
#pragma once

#include "zentable/editing/editor_state.h"

namespace zentable {

// What the arrow button takes from the right of a cell.
int arrowRoom(ZtEditStyle style, int buttonWidth);
// The part of the current cell that is left for the editor.
RECT ztDropArrowRect(ZtInstance& instance, const ZtEditSlot& slot, const RECT& cell);

// For the entries or rows that it has now.
int popupHeight(ZtInstance& instance, const ZtEditSlot& slot);
// Gives the popup its size and its place under the current cell, or above it near the bottom of the screen.
void ztDropDownRect(ZtInstance& instance, const ZtEditSlot& slot, RECT cell, int height);
// Shows or hides it. It shows only while the report has the focus, and if the host agrees.
void ztPlaceDropDown(ZtInstance& instance, const ZtEditSlot& slot, bool show);
// The same at the user's request.
void toggleDropDown(ZtInstance& instance, const ZtEditSlot& slot);

// Both answer whether the current cell has used the key.
bool ztCheckDropKey(ZtInstance& instance, WPARAM key);
bool ztDropDownStep(ZtInstance& instance, bool down);
// Tells the report that the popup's selection is the user's choice.
void notifyChoice(ZtInstance& instance, int editorId, HWND popup, bool isReport);

// Adds the column's code table to its list from an entry on; from entry 0 the list starts afresh.
void ztFillDropDownList(ZtInstance& instance, ColumnObject& column, size_t firstEntry);
// Selects the entry that equals the text, or else brings the first that begins with it into view.
void followTextInList(HWND list, const std::string& text);
// The same for a text that the editor has been given, which also closes the list.
void ztListSelectText(ZtInstance& instance, const ZtEditSlot& slot, const std::string& text);

}  // namespace zentable
