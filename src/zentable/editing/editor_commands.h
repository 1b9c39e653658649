// What the report window's life cycle, its commands and Modify ask of the editors.
#pragma once

#include <windows.h>

#include "zentable/model/forward.h"

namespace zentable {

// Gives a column object its editor slot: a new one, or one that it shares. A column that has a fitting slot keeps it,
// unless `recreate` is set; a text being typed and the rows of a drop-down report then pass to the new editor.
void ztEditCreate(ZtInstance& instance, ColumnObject& column, bool recreate = false);
// The column object is about to be destroyed.
void releaseEditor(ZtInstance& instance, ColumnObject& column);
// The report window is being destroyed.
void destroyEditors(ZtInstance& instance);

// The window in which the current column is typed; null when it has none.
HWND ztGetEditControl(ZtInstance& instance);
// Each is null for a column of another edit style.
HWND dropDownReportWindow(ZtInstance& instance, ColumnObject& column);
HWND editMaskWindow(ZtInstance& instance, ColumnObject& column);

// Limits the text of the current editor, if that takes typing; 0 is no limit.
void ztEditSetLimit(ZtInstance& instance, int limit);
// Gives the column's control its changed mask, keeping its value. False for a mask that the column's type refuses.
bool applyEditMask(ZtInstance& instance, ColumnObject& column);
// The VALUES text and code table, or a mask's spin options, have changed: brings the list or the control up to date.
void refreshEditorChoices(ZtInstance& instance, ColumnObject& column);

}  // namespace zentable
