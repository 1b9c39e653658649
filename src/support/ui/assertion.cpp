// The report of a failed assertion.
#include <zentable/files.h>

#include <cstdio>
#include <cstdlib>

void ZTAPI osAssert(const char* expression, const char* sourceFile, uint32_t line) {
    ReleaseCapture();
    SetCursor(LoadCursor(nullptr, IDC_ARROW));

    char text[1024];
    std::snprintf(text, sizeof text, "%s,\nfile %s, line %u\n\nAbort, Debug Break, Ignore?", expression, sourceFile,
                  line);
    switch (MessageBoxA(nullptr, text, "Assertion Failure", MB_ABORTRETRYIGNORE | MB_ICONSTOP)) {
    case IDABORT: std::abort();
    case IDRETRY: DebugBreak(); break;
    default: break;
    }
}
