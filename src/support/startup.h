// What the support library does when the process loads and unloads it.
#pragma once

#include <windows.h>

namespace support {

void shrAttach(HINSTANCE module);
void shrDetach();

}  // namespace support
