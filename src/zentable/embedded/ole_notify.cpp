// What the report answers the controls of its OLE objects. This runs inside calls that servers make, so it always
// returns: a host that destroys the report in one of its events is noticed once the outermost call into OLE is back.
#include "zentable/embedded/ole_state.h"
#include "zentable/embedded/report_ole.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/rows/events.h"

namespace zentable {
namespace {

// The room that an in-place object that fills the report leaves around it in its window.
constexpr RECT fullSizeInset{76, 38, 55, 28};

// One notification on its way to its answer. What data points to depends on the code: answer fills
// four slots in the order left, top, right, bottom, most single answers overwrite slot 0, and
// setFrameBorder and OLE_ASK_MENU_ITEMS read what the caller put there.
struct Notice {
    ZtInstance& instance;
    OleObject& object;
    OleObjectState& state;
    ZtOleState& shared;
    intptr_t* data;

    HWND window() const { return instance.window; }
    HWND frame() const { return ztOleFrameWindow(instance, instance.window); }
    // The window in whose client pixels rectangle and clipping both answer. The two must agree on
    // it, or the object would be clipped against the wrong origin.
    HWND target() const { return shared.mdi ? GetParent(window()) : frame(); }
    OLECONTROL* control() const { return state.shown ? state.shown->control : nullptr; }

    bool isSizedInPlace() const {
        // Starts at 0, so a query that leaves it untouched counts as an ordinary object and not as
        // a control.
        uint32_t isControl = 0;
        QXROI_ControlIsOleControl(control(), &isControl);
        return object.sizeToDisplay && instance.oleActiveInPlace && !isControl;
    }

    void answer(const RECT& box) const {
        data[0] = box.left;
        data[1] = box.top;
        data[2] = box.right;
        data[3] = box.bottom;
    }
    RECT clientOf(HWND of) const {
        RECT box{};
        GetClientRect(of, &box);
        return box;
    }

    void repaint() const {
        // A notice that arrives while the object is being painted must not invalidate the window,
        // or each painting could ask for the next.
        if (IsWindowVisible(window()) && !state.beingPainted) InvalidateRect(window(), nullptr, TRUE);
    }

    void uiActivated() const {
        // The event comes before the fields below change, so a host that looks at the shared state
        // in its handler still finds the previous activation. deactivateActive later finds its
        // object through activeObject.
        raiseEvent(instance, ZT_EVENT_OLE_INPLACE_ACTIVE);
        shared.report = &instance;
        shared.window = window();
        shared.activeObject = &object;
        if (state.shown) shared.activeControl = state.shown->control;
        instance.oleActiveInPlace = true;
    }

    void rectangle() const {
        if (isSizedInPlace()) {
            // A target client area of 800 by 600 gives 76, 38, 745, 572.
            const RECT client = clientOf(target());
            return answer({client.left + fullSizeInset.left, client.top + fullSizeInset.top,
                           client.right - fullSizeInset.right, client.bottom - fullSizeInset.bottom});
        }
        // An object that has not been shown yet gets an empty rectangle, four zeros.
        if (!state.shown) return answer({});
        RECT box = state.shown->position;
        // The stored position is in client pixels of the report window. Mapping it as two points
        // moves both corners into the target's pixels.
        MapWindowPoints(window(), target(), reinterpret_cast<POINT*>(&box), 2);
        answer(box);
    }

    void clipping() const {
        RECT client = clientOf(target());
        // One pixel less on each side: 0, 0, 800, 600 becomes 1, 1, 799, 599.
        if (isSizedInPlace()) InflateRect(&client, -1, -1);
        answer(client);
    }

