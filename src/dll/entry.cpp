#include "dll/entry.h"

#include "editmask/control.h"
#include "support/os/module.h"
#include "support/startup.h"
#include "zentable/window/control_brush.h"
#include "zentable/window/window_classes.h"

namespace dll {

// A component that fails to start does not stop the library from loading; its calls fail later.
void ztDllAttach(HINSTANCE module) {
    zentable::ztRegisterClasses(module);

    support::shrAttach(module);

    editmask::emRegisterClasses();
}

void ztDllDetach() {
    zentable::unregisterClasses(support::moduleHandle());
    zentable::dropControlBrush();

    support::shrDetach();

    editmask::emUnregisterClasses(0);
}

}  // namespace dll
