// Stands in for the host's system library. Its profile handle is the path of a profile file.
#include <windows.h>

extern "C" __declspec(dllexport) int __stdcall QX_UtilGetProfStr(const char* profile, const char* section,
                                                                 const char* key, const char* fallback, char* out,
                                                                 int size) {
    return static_cast<int>(GetPrivateProfileStringA(section, key, fallback, out, size, profile));
}

namespace {
int lastHelpContext = 0;
}

// Help shows nothing here; the last context asked for is kept for the tests.
extern "C" __declspec(dllexport) int __stdcall QX_HelpForDialogEx(void*, int context) {
    lastHelpContext = context;
    return 1;
}

extern "C" __declspec(dllexport) int __stdcall QX_TestLastHelpContext() { return lastHelpContext; }
