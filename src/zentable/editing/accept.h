// Committing a text to an item. The form that takes the editor's own text is in rows/hooks.h.
#pragma once

#include "zentable/model/forward.h"
#include "zentable/rows/hooks.h"

namespace zentable {

// Both answer false when the text was refused and the focus has to stay. "null!" stands for null.

// Into the current item, as though it had been typed.
bool ztAcceptText(ZtInstance& instance, const std::string& text);
// In query mode: into a cell of a 0-based criteria row.
bool ztAcceptCriteria(ZtInstance& instance, const std::string& text, int column, int32_t row);

}  // namespace zentable
