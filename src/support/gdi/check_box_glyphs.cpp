// Single glyphs, cut from a sheet of check boxes and radio buttons.
#include <zentable/images.h>

#include "resources/services_ids.h"
#include "support/gdi/dib.h"
#include "support/gdi/owners.h"
#include "support/os/module.h"

using namespace support;

namespace {

constexpr int systemSheet = 32759;  // OBM_CHECKBOXES
constexpr int sheetColumns = 4;
constexpr int sheetRows = 3;

}  // namespace

HBITMAP ZTAPI osLoadCheckBoxBitmap(uint32_t glyph, COLORREF background, int32_t ownSheet) {
    const Bitmap sheet{ownSheet ? LoadBitmapA(moduleHandle(), MAKEINTRESOURCEA(IDB_CHECK_BOXES))
                                : LoadBitmapA(nullptr, MAKEINTRESOURCEA(systemSheet))};
    if (!sheet) return nullptr;
    const BITMAP shape = shapeOf(sheet);
    const RECT cell{0, 0, shape.bmWidth / sheetColumns, shape.bmHeight / sheetRows};

    const MemoryDc source{nullptr};
    const Selected sheetSelection{source, sheet};
    // In colours of the screen: the system's sheet may be monochrome, and a glyph made after its kind would draw as
    // a solid square in the colours of the cell's text.
    const HBITMAP bitmap = [&] {
        const WindowDc screen{nullptr};
        return CreateCompatibleBitmap(screen, cell.right, cell.bottom);
    }();
    if (!bitmap) return nullptr;
    const MemoryDc target{nullptr};
    const Selected selection{target, bitmap};
    SetTextColor(target, RGB(0, 0, 0));
    SetBkColor(target, RGB(255, 255, 255));
    FillRect(target, &cell, Brush{background});
    BitBlt(target, 0, 0, cell.right, cell.bottom, source, HIWORD(glyph) * cell.right, LOWORD(glyph) * cell.bottom,
           SRCCOPY);
    return bitmap;
}

void ZTAPI osLoadCheckBoxBitmapSize(uint16_t* width, uint16_t* height) {
    static const BITMAP shape = shapeOf(Bitmap{osLoadCheckBoxBitmap(OS_GLYPH_CHECK_BOX | OS_GLYPH_CHECKED, 0, false)});
    if (width) *width = static_cast<uint16_t>(shape.bmWidth);
    if (height) *height = static_cast<uint16_t>(shape.bmHeight);
}
