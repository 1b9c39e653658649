#include "support/os/init_path.h"

#include <zentable/files.h>

#include <cstring>
#include <optional>
#include <string_view>

#include "resources/services_ids.h"
#include "support/os/module.h"
#include "support/os/path.h"
#include "support/os/owners.h"
#include "support/text/ascii.h"

namespace support {
namespace {

constexpr const char* productProgram = "qx050.exe";
constexpr std::string_view productPrefix = "qx";
constexpr const char* profileName = "qx.ini";
constexpr const char* pathKey = "InitPath";
constexpr const char* releasePathKey = "InitPath050";

// The string table holds the prefix, a blank and the name.
std::string productName() {
    const std::string row = loadString(IDS_PRODUCT_NAME);
    const size_t blank = row.find(' ');
    const bool matches = blank != row.npos && equalsNoCase(std::string_view{row}.substr(0, blank), productPrefix);
    return matches ? row.substr(blank + 1) : std::string{productPrefix};
}

std::string registryKey() { return "Software\\Velquist\\" + productName() + "\\5.0"; }

// The product's directory when it is loaded, else that of whatever program this is. Ends with its separator.
std::string moduleDirectory() {
    char path[MAX_PATH + 1] = "";
    GetModuleFileNameA(GetModuleHandleA(productProgram), path, MAX_PATH);
    return std::string(path, lastComponent(path) - path);
}

std::optional<std::string> pathFromRegistry() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, registryKey().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    const RegistryKey owner{key};
    DWORD size = 0;
    if (RegQueryValueExA(key, pathKey, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    std::string value(size, '\0');
    if (RegQueryValueExA(key, pathKey, nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value.c_str();
}

std::string pathFromWinIni() {
    const std::string section = productName();
    char path[MAX_PATH];
    if (!GetProfileStringA(section.c_str(), releasePathKey, "", path, sizeof path)) {
        GetProfileStringA(section.c_str(), pathKey, moduleDirectory().c_str(), path, sizeof path);
    }
    return path;
}

// An empty path removes the stored one.
bool storeInitPath(const char* path) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, registryKey().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return WriteProfileStringA(productName().c_str(), releasePathKey, *path ? path : nullptr);
    }
    const RegistryKey owner{key};
    const auto size = static_cast<DWORD>(std::strlen(path) + 1);
    const LSTATUS status = *path ? RegSetValueExA(key, pathKey, 0, REG_SZ, reinterpret_cast<const BYTE*>(path), size)
                                 : RegDeleteValueA(key, pathKey);
    if (status != ERROR_SUCCESS) return false;
    RegFlushKey(key);
    return true;
}

std::string profileIn(const std::string& directory) {
    std::string path = directory + profileName;
    return path.size() < MAX_PATH ? path : profileName;
}

}  // namespace

std::string initPath() {
    const std::optional<std::string> stored = pathFromRegistry();
    std::string path = stored ? *stored : pathFromWinIni();
    if (path.size() >= MAX_PATH) path.resize(MAX_PATH - 1);
    if (path.empty() || path.back() == ':' || endsWithBackslash(path.c_str())) return path;
    if (path.size() == MAX_PATH - 1) path.pop_back();
    return path + '\\';
}

std::string profilePath() { return profileIn(initPath()); }

std::string profilePathForWriting() {
    std::string path = profilePath();
    if (osFileExists(path.c_str())) return path;
    storeInitPath("");
    return profileIn(moduleDirectory());
}

bool OS_UtilSetInitPath(char* path) {
    qxstg_str_trim_char(path, ' ');
    path += std::strspn(path, " ");
    const std::string profile = joinPath(path, profileName);
    if (*path && profile.size() < MAX_PATH && !osFileExists(profile.c_str())) return false;
    return storeInitPath(path);
}

}  // namespace support
