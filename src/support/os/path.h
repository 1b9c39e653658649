// The parts of a file name. A trail byte of a double-byte character is never taken for a separator.
#pragma once

#include <string>
#include <string_view>

namespace support {

// Where the text behind the last backslash, slash or colon starts.
const char* lastComponent(const char* path);
// From the last period of the last component on; empty when that has no period.
std::string_view extensionOf(const char* path);
bool endsWithBackslash(const char* path);
std::string joinPath(const char* directory, std::string_view name);

struct SplitPath {
    std::string_view directory;  // keeps its backslash only when it is a root
    std::string_view file;
};

SplitPath splitPath(const char* path);

}  // namespace support
