// What a report keeps for its window alone.
#pragma once

#include <windows.h>

#include "zentable/model/forward.h"

namespace zentable {

constexpr UINT_PTR refreshTimer = 1;
constexpr UINT_PTR autoScrollTimer = 2;

struct WindowState {
    // The child windows that take the place of the window's own scroll bars when it can be split.
    HWND hScrollLeft = nullptr;
    HWND hScrollRight = nullptr;
    HWND splitBox = nullptr;
    HWND vScrollBar = nullptr;
    HWND sizeBox = nullptr;

    bool swallowSystemCommand = false;  // the system character before it was consumed
    DWORD lastRefresh = 0;              // the tick of the last timer refresh
};

// Creates or destroys the child windows to match the creation style.
void ztUpdateChildScrollBars(ZtInstance& instance);

// Starts the refresh timer of a report whose objects depend on the clock.
void startRefreshTimer(ZtInstance& instance);

}  // namespace zentable
