/*
 * Draws and activates the OLE objects of the report window. Drawing brings the control up to date
 * for the working row, lets it paint, and then releases it if the object is bound to only some of
 * the rows. Activation uses the position recorded by the last update. Calls that can run host code
 * are followed by throwIfGone, which has to come before the report or the object is touched again.
 */
#include "zentable/embedded/ole_display.h"

#include "ole/pixel_activation.h"
#include "support/gdi/owners.h"
#include "support/os/scope.h"
#include "zentable/expression/expr.h"
#include "zentable/embedded/ole_state.h"
#include "zentable/embedded/report_ole.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/rows/events.h"
#include "zentable/window/cell_rects.h"

namespace zentable {
namespace {

bool isActiveInPlace(const ZtInstance& instance, const OleObject& object) {
    const ZtOleState* shared = instance.ole.find();
    return shared && shared->activeObject == &object;
}

// An object bound to some of the rows is made anew for each paint, unless it is in use in place.
bool isReleasedAfterDrawing(const ZtInstance& instance, const OleObject& object) {
    // The object in use in place is spared, since releasing its control would end the user's
    // editing.
    return object.target && !object.target->elements.empty() && object.range != 0 && !isActiveInPlace(instance, object);
}

RECT toParent(HWND window, RECT box) {
    // The rectangle is passed as two points, its top left and bottom right corners.
    MapWindowPoints(window, GetParent(window), reinterpret_cast<POINT*>(&box), 2);
    return box;
}

}  // namespace

void drawOleControl(ZtInstance& instance, ZtPaintContext& context, OleObject& object, const RECT& area) {
    oleStateOf(instance);
    OleObjectState& state = stateOf(instance, object);
    {
        // The block ends beingPainted before the control may be released below.
        const support::Restore painting{state.beingPainted, true};
        OLECONTROL* control = ztOleControlUpdate(instance, object, instance.evalRow, area);
        throwIfGone(instance);
        uint32_t has = 0;
        // A control that holds no object is not asked to draw.
        if (control && QXROI_ControlHasObject(control, &has) == 0 && has) {
            const OleDrawRequest request{context.dc, area, instance.window, instance.window};
            QXROI_ControlDraw(control, &request);
            throwIfGone(instance);
        }
    }
    if (isReleasedAfterDrawing(instance, object)) ztOleControlReset(instance, object, true);
}

void markOleControlStale(ZtInstance& instance, OleObject& object) { ztOleControlReset(instance, object, false); }

void ztOleControlActivate(ZtInstance& instance, OleObject& object) {
    const support::WaitCursor wait;
    ztNotifyHost(instance, ZT_EVENT_OLE_ACTIVATE);
    throwIfGone(instance);
    const OleObjectState* state = object.state.find();
    OLECONTROL* control = controlOf(object);
    // A control implies that the state and its shown part exist, so this test also covers the use
    // of state->shown below.
    if (!control) return;

    // An object shown as an icon opens in its own window.
    const uint32_t kind = object.displayType == OLE_DISPLAY_ICON ? OLE_VERB_OPEN : OLE_VERB_PRIMARY;
    // A copy, which stays valid if the activation resets the object's state.
    const RECT place = state->shown->position;
    const int32_t result = ole::activateInPixels(
        control, {kind, 0, GetParent(instance.window), toParent(instance.window, place), nullptr});
    throwIfGone(instance);
    // A negative result is a failure and leaves the window as it was; otherwise the whole window
    // is repainted at once.
    if (result >= 0) {
        InvalidateRect(instance.window, nullptr, TRUE);
        UpdateWindow(instance.window);
    }
}

bool ztOleIsOutsideActive(ZtInstance& instance, POINT point) {
    const ZtOleState* shared = instance.ole.find();
    const auto* object = shared ? static_cast<const OleObject*>(shared->activeObject) : nullptr;
    OLECONTROL* control = object ? controlOf(*object) : nullptr;
    // With nothing active in place the answer is false, so no click counts as outside.
    if (!control || !instance.oleActiveInPlace) return false;
    const HWND document = shared->mdi ? GetParent(instance.window) : ztOleFrameWindow(instance, instance.window);
    // The control tests the point in the coordinates of the parent window, not in those of the
    // report.
    MapWindowPoints(instance.window, document, &point, 1);
    return QXROI_ControlHitTest(control, point.x, point.y) == 0;
}

bool leaveActiveOleObject(ZtInstance& instance) { return ztOleDeactivate(instance, false, nullptr); }

}  // namespace zentable
