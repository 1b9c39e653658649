// The masked edit control as the editor of a column.
#pragma once

#include <zentable/edit_mask.h>

#include <functional>

#include "zentable/model/forward.h"

namespace zentable {

// Hands `create` the creation parameters for the column, and answers its window.
HWND createMaskEditor(ZtInstance& instance, const ColumnObject& column,
                      const std::function<HWND(EmCreateParams&)>& create);
void refreshSpinOptions(ZtInstance& instance, ColumnObject& column);

// The text is the edit text of a value of the column's type.
void loadMaskEditor(ZtInstance& instance, ColumnObject& column, const std::string& text);
// None for null. A change that the control has not reported sets the editor's changed mark.
Text readMaskEditor(ZtInstance& instance, ColumnObject& column);

}  // namespace zentable
