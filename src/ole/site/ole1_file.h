// Objects stored by OLE 1, turned into compound files.
#pragma once

#include <zentable/ole.h>

#include <optional>
#include <string>

namespace ole {

// The file keeps its name. After a failure it is untouched.
int32_t QXROI_ConvertOle1File(const std::wstring& path);

// Converts by way of a temporary file; no answer when there is none to be had.
std::optional<int32_t> convertOle1Block(const OleDataBlock& block, HGLOBAL& compoundFile);

}  // namespace ole
