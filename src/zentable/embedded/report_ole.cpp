/*
 * Ends in-place activation and resets or releases the report's OLE objects, both for the report
 * itself and for hosts that know only its window. Both ways of deactivating go through
 * deactivateActive, which finds the object in the shared state that activation filled in.
 * Resetting walks the report's objects and leaves the work on each to ztOleControlReset. The
 * exported functions first look up the report of the window and answer null or 0, or do nothing,
 * when there is none.
 */
#include "zentable/embedded/report_ole.h"

#include <zentable/messages.h>

#include "zentable/embedded/blob_cells.h"
#include "zentable/embedded/ole_state.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/object_walk.h"

namespace zentable {
namespace {

// The two callers read this differently when nothing is active: the internal ztOleDeactivate
// answers true, since nothing refused, but the exported one answers 0, since nothing was ended.
enum class Deactivation { NothingActive, Done, Refused };

constexpr int16_t cannotDeactivate = -4149;

Deactivation deactivateActive(ZtInstance& instance, bool noRetry, intptr_t parameter) {
    ZtOleState* shared = instance.ole.find();
    auto* object = shared ? static_cast<OleObject*>(shared->activeObject) : nullptr;
    if (!object) return Deactivation::NothingActive;
    OLECONTROL* control = controlOf(*object);
    if (!control) return Deactivation::Done;

    const int32_t result = QXROI_ControlDeactivate(control);
    if (QXROI_CODE(result) == cannotDeactivate) {
        if (!noRetry) {
            // The retry is posted, not made here, so the object can finish what it is doing first.
            // The parameter travels along and, for the internal caller, is the window about to
            // close.
            PostMessageA(instance.window, ZTM_OLEDEACTIVATE, reinterpret_cast<WPARAM>(instance.window), parameter);
        }
        return Deactivation::Refused;
    }
    if (result != 0) return Deactivation::Done;

    const HWND frame = ztOleFrameWindow(instance, instance.window);
    SetFocus(frame);
    DrawMenuBar(frame);
    shared->activeObject = nullptr;
    shared->activeControl = nullptr;
    // Otherwise the next update would load the object again and send its rows once more.
    stateOf(instance, *object).reloadPending = false;
    instance.oleActiveInPlace = false;
    return Deactivation::Done;
}

void resetOleObjects(ZtInstance& instance, bool release) {
    if (!instance.hasOleObjects) return;
    forEachObject<OleObject>(instance, [&](OleObject& object) { ztOleControlReset(instance, object, release); });
    // The flag stays set after a mere reset, because the objects have to be found again later;
    // after a release a second call returns at once.
    if (release) instance.hasOleObjects = false;
}

}  // namespace

bool ztOleDeactivate(ZtInstance& instance, bool fromCommand, HWND closing) {
    return deactivateActive(instance, fromCommand, reinterpret_cast<intptr_t>(closing)) != Deactivation::Refused;
}

void ztOleDocWindowActivate(ZtInstance& instance, bool active) {
    const ZtOleState* shared = instance.ole.find();
    const auto* object = shared ? static_cast<const OleObject*>(shared->activeObject) : nullptr;
    if (OLECONTROL* control = object ? controlOf(*object) : nullptr) QXROI_ControlWindowActivate(control, 0, active);
}

void markOleObjectsStale(ZtInstance& instance) { resetOleObjects(instance, false); }

void releaseOleObjects(ZtInstance& instance) {
    resetOleObjects(instance, true);
    // Blob cells do not depend on hasOleObjects, so they are released even in a report without OLE
    // objects.
    ztOleBlobReleaseAll(instance);
}

}  // namespace zentable

using namespace zentable;

::ZtOleState* ZTAPI ztOleGetControlInfo(HWND window) {
    ZtInstance* instance = instanceOf(window);
    // Also null for a report that has not made its shared state yet; asking does not make it.
    return instance ? instance->ole.find() : nullptr;
}

void ZTAPI ztOleReset(HWND window, uint32_t release) {
    if (ZtInstance* instance = instanceOf(window)) {
        guarded(*instance, 0, [&] { return resetOleObjects(*instance, release != 0), 0; });
    }
}

uint32_t ZTAPI ztOleDeactivate(HWND window, uint32_t noRetry, intptr_t parameter) {
    ZtInstance* instance = instanceOf(window);
    if (!instance) return 0;
    return guarded(*instance, 0u,
                   [&] { return deactivateActive(*instance, noRetry != 0, parameter) == Deactivation::Done; });
}
