// The menu bar that the host shares with an object while that is active in place.
#pragma once

#include <zentable/ole.h>

#include <oleidl.h>

#include <optional>
#include <vector>

namespace ole {

class QXOLEDATAOBJECT;

class SharedMenu {
public:
    explicit SharedMenu(QXOLEDATAOBJECT& site) : site_{site} {}

    // Put the host's menus into the object's shared menu, and take them out again.
    HRESULT InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS& widths);
    HRESULT RemoveMenus(HMENU shared);
    void forget() { merge_.reset(); }

    // Put the shared menu on the frame, and the frame's own back. Both answer the frame, unless it cannot be found.
    std::optional<HWND> install(HMENU shared);
    std::optional<HWND> remove();
    bool isInstalled() const { return installed_.has_value(); }

private:
    struct OleMenuMerge {
        HMENU windowPopup = nullptr;
        std::vector<OleSharedMenuItem> items;
    };
    struct Installation {
        HWND frame;
        HWND mdiClient;  // null outside MDI
        HMENU ownMenu;   // may be null
    };

    std::vector<OleSharedMenuItem> askItems();
    void show(const Installation& place, HMENU menu) const;

    QXOLEDATAOBJECT& site_;
    std::optional<OleMenuMerge> merge_;
    std::optional<Installation> installed_;
};

}  // namespace ole
