#include "support/os/path.h"

#include <zentable/multibyte.h>
#include <zentable/paths.h>

#include <cstring>

namespace support {

const char* lastComponent(const char* path) {
    while (const char* separator = fjstrmatch(path, "\\/:")) path = separator + 1;
    return path;
}

std::string_view extensionOf(const char* path) {
    const char* period = std::strrchr(lastComponent(path), '.');
    return period ? period : "";
}

bool endsWithBackslash(const char* path) {
    const char* backslash = fjstrrchr(path, '\\');
    return backslash && !backslash[1];
}

std::string joinPath(const char* directory, std::string_view name) {
    std::string path = directory;
    if (!path.empty() && !endsWithBackslash(directory)) path += '\\';
    return path.append(name);
}

SplitPath splitPath(const char* path) {
    const char* afterDrive = path[0] && path[1] == ':' ? path + 2 : path;
    const char* backslash = fjstrrchr(path, '\\');
    if (!backslash) return {{path, afterDrive}, afterDrive};
    return {{path, backslash == afterDrive ? backslash + 1 : backslash}, backslash + 1};
}

}  // namespace support

using namespace support;

namespace {

// Hosts size their buffers knowing that one byte beyond the terminator is asked for.
int32_t copyOut(std::string_view text, char* destination, int32_t size) {
    if (std::ssize(text) + 1 >= size) return -1;
    std::memmove(destination, text.data(), text.size());
    destination[text.size()] = '\0';
    return static_cast<int32_t>(text.size());
}

}  // namespace

int32_t ZTAPI osPathGetDir(const char* path, char* destination, int32_t size) {
    return copyOut(splitPath(path).directory, destination, size);
}

int32_t ZTAPI osPathGetFile(const char* path, char* destination, int32_t size) {
    return copyOut(splitPath(path).file, destination, size);
}

int32_t ZTAPI osPathJoin(const char* directory, const char* name, char* destination, int32_t size) {
    return copyOut(joinPath(directory, name), destination, size);
}

int32_t ZTAPI osFileIsExe(const char* path) { return extensionOf(path) == ".exe"; }

int32_t ZTAPI osFileIsModule(const char* path) { return osFileIsExe(path) || extensionOf(path) == ".dll"; }
