// Global memory as OLE passes it around.
#pragma once

#include <windows.h>

#include <cstring>

#include "support/os/owners.h"

namespace ole {

// A new moveable block that holds the bytes, or null.
inline HGLOBAL globalCopy(const void* bytes, size_t size) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size);
    if (const support::Locked locked{block}) std::memcpy(locked.get(), bytes, size);
    return block;
}

inline STGMEDIUM globalMedium(HGLOBAL block) {
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = block;
    return medium;
}

}  // namespace ole
