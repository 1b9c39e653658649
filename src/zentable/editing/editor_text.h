// Texts on their way into the current editor and out of it. ztEditLoadText and ztResetEditText are in rows/hooks.h.
#pragma once

#include "zentable/model/edit_style.h"
#include "zentable/rows/hooks.h"

namespace zentable {

// The editor's text as the data value that it stands for; none for null.
Text ztEditGetText(ZtInstance& instance);

// Sets the window's text so that it does not count as typed.
void setEditorText(ZtInstance& instance, const std::string& text);

constexpr bool takesEmptyForNull(ZtEditStyle style) {
    return style.has(EditOption::NilIsNull) || style.has(ListOption::NilIsNull) || style.has(DropDownOption::NilIsNull);
}

}  // namespace zentable
