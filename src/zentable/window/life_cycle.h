// How a report window gets its report, and ends it.
#pragma once

#include <windows.h>

#include "zentable/model/forward.h"

namespace zentable {

// Takes the creation parameter, or loads the library entry that the window name gives. Without either the window
// stays an ordinary one.
void ztOnCreate(HWND window, const CREATESTRUCTA& creation);

void ztOnDestroy(ZtInstance& instance);

}  // namespace zentable
