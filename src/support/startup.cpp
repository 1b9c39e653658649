/*
 * Registers a window class when the library is loaded and removes it when it is unloaded.
 */
#include "support/startup.h"

#include <zentable/locale.h>

#include "support/os/module.h"

namespace support {
namespace {

constexpr char supportClass[] = "RAZAZUDERARORO050";

}  // namespace

void shrAttach(HINSTANCE module) {
    setModuleHandle(module);
    const WNDCLASSA windowClass{.style = CS_GLOBALCLASS,
                                .lpfnWndProc = DefWindowProcA,
                                .hInstance = module,
                                .hCursor = LoadCursorA(nullptr, IDC_ARROW),
                                .hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                                .lpszClassName = supportClass};
    RegisterClassA(&windowClass);
    qxshr_intl();
}

// Windows keeps a DLL's window classes when the DLL is unloaded, so the class is removed here,
// under the handle that shrAttach() stored.
void shrDetach() { UnregisterClassA(supportClass, moduleHandle()); }

}  // namespace support
