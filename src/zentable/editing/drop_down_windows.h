// The two windows of a drop-down cell that takes no typing: the list, and the static part that shows the choice.
#pragma once

#include <zentable/editors.h>

#include <memory>
#include <vector>

#include "zentable/editing/list_messages.h"
#include "zentable/model/lifetime.h"

namespace zentable {

// Bits of a list's window style.
constexpr DWORD ZTLB_STYLE_SORTED = 0x0001;
constexpr DWORD ZTLB_STYLE_STAY_OPEN = 0x0002;

enum ZtStaticMessage : UINT {
    ZTST_SETDROPDOWN = WM_USER + 1,  // wParam the popup, lParam not 0 when that is a report
    ZTST_REDRAW,
};

// Appends to a list and sorts it if it is a sorted one, all in one step.
void addListEntries(HWND list, std::vector<std::string> texts);

// By the user's code page.
bool beginsWithAnyCase(std::string_view text, std::string_view beginning);

// A window of either class keeps a State{report, window, style}, whose `handle` gets its messages under the report's
// guard. A running call holds the state too, since the host may destroy the window in any notification.
template <class State>
struct StatefulWindow {
    using Holder = std::shared_ptr<State>;

    static Holder stateOf(HWND window) {
        const Holder* holder = holderOf(window);
        return holder ? *holder : nullptr;
    }

    static LRESULT procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_CREATE) return create(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam)) ? 0 : -1;
        if (message == WM_DESTROY) return delete replaceHolder(window, nullptr), 0;
        const Holder state = stateOf(window);
        ZtInstance* report = state ? liveInstance(&state->report) : nullptr;
        if (!report) return DefWindowProcA(window, message, wParam, lParam);
        return guarded(*report, LRESULT{-1}, [&] { return state->handle(message, wParam, lParam); });
    }

private:
    static Holder* holderOf(HWND window) { return reinterpret_cast<Holder*>(GetWindowLongPtrA(window, 0)); }

    static Holder* replaceHolder(HWND window, Holder* holder) {
        return reinterpret_cast<Holder*>(SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(holder)));
    }

    static bool create(HWND window, const CREATESTRUCTA& creation) {
        ZtInstance* report = liveInstance(creation.lpCreateParams);
        return report && guarded(*report, false, [&] {
                   replaceHolder(window, new Holder{std::make_shared<State>(*report, window, creation.style)});
                   return true;
               });
    }
};

}  // namespace zentable
