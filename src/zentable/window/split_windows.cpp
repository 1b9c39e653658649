// The child windows that a report which can be split has in place of its own scroll bars.
#include <zentable/definition.h>
#include <zentable/messages.h>

#include "support/os/module.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/scopes.h"
#include "zentable/window/scroll/scroll_state.h"
#include "zentable/window/window_state.h"

namespace zentable {
namespace {

// One loop serves all rows of the table: the member pointer says where WindowState keeps the
// handle, and vertical picks the condition under which the window is wanted.
struct Child {
    HWND WindowState::*window;
    const char* className;
    DWORD style;
    UINT_PTR id;
    bool vertical;
};

constexpr Child children[] = {
    {&WindowState::hScrollLeft, "SCROLLBAR", SBS_HORZ, 1, false},
    {&WindowState::hScrollRight, "SCROLLBAR", SBS_HORZ, 2, false},
    {&WindowState::splitBox, "STATIC", SS_BLACKRECT, 4, false},
    {&WindowState::vScrollBar, "SCROLLBAR", SBS_VERT, 3, true},
    {&WindowState::sizeBox, "STATIC", 0, 5, true},
};

// Both bits must be set; a report with just one of them does not count as split.
constexpr uint32_t splitStyles = ZT_STYLE_SPLIT_SCROLL | WS_HSCROLL;

}  // namespace

void ztUpdateChildScrollBars(ZtInstance& instance) {
    const bool splits = (instance.style & splitStyles) == splitStyles;
    const bool vertical = splits && (instance.style & WS_VSCROLL);
    // A newly made scroll bar has no range yet, so the note that one was set is dropped.
    instance.scroll->hRangeSet = false;
    if (vertical) instance.scroll->vRangeSet = false;
    if (!splits) instance.view.splitPos = 0;

    for (const Child& child : children) {
        HWND& window = instance.windowState.get().*child.window;
        const bool wanted = child.vertical ? vertical : splits;
        // The handle is cleared before DestroyWindow runs, so messages sent during the destruction
        // do not find a dying window in it.
        if (!wanted && window) DestroyWindow(std::exchange(window, nullptr));
        if (!wanted || window) continue;
        // Without WS_VISIBLE and with no size, the child stays unseen until it is placed and
        // shown.
        window =
            CreateWindowExA(0, child.className, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | child.style, 0, 0, 0,
                            0, instance.window, reinterpret_cast<HMENU>(child.id), support::moduleHandle(), nullptr);
    }
    throwIfGone(instance);
}

}  // namespace zentable

int16_t ZTAPI ztStyleChange(HWND window, uint32_t style) {
    using namespace zentable;
    return onReport(window, [&](ZtInstance& instance) {
        // The bits that differ: 0110 before and 0011 now give 0101. The new style is already
        // stored when ztUpdateChildScrollBars reads it.
        const uint32_t changed = std::exchange(instance.style, style) ^ style;
        if (changed & (splitStyles | WS_VSCROLL)) {
            ztUpdateChildScrollBars(instance);
            if (!(style & WS_VSCROLL)) instance.scroll->vRangeSet = false;
        }
        // An empty range hides the window's own vertical bar, which must not stand beside the
        // child bar.
        if (!(style & WS_VSCROLL) || instance.windowState->hScrollLeft) SetScrollRange(window, SB_VERT, 0, 0, TRUE);
        throwIfGone(instance);
        ztSetScrollBars(instance);
        ztInvalidate(instance, nullptr);
        return ZT_OK;
    });
}
