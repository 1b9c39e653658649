// The combo box of colours: fixed ones, the system's, the user's own and transparent.
#include <zentable/dialog_services.h>
#include <zentable/files.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "resources/services_ids.h"
#include "support/gdi/device.h"
#include "support/gdi/owners.h"
#include "support/os/module.h"
#include "support/os/owners.h"
#include "support/ui/style_entries.h"

using namespace support;

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF transparent = SH_COLOR_TRANSPARENT | white;

// Their names follow one another in the string table.
constexpr COLORREF fixedColors[] = {
    RGB(0, 0, 0),       white,
    RGB(255, 0, 0),     RGB(255, 0, 255),
    RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(0, 255, 255),
    RGB(128, 0, 0),     RGB(128, 0, 128),
    RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(0, 128, 128),
    RGB(128, 128, 128), RGB(192, 192, 192),
    RGB(192, 220, 192), RGB(166, 202, 240),
    RGB(255, 251, 240), RGB(160, 160, 164),
};

struct SystemColor {
    COLORREF flag;
    int index;

    COLORREF entry() const { return GetSysColor(index) | flag; }
};

constexpr SystemColor window{SH_COLOR_WINDOW, COLOR_WINDOW};
constexpr SystemColor workspace{SH_COLOR_APP_WORKSPACE, COLOR_APPWORKSPACE};
constexpr SystemColor buttonFace{SH_COLOR_BUTTON_FACE, COLOR_BTNFACE};
constexpr SystemColor windowText{SH_COLOR_WINDOW_TEXT, COLOR_WINDOWTEXT};

// The user's own colours are kept by the host's system library, when it is installed.
void addCustomColors(void* profile, HWND combo) {
    constexpr const char* libraryName = "vqsys050.dll";
    using ReadProfile = int32_t(ZTAPI*)(void* profile, const char* section, const char* key, const char* fallback,
                                        char* out, int32_t size);
    const LoadedLibrary library{osFileExists(libraryName) ? LoadLibraryA(libraryName) : nullptr};
    const auto read = library ? exportOf<ReadProfile>(library, "QX_UtilGetProfStr") : nullptr;
    if (!read) return;

    for (const char* key : {"color1", "color2", "color3", "color4"}) {
        char text[MAX_PATH] = "";
        read(profile, "colors", key, "0", text, sizeof text);
        const auto color = static_cast<COLORREF>(std::atol(text));
        addStyleEntry(combo, (color ? color : white) | SH_COLOR_CUSTOM);
    }
}

COLORREF entryFor(COLORREF color) {
    for (const SystemColor& system : {workspace, window, windowText, buttonFace}) {
        if (color & system.flag) return system.entry();
    }
    return color & SH_COLOR_TRANSPARENT ? transparent : color;
}

std::optional<UINT> nameOf(COLORREF color) {
    if (color & SH_COLOR_CUSTOM) return IDS_COLOR_CUSTOM;
    if (color & SH_COLOR_TRANSPARENT) return IDS_COLOR_TRANSPARENT;
    if (color & SH_COLOR_APP_WORKSPACE) return IDS_COLOR_APP_WORKSPACE;
    if (color & SH_COLOR_WINDOW_TEXT) return IDS_COLOR_WINDOW_TEXT;
    if (color & SH_COLOR_BUTTON_FACE) return IDS_COLOR_BUTTON_FACE;
    if (const auto fixed = std::ranges::find(fixedColors, color); fixed != std::end(fixedColors)) {
        return IDS_COLOR_FIRST_FIXED + static_cast<UINT>(fixed - fixedColors);
    }
    if (color & SH_COLOR_WINDOW) return IDS_COLOR_WINDOW;
    return std::nullopt;
}

int textColorOf(const DRAWITEMSTRUCT& item) {
    if (isSelected(item)) return COLOR_HIGHLIGHTTEXT;
    return IsWindowEnabled(item.hwndItem) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
}

void drawSwatchAndName(const DRAWITEMSTRUCT& item) {
    const auto color = static_cast<COLORREF>(item.itemData);
    const std::optional<UINT> name = nameOf(color);
    if (!name) return;
    const RECT swatch = swatchOf(item);
    FillRect(item.hDC, &item.rcItem, backgroundOf(item));
    FillRect(item.hDC, &swatch, Brush{color & white});

    const SavedDc saved{item.hDC};
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(textColorOf(item)));
    textOut(item.hDC, swatch.right + 2, item.rcItem.top + 1, loadString(*name));
}

}  // namespace

int32_t ZTAPI shInitColorCombo(void* profile, HWND combo, COLORREF current, int32_t withTransparent) {
    for (const COLORREF color : fixedColors) addStyleEntry(combo, color);
    for (const SystemColor& system : {window, workspace, buttonFace, windowText}) addStyleEntry(combo, system.entry());
    if (profile) addCustomColors(profile, combo);
    if (withTransparent) addStyleEntry(combo, transparent);
    return shSelectColorCombo(profile, combo, current);
}

int32_t ZTAPI shSelectColorCombo(void*, HWND combo, COLORREF color) {
    const COLORREF entry = entryFor(color);
    const int32_t index = selectStyleEntry(combo, entry);
    return index != CB_ERR ? index : selectStyleEntry(combo, entry | SH_COLOR_CUSTOM);
}

void ZTAPI shMeasureColorCombo(HWND dialog, MEASUREITEMSTRUCT* item) {
    item->itemHeight = textMetrics(WindowDc{GetDlgItem(dialog, item->CtlID)}).tmHeight;
}

void ZTAPI shDrawColorCombo(const DRAWITEMSTRUCT* item) {
    if (!item) return;
    if (!isEmpty(*item)) {
        if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) drawSwatchAndName(*item);
        frameItem(*item);
    }
    frameSwatch(*item);
}
