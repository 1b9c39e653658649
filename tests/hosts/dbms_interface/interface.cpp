// A DBMS interface library that hands every operation to the test program which caused it to be loaded.
#include <zentable/dbi.h>

extern "C" __declspec(dllexport) int32_t ZTAPI QX_FAK_Rout(DbiTransaction* transaction) {
    const FARPROC routine = GetProcAddress(GetModuleHandleA(nullptr), "fakeDbmsRoutine");
    return reinterpret_cast<int32_t (*)(DbiTransaction*)>(reinterpret_cast<void*>(routine))(transaction);
}
