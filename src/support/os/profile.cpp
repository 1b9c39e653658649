// Reading and writing the product's profile and the shared one.
#include <zentable/profile.h>

#include "support/os/init_path.h"

using namespace support;

namespace {

// The shared profile is named by an entry of the product's own profile, which is read anew at each
// call. Empty when there is no such entry, and the OS_Network functions take that as "no shared
// profile".
std::string sharedProfilePath() {
    char path[MAX_PATH] = "";
    OS_UtilGetProfStr("qx", "sharedIni", "", path, sizeof path);
    return path;
}

}  // namespace

char* ZTAPI OS_UtilGetInitPath(char* out, int32_t size, const char* fileName) {
    if (size <= 0) return out;
    std::string path = initPath();
    if (fileName) {
        constexpr int32_t spare = 3;
        path += fileName;
        // A folder and name that do not fit with three characters to spare give way to the bare
        // name. With a size of 20, a path of 16 characters is kept (16 + 3 is not above 19), while
        // one of 17 is dropped.
        if (std::ssize(path) + spare > size - 1) path = fileName;
    }
    return lstrcpynA(out, path.c_str(), size);
}

int32_t ZTAPI OS_UtilGetProfInt(const char* section, const char* key, int32_t fallback) {
    return static_cast<int32_t>(GetPrivateProfileIntA(section, key, fallback, profilePath().c_str()));
}

int32_t ZTAPI OS_UtilGetProfStr(const char* section, const char* key, const char* fallback, char* out, int32_t size) {
    // The API takes the size unsigned, so a negative one would pass for a huge buffer.
    if (size <= 0) return 0;
    return static_cast<int32_t>(GetPrivateProfileStringA(section, key, fallback, out, size, profilePath().c_str()));
}

BOOL ZTAPI OS_UtilPutProfStr(const char* section, const char* key, const char* value) {
    return WritePrivateProfileStringA(section, key, value, profilePathForWriting().c_str());
}

// The length of the path serves as the truth value; the file itself is not touched.
int32_t ZTAPI OS_NetworkSharedProfileAccessible() { return static_cast<int32_t>(sharedProfilePath().size()); }

int32_t ZTAPI OS_NetworkGetProfInt(const char* section, const char* key, int32_t fallback) {
    const std::string path = sharedProfilePath();
    return path.empty() ? fallback : static_cast<int32_t>(GetPrivateProfileIntA(section, key, fallback, path.c_str()));
}

int32_t ZTAPI OS_NetworkGetProfStr(const char* section, const char* key, const char* fallback, char* out,
                                   int32_t size) {
    if (size <= 0) return 0;
    const std::string path = sharedProfilePath();
    // The length is taken from the copy, so it counts what fitted: "abcdef" with a size of 4
    // stores "abc" and returns 3.
    if (path.empty()) return lstrlenA(lstrcpynA(out, fallback ? fallback : "", size));
    return static_cast<int32_t>(GetPrivateProfileStringA(section, key, fallback, out, size, path.c_str()));
}

BOOL ZTAPI OS_NetworkPutProfStr(const char* section, const char* key, const char* value) {
    const std::string path = sharedProfilePath();
    return !path.empty() && WritePrivateProfileStringA(section, key, value, path.c_str());
}
