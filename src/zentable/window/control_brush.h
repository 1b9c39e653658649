// The brush in the scroll-bar colour that all report windows share.
#pragma once

#include <windows.h>

namespace zentable {

// Made on first use.
HBRUSH controlBrush();

// When the system's colours change, and when the library is unloaded.
void dropControlBrush();

}  // namespace zentable
