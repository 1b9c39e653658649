// Stands in for the host's system library. Its profile handle is the path of a profile file.
#include <windows.h>

extern "C" __declspec(dllexport) int __stdcall QX_UtilGetProfStr(const char* profile, const char* section,
                                                                 const char* key, const char* fallback, char* out,
                                                                 int size) {
    return static_cast<int>(GetPrivateProfileStringA(section, key, fallback, out, size, profile));
}
