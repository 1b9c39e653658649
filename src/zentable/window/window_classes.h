// The window classes of a report and of its drop-down lists. Each window keeps its instance (see instanceOf).
#pragma once

#include <windows.h>

namespace zentable {

// A failure shows only later, when a window cannot be made.
void ztRegisterClasses(HINSTANCE module);
void unregisterClasses(HINSTANCE module);

}  // namespace zentable
