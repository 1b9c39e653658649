// The names of files, storages and classes, as OLE takes and compares them.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace ole {

// Names reach OLE byte by byte, without a code page: the element names of stored files depend on that.
inline std::wstring widen(std::string_view text) {
    std::wstring wide;
    for (const unsigned char byte : text) wide += byte;
    return wide;
}

inline std::string narrow(std::wstring_view text) { return {text.begin(), text.end()}; }

inline bool sameName(std::string_view a, std::string_view b) {
    return lstrcmpiW(widen(a).c_str(), widen(b).c_str()) == 0;
}

// An empty name is no file's.
inline bool sameFile(const std::string& a, const std::string& b) {
    char fullA[MAX_PATH] = "";
    char fullB[MAX_PATH] = "";
    GetFullPathNameA(a.c_str(), MAX_PATH, fullA, nullptr);
    GetFullPathNameA(b.c_str(), MAX_PATH, fullB, nullptr);
    return !a.empty() && *fullA && sameName(fullA, fullB);
}

}  // namespace ole
