// The faces of a font list, and their sizes.
#pragma once

#include <zentable/dialog_services.h>

#include <set>

namespace support {

// Without regard to case; null when the list has no such face.
ShFontFace* findFace(const ShFontList& fonts, const char* name);
std::set<int> pointSizesOf(const ShFontFace& face);

}  // namespace support
