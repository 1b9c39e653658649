// Raising events at the host. The host may destroy the report in any of them, so each may throw ReportGone.
#pragma once

#include <zentable/events.h>

#include <initializer_list>

#include "zentable/model/forward.h"

namespace zentable {

struct HostEvents {
    WNDPROC callback = nullptr;
    ZtNotifyArgs arguments{};
    int32_t reply = 0;
    const char* messageText = nullptr;  // while ZT_EVENT_MESSAGE_TEXT runs
    int16_t systemCharacter = 0;        // while ZT_EVENT_SYS_CHAR runs
    bool inItemChanged = false;         // these three events are not raised inside themselves
    bool inRowFocusChanged = false;
    bool inItemError = false;
};

// A number, or a text that outlives the event.
struct EventArgument {
    template <std::integral Number>
    EventArgument(Number number) : word{static_cast<intptr_t>(number)} {}
    EventArgument(const char* text) : word{reinterpret_cast<intptr_t>(text)} {}
    EventArgument(const std::string& text) : EventArgument{text.c_str()} {}

    intptr_t word;
};
using EventArguments = std::initializer_list<EventArgument>;

// True also for the events that have no bit in the mask.
bool isEventEnabled(const ZtInstance& instance, ZtEventCode event);

// Calls the host whatever the mask says, and answers its reply; 0 without a callback.
int32_t ztNotifyHost(ZtInstance& instance, ZtEventCode event, EventArguments arguments = {});

// The same if the event is enabled; otherwise 0.
int32_t raiseEvent(ZtInstance& instance, ZtEventCode event, EventArguments arguments = {});

// The name that events know an object by. One without a name is "#" and the column number, or is given a name.
std::string ztOleItemName(ZtInstance& instance, ZtObject* object, int column = 0);

// The window that a pop-up report serves, or a child report's parent.
HWND ownerWindowOf(const ZtInstance& instance);
constexpr char ownerProperty[] = "ztprop";

// For report windows that the library drives itself: their events reach the owner window as WM_COMMAND.
void passEventsToOwner(HWND report);

}  // namespace zentable
