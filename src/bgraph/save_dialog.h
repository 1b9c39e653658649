// The dialog that asks where to save a graph's data.
#pragma once

#include <windows.h>

#include <string>

namespace bgraph {

struct BgrSaveAsRecord {
    std::string fileName;
    bool headings = false;
};

// False, with the record unchanged, unless the user chooses a file.
bool bgrSaveAsDialog(HWND owner, BgrSaveAsRecord& record);

}  // namespace bgraph
