// Starts and ends the library's components, in their order.
#pragma once

#include <windows.h>

namespace dll {

void ztDllAttach(HINSTANCE module);
void ztDllDetach();

}  // namespace dll
