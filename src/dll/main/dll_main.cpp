// The loader's way in. Only the DLL links this file; a test that links the library's objects starts it by itself.
#include "dll/entry.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) dll::ztDllAttach(module);
    if (reason == DLL_PROCESS_DETACH) dll::ztDllDetach();
    return TRUE;
}
