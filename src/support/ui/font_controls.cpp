// A font list's faces and sizes in combo boxes and list boxes.
#include <zentable/drawing.h>
#include <zentable/images.h>

#include <algorithm>

#include "resources/services_ids.h"
#include "support/gdi/owners.h"
#include "support/os/module.h"
#include "support/ui/font_list.h"
#include "support/ui/list_control.h"

using namespace support;

namespace {

constexpr uint32_t itemCharacters = 30;
constexpr int textIndent = 15;
constexpr int markSize = 12;
constexpr int markBackgroundEntry = 2;
constexpr size_t mostVisibleSizes = 12;

void fitDropDown(HWND combo, size_t sizeCount, uint32_t itemHeight) {
    if (GetWindowLongA(combo, GWL_STYLE) & 1) return;  // only the drop-down with an edit field has this bit clear
    const auto height = static_cast<int>(std::min(sizeCount + 2, mostVisibleSizes) * itemHeight);
    RECT box;
    if (!GetWindowRect(combo, &box) || box.bottom - box.top == height) return;
    SetWindowPos(combo, nullptr, 0, 0, box.right - box.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void drawMark(const ShFontList& fonts, const ShFontFace& face, const DRAWITEMSTRUCT& item, int background) {
    if (face.type != SH_FACE_TRUETYPE && face.type != SH_FACE_PRINTER) return;
    const int resource = face.type == SH_FACE_TRUETYPE ? IDB_TRUETYPE_MARK : IDB_PRINTER_MARK;
    const Bitmap mark{LoadBitmapA(moduleHandle(), MAKEINTRESOURCEA(resource))};
    shBitmapColor(fonts.heap, fonts.pool, mark, markBackgroundEntry, background);
    osPictureDraw(item.hDC, mark, item.rcItem.left + 1, item.rcItem.top, markSize, markSize);
}

}  // namespace

int32_t ZTAPI shFontLoadFaces(ShFontList* fonts, HWND control) {
    if (!fonts) return CB_ERR;
    const ListControl list{control};
    list.clear();
    for (const ShFontFace* face = fonts->first; face; face = face->next) list.add(face->name);
    return list.select(fonts->current ? list.find(fonts->current->name) : -1);
}

void ZTAPI shFontLoadPoints(ShFontList* fonts, const char* faceName, HWND control) {
    const ShFontFace* face = shFontSetCurrent(fonts, faceName);
    if (!face) return;
    const ListControl list{control};
    char shown[12] = "";
    if (list.isCombo()) {
        GetWindowTextA(control, shown, sizeof shown);
    } else {
        lstrcpynA(shown, list.text(list.selection()).c_str(), sizeof shown);
        SendMessageA(control, WM_SETREDRAW, FALSE, 0);
    }

    const std::set<int> sizes = pointSizesOf(*face);
    list.clear();
    for (const int size : sizes) list.add(std::to_string(size));

    if (list.isCombo()) {
        fitDropDown(control, sizes.size(), fonts->itemHeight);
        if (list.select(list.find(shown)) == CB_ERR) SetWindowTextA(control, shown);
    } else {
        list.select(list.find(shown));
        SendMessageA(control, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(control, nullptr, TRUE);
    }
}

void ZTAPI shFontDrawItem(ShFontList* fonts, const DRAWITEMSTRUCT* item) {
    if (!fonts || !item || static_cast<int>(item->itemID) < 0) return;
    const bool selected = item->itemState & ODS_SELECTED;
    const int background = selected ? COLOR_HIGHLIGHT : COLOR_WINDOW;
    const std::string name = ListControl{item->hwndItem}.text(static_cast<int>(item->itemID));

    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(background));
    {
        const SavedDc saved{item->hDC};
        SetBkMode(item->hDC, TRANSPARENT);
        SetTextColor(item->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT textBox = item->rcItem;
        textBox.left += textIndent;
        DrawTextA(item->hDC, name.c_str(), -1, &textBox, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (const ShFontFace* face = findFace(*fonts, name.c_str())) drawMark(*fonts, *face, *item, background);
    if (item->itemState & ODS_FOCUS) DrawFocusRect(item->hDC, &item->rcItem);
}

void ZTAPI shFontMeasureItem(MEASUREITEMSTRUCT* item, uint32_t characterWidth, uint32_t itemHeight) {
    item->itemWidth = itemCharacters * characterWidth;
    item->itemHeight = itemHeight;
}
