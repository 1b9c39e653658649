// A value kept with a window, and a window's place on the screen.
#include <zentable/dialog_services.h>

namespace {

constexpr const char* valueProperty = "shPROP";

// The property is a fixed local block, so its handle is its address and it needs no locking.
void** valueOf(HWND window) { return static_cast<void**>(GetPropA(window, valueProperty)); }

RECT workArea() {
    RECT area;
    if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) return area;
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

void* ZTAPI shPropSet(HWND window, void* value) {
    if (!valueOf(window)) {
        const HLOCAL block = LocalAlloc(LMEM_FIXED, sizeof value);
        if (!SetPropA(window, valueProperty, block)) LocalFree(block);
    }
    if (void** slot = valueOf(window)) *slot = value;
    return value;
}

void* ZTAPI shPropGet(HWND window) {
    void** slot = valueOf(window);
    return slot ? *slot : nullptr;
}

void ZTAPI shPropRelease(HWND window, UINT message) {
    if (message == WM_NCDESTROY) LocalFree(RemovePropA(window, valueProperty));
}

void ZTAPI shCenterWindow(HWND window) {
    RECT box;
    if (!GetWindowRect(window, &box)) return;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    const RECT area = workArea();
    const int areaHeight = area.bottom - area.top;

    const int x = area.left + (area.right - area.left) / 2 - width / 2;
    const int y =
        area.top + (areaHeight * 75 / 100 > height ? areaHeight / 3 - height / 4 : areaHeight / 2 - height / 2);
    MoveWindow(window, x, y, width, height, FALSE);
}
