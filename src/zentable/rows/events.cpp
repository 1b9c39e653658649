/*
 * Delivers report events to the host's callback as WM_COMMAND and brings back the host's answer.
 * raiseEvent tests the two-word event mask and then calls ztNotifyHost, which puts the arguments
 * and a zero reply into the instance's HostEvents. While the callback runs, the host reads the
 * arguments through ztGetNotifyArgs and answers through ztSetRC. The callback may destroy the
 * report, so the instance is not touched again until throwIfGone has passed.
 */
#include "zentable/rows/events.h"

#include <zentable/messages.h>

#include "support/os/scope.h"
#include "zentable/model/object_walk.h"
#include "zentable/rows/scopes.h"

namespace zentable {
namespace {

struct EventBit {
    ZtEventCode event;
    int word;
    int bit;
};

// Gives each event's word in eventMask and its bit, counted from the lowest. ZT_EVENT_UPDATE_START
// at word 1, bit 24 is switched on by 0x01000000 in the second argument of ztSetEventFlags.
constexpr EventBit eventBits[] = {
    {ZT_EVENT_ITEM_CHANGED, 0, 21},
    {ZT_EVENT_ITEM_ERROR, 0, 19},
    {ZT_EVENT_RETRIEVE_START, 0, 0},
    {ZT_EVENT_RETRIEVE_END, 0, 2},
    {ZT_EVENT_RETRIEVE_ROW, 0, 1},
    {ZT_EVENT_UPDATE_START, 1, 24},
    {ZT_EVENT_UPDATE_END, 1, 25},
    {ZT_EVENT_DOUBLE_CLICKED, 0, 15},
    {ZT_EVENT_CLICKED, 0, 16},
    {ZT_EVENT_RBUTTON_DBLCLK, 0, 6},
    {ZT_EVENT_DB_ERROR, 0, 29},
    {ZT_EVENT_ITEM_FOCUS_CHANGED, 0, 20},
    {ZT_EVENT_ROW_FOCUS_CHANGED, 1, 31},
    {ZT_EVENT_TAB_OUT, 1, 27},
    {ZT_EVENT_BACKTAB_OUT, 0, 31},
    {ZT_EVENT_UP_OUT, 1, 26},
    {ZT_EVENT_DOWN_OUT, 1, 28},
    {ZT_EVENT_ENTER, 0, 7},
    {ZT_EVENT_LOSE_FOCUS, 0, 17},
    {ZT_EVENT_GET_FOCUS, 1, 30},
    {ZT_EVENT_MOUSE_MOVE, 0, 12},
    {ZT_EVENT_LBUTTON_UP, 0, 14},
    {ZT_EVENT_RBUTTON_DOWN, 0, 5},
    {ZT_EVENT_RBUTTON_UP, 0, 4},
    {ZT_EVENT_EDIT_CHANGED, 0, 30},
    {ZT_EVENT_HSCROLL, 0, 22},
    {ZT_EVENT_VSCROLL, 1, 23},
    {ZT_EVENT_SQL_PREVIEW, 1, 29},
    {ZT_EVENT_RESIZE, 0, 3},
    {ZT_EVENT_PRINT_START, 0, 8},
    {ZT_EVENT_PRINT_PAGE, 0, 9},
    {ZT_EVENT_PRINT_END, 0, 11},
    {ZT_EVENT_KEY, 0, 18},
    {ZT_EVENT_DROPDOWN, 0, 24},
    {ZT_EVENT_GRAPH_CREATED, 0, 23},
    {ZT_EVENT_PRINT_MARGIN_CHANGED, 0, 10},
    {ZT_EVENT_MESSAGE_TEXT, 0, 13},
};

constexpr WORD popupIdentity = 10;

bool isPopup(const ZtInstance& instance) { return (instance.style & WS_POPUP) != 0; }

LRESULT CALLBACK passToOwner(HWND report, UINT message, WPARAM wParam, LPARAM lParam) {
    const ZtInstance* instance = instanceOf(report);
    if (!instance || instance->notificationsSuspended) return 0;
    const HWND owner = ownerWindowOf(*instance);
    return owner ? SendMessageA(owner, message, wParam, lParam) : 0;
}

}  // namespace

bool isEventEnabled(const ZtInstance& instance, ZtEventCode event) {
    const auto* found = std::ranges::find(eventBits, event, &EventBit::event);
    return found == std::end(eventBits) || (instance.eventMask[found->word] >> found->bit & 1) != 0;
}

int32_t ztNotifyHost(ZtInstance& instance, ZtEventCode event, EventArguments arguments) {
    HostEvents& events = instance.events.get();
    if (!events.callback) return 0;

    // Clearing first makes the words beyond the given arguments read as zero. The copy does not
    // check a length, so a caller may pass no more arguments than `words` holds.
    events.arguments = {};
    std::ranges::transform(arguments, events.arguments.words, &EventArgument::word);
    events.reply = 0;
    // GWL_ID holds a control identifier only for child windows, so pop-ups report a fixed number
    // instead.
    const WORD identity = isPopup(instance) ? popupIdentity : LOWORD(GetWindowLongA(instance.window, GWL_ID));

    // The sender may be working on a report other than the one whose guard it runs under.
    const EntryGuard guard{instance};
    events.callback(instance.window, WM_COMMAND, MAKEWPARAM(identity, event),
                    reinterpret_cast<LPARAM>(instance.window));
    // `events` lives inside the instance, so this check has to come before the next two
    // statements.
    throwIfGone(instance);
    // Text arguments are bare pointers that need to last only for the event, so none is left
    // behind for a later ztGetNotifyArgs.
    events.arguments = {};
    return std::exchange(events.reply, 0);
}

int32_t raiseEvent(ZtInstance& instance, ZtEventCode event, EventArguments arguments) {
    return isEventEnabled(instance, event) ? ztNotifyHost(instance, event, arguments) : 0;
}

// An object's own name wins, then the column: an unnamed object in column 5 is "#5". With neither,
// an object gets a unique name, and no object at all gives "zentable".
std::string ztOleItemName(ZtInstance& instance, ZtObject* object, int column) {
    if (object && !object->name.empty()) return object->name;
    if (column != 0) return "#" + std::to_string(column);
    return object ? ztUniqueObjectName(instance, object, nullptr) : "zentable";
}

HWND ownerWindowOf(const ZtInstance& instance) {
    return isPopup(instance) ? static_cast<HWND>(GetPropA(instance.window, ownerProperty)) : GetParent(instance.window);
}

void passEventsToOwner(HWND report) {
    ztSendMessage(report, ZTM_SETCALLBACK, 0, reinterpret_cast<LPARAM>(passToOwner));
}

}  // namespace zentable

using namespace zentable;

// The pointer leads into the instance's own state, and its contents are cleared once the callback
// returns, so a host has to copy what it wants to keep.
ZtNotifyArgs* ZTAPI ztGetNotifyArgs(HWND window) {
    return onReport<ZtNotifyArgs*>(window, [](ZtInstance& instance) { return &instance.events->arguments; });
}

// The reply counts only when set during a callback, because ztNotifyHost zeroes it before each
// one.
int16_t ZTAPI ztSetRC(HWND window, int32_t reply) {
    return onBoundReport(window, [&](ZtInstance& instance) {
        instance.events->reply = reply;
        return ZT_OK;
    });
}

// Replaces both words whole, so a host that wants to add one event must pass the bits of the
// others too.
int16_t ZTAPI ztSetEventFlags(HWND window, uint32_t first, uint32_t second) {
    return onReport(window, [&](ZtInstance& instance) {
        instance.eventMask[0] = first;
        instance.eventMask[1] = second;
        return ZT_OK;
    });
}
