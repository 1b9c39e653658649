// Telling the host what a long operation is doing.
#pragma once

#include "support/os/module.h"
#include "support/os/scope.h"
#include "zentable/model/instance.h"
#include "zentable/rows/events.h"

namespace zentable {

// Raises the message-text event with a text, or a string of the string table, if the host wants it. May throw
// ReportGone.
inline void ztNotifyMessageText(ZtInstance& instance, const std::string& text) {
    if (!isEventEnabled(instance, ZT_EVENT_MESSAGE_TEXT)) return;
    const support::Restore shown{instance.events->messageText, text.c_str()};
    ztNotifyHost(instance, ZT_EVENT_MESSAGE_TEXT, {text});
}

inline void ztNotifyMessageText(ZtInstance& instance, UINT stringId) {
    ztNotifyMessageText(instance, support::loadString(stringId));
}

}  // namespace zentable