    // Here data holds the widths of the borders that the object wants at the four sides of the
    // frame, not the corners of a rectangle. With mdi the border window is fitted into what
    // remains; without it nothing moves, and 1 answers that the report is in the way.
    int32_t setFrameBorder() const {
        const RECT client = clientOf(frame());
        const LONG left = static_cast<LONG>(data[0]), top = static_cast<LONG>(data[1]);
        const LONG right = static_cast<LONG>(data[2]), bottom = static_cast<LONG>(data[3]);
        if (shared.mdi) {
            if (!shared.borderWindow) return 0;
            uint32_t isControl = 0;
            QXROI_ControlIsOleControl(control(), &isControl);
            const int more = isControl ? 0 : 1;
            // In a frame of 800 by 600, borders of 0, 40, 0, 20 put the window of an ordinary
            // object at -1, 39 with a size of 802 by 542; for a control it is 0, 40 and 800 by
            // 540.
            SetWindowPos(shared.borderWindow, nullptr, left - more, top - more, client.right - left - right + 2 * more,
                         client.bottom - top - bottom + 2 * more, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        RECT report{};
        GetWindowRect(window(), &report);
        MapWindowPoints(nullptr, frame(), reinterpret_cast<POINT*>(&report), 2);
        // The report has to leave each border its full width. If its top edge is 30 pixels below
        // the frame's and the object wants 40, the answer is 1.
        const bool cramped = report.left - client.left < left || report.top - client.top < top ||
                             client.right - report.right < right || client.bottom - report.bottom < bottom;
        return cramped ? 1 : 0;
    }

    int32_t handle(uint32_t code) const {
        // Tested before the switch, so a code that isRepaintNotice accepts does not reach a case
        // below.
        if (isRepaintNotice(code)) return repaint(), 0;
        switch (code) {
        case OLE_NOTIFY_UI_ACTIVATE: return uiActivated(), 0;
        case OLE_NOTIFY_UI_DEACTIVATE: return raiseEvent(instance, ZT_EVENT_OLE_NOTIFY_19), 0;
        case OLE_ASK_DOC_WINDOW:
            return data[0] = reinterpret_cast<intptr_t>(shared.mdi ? GetParent(window()) : frame()), 0;
        case OLE_ASK_WINDOW: return data[0] = reinterpret_cast<intptr_t>(window()), 0;
        case OLE_ASK_FRAME_WINDOW: return data[0] = reinterpret_cast<intptr_t>(frame()), 0;
        case OLE_ASK_RECTANGLE:
        case OLE_ASK_SCROLLED_RECTANGLE: return rectangle(), 0;
        case OLE_ASK_CLIPPING_RECTANGLE: return clipping(), 0;
        case OLE_ASK_MDI: return data[0] = shared.mdi, 0;
        case OLE_ASK_FRAME_RECTANGLE:
        case OLE_ASK_WINDOW_RECTANGLE: return answer(clientOf(frame())), 0;
        case OLE_ASK_FORE_COLOR:
        case OLE_ASK_BACK_COLOR:
        case OLE_ASK_FONT:
        case OLE_ASK_TEXT_ALIGN: return 1;  // the report has no ambient properties to give
        case OLE_NOTIFY_SET_FRAME_BORDER: return setFrameBorder();
        // The count is read after the event, so that a handler can set it through the state that
        // ztOleGetControlInfo returns.
        case OLE_ASK_MENU_COUNT: raiseEvent(instance, ZT_EVENT_OLE_QUERY); return data[0] = shared.menuItemCount, 0;
        case OLE_ASK_MENU_ITEMS:
            // The caller's array has to be in the shared state before the event, since the handler
            // finds it there.
            shared.menuItems = reinterpret_cast<OleSharedMenuItem*>(data[0]);
            return raiseEvent(instance, ZT_EVENT_OLE_VALUE), 0;
        // A refusal is not passed on to the caller; with fromCommand false it posts a message for
        // another attempt.
        case OLE_NOTIFY_FRAME_UNFOCUS: return ztOleDeactivate(instance, false, nullptr), 0;
        case 82:
        case 84: return data[0] = object.sizeToDisplay ? 0 : 1, 0;
        case OLE_ASK_WINDOW_CONTEXT: return data[0] = 1, 0;
        default: return 0;  // the site takes 0 as done
        }
    }
};

}  // namespace

}  // namespace zentable

using namespace zentable;

int32_t ZTAPI ZT_ole_control_notify(OleNotifyBlock* block, void* context) {
    auto* object = static_cast<OleObject*>(context);
    if (!object || !block) return 0;
    // The state is looked up without making one, and its instance has to be live still, because a
    // server can call after the report is gone. Each early return gives 0, the same as a handled
    // notice.
    OleObjectState* state = object->state.find();
    ZtInstance* instance = state ? liveInstance(state->instance) : nullptr;
    if (!instance || !instance->window) return 0;
    return guarded(*instance, 0, [&] {
        return Notice{*instance, *object, *state, oleStateOf(*instance), block->data}.handle(block->code);
    });
}
