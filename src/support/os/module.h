// The library's own module, and the texts of its string table.
#pragma once

#include <windows.h>

#include <string>

namespace support {

HINSTANCE moduleHandle();
void setModuleHandle(HINSTANCE module);

// Empty when the table has no such string.
std::string loadString(UINT id);

}  // namespace support
