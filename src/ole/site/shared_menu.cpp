/*
 * Merges the host's popups into the menu of an object active in place, and swaps that menu with
 * the frame's own. The expected order is InsertMenus, install, remove, RemoveMenus. The host's
 * items stay in merge_ in between, so that its popups can be recognised again and the MDI client
 * can be told which one is the Window menu.
 */
#include "ole/site/shared_menu.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "ole/site/site.h"

namespace ole {
namespace {

// The container's entries of OLEMENUGROUPWIDTHS.
enum { FileWidth = 0, ContainerWidth = 2, WindowWidth = 4 };

}  // namespace

std::vector<OleSharedMenuItem> SharedMenu::askItems() {
    OleNotifyBlock block = notifyBlock(OLE_ASK_MENU_COUNT);
    // The count is the low 16 bits taken as signed: 0xFFFF reads as -1 and gives no items.
    const int count = site_.host()->AppNotify(block) == 0 ? static_cast<int16_t>(block.data[0]) : 0;
    if (count <= 0) return {};
    try {
        std::vector<OleSharedMenuItem> items(count);
        // The host writes straight into the vector, so it must not fill more items than it
        // announced.
        if (site_.host()->AppNotify(OLE_ASK_MENU_ITEMS, reinterpret_cast<intptr_t>(items.data())) < 0) items.clear();
        return items;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

HRESULT SharedMenu::InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS& widths) {
    bool mdi = false;
    site_.host()->IsMDI(mdi);
    merge_ = OleMenuMerge{nullptr, askItems()};
    // The other three widths belong to the object, which fills them in itself.
    widths.width[FileWidth] = widths.width[ContainerWidth] = widths.width[WindowWidth] = 0;

    UINT position = 0;
    // Answers the last menu inserted.
    const auto insertGroup = [&](uint32_t group, int width) {
        HMENU inserted = nullptr;
        for (const OleSharedMenuItem& item : merge_->items) {
            if (!item.menu || item.group != group) continue;
            // The item's text may fill its array with no terminator; the extra byte ends it.
            char text[sizeof item.text + 1] = "";
            std::memcpy(text, item.text, sizeof item.text);
            inserted = item.menu;
            InsertMenuA(shared, position++, MF_BYPOSITION | MF_POPUP | item.flags, reinterpret_cast<UINT_PTR>(inserted),
                        text);
            ++widths.width[width];
            if (group != OLE_MENU_CONTAINER) break;  // there is only one File and one Window menu
        }
        return inserted;
    };
    insertGroup(OLE_MENU_FILE, FileWidth);
    insertGroup(OLE_MENU_CONTAINER, ContainerWidth);
    // Without MDI the Window menu counts as a container menu. With one File, two container and one
    // Window menu, the container's widths are 1, 3, 0, and under MDI 1, 2, 1.
    merge_->windowPopup = insertGroup(OLE_MENU_WINDOW, mdi ? WindowWidth : ContainerWidth);
    return S_OK;
}

HRESULT SharedMenu::RemoveMenus(HMENU shared) {
    if (!shared) return S_OK;
    if (!merge_) return E_FAIL;
    // Counts down because each removal shifts the later entries; those still to be looked at keep
    // their positions.
    for (int position = GetMenuItemCount(shared) - 1; position >= 0; --position) {
        const HMENU popup = GetSubMenu(shared, position);
        if (popup && std::ranges::count(merge_->items, popup, &OleSharedMenuItem::menu) > 0) {
            // RemoveMenu only detaches the popup, whereas DeleteMenu would destroy the host's
            // menu.
            RemoveMenu(shared, position, MF_BYPOSITION);
        }
    }
    merge_.reset();
    return S_OK;
}

std::optional<HWND> SharedMenu::install(HMENU shared) {
    bool mdi = false;
    HWND frame = nullptr;
    if (site_.host()->IsMDI(mdi) < 0 || site_.host()->FrameWindow(frame) < 0 || !site_.hasHost()) return std::nullopt;
    const HWND mdiClient = mdi && frame ? FindWindowExA(frame, nullptr, "MDICLIENT", nullptr) : nullptr;
    if (mdi && !mdiClient) return std::nullopt;

    // On a repeated install the frame may already show the shared menu, so the own menu noted the
    // first time is kept.
    installed_ = {frame, mdiClient, installed_ ? installed_->ownMenu : GetMenu(frame)};
    // Works on a copy, since the messages sent may lead back here and clear installed_.
    if (shared) show(Installation{*installed_}, shared);
    return frame;
}

// Asks the host nothing: it may be past answering, and must get its menu back all the same.
std::optional<HWND> SharedMenu::remove() {
    const auto place = std::exchange(installed_, std::nullopt);
    if (!place) return std::nullopt;
    show(*place, place->ownMenu);
    return place->frame;
}

void SharedMenu::show(const Installation& place, HMENU menu) const {
    // WM_MDISETMENU leaves the frame's menu unchanged when given null, so taking the menu away
    // goes through SetMenu.
    if (place.mdiClient && menu) {
        SendMessageA(place.mdiClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
                     reinterpret_cast<LPARAM>(merge_ ? merge_->windowPopup : nullptr));
    } else {
        SetMenu(place.frame, menu);
    }
    DrawMenuBar(place.frame);
}

}  // namespace ole
