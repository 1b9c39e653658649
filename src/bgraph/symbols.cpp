/*
 * Loads the named bitmaps behind symbols and draws them centred on a point. The cache holds weak
 * references, so the symbols own the bitmaps and a later request loads again once all owners are
 * gone.
 */
#include "bgraph/symbols.h"

#include "bgraph/colors.h"
#include "bgraph/keywords.h"
#include "support/os/module.h"

namespace bgraph {

std::shared_ptr<const SymbolBitmap> BgrBitmapCache::find(const std::string& name) {
    if (auto cached = bitmaps_[name].lock()) return cached;

    auto loaded = std::make_shared<SymbolBitmap>(support::Bitmap{LoadBitmapA(support::moduleHandle(), name.c_str())});
    // This also catches a failed load, since a null handle has no object data. The entry then
    // stays empty, and the next request tries again.
    if (!GetObjectA(loaded->bitmap.get(), sizeof loaded->info, &loaded->info)) return nullptr;
    bitmaps_[name] = loaded;
    return loaded;
}

BgrSymbol BgrBitmapCache::symbol(int32_t code) {
    const auto name = symbolNames.text(code);
    return {code, name ? find(*name) : nullptr};
}

void bgrBitmapDrawCentered(const SymbolBitmap& symbol, HDC reference, HDC target, POINT center, SIZE size,
                           uint32_t color) {
    const support::MemoryDc source{reference};
    const support::Selected selection{source, symbol.bitmap};
    const auto stretch = [&](DWORD operation) {
        StretchBlt(target, center.x - size.cx / 2, center.y - size.cy / 2, size.cx, size.cy, source, 0, 0,
                   symbol.info.bmWidth, symbol.info.bmHeight, operation);
    };

    if (symbol.info.bmPlanes != 1 || symbol.info.bmBitsPixel != 1) return stretch(SRCCOPY);
    if (GetDeviceCaps(reference, PLANES) == 1 && GetDeviceCaps(reference, BITSPIXEL) == 1) return stretch(SRCAND);

    const COLORREF ink = color == referenceTextColor ? GetTextColor(reference) : rgbOf(color);
    const COLORREF oldText = SetTextColor(target, RGB(0, 0, 0));
    const COLORREF oldBackground = SetBkColor(target, RGB(255, 255, 255));
    // Two passes give a transparent marker: the first blackens the target under the 0 bits and
    // keeps the rest, the second adds the ink to those black places only.
    stretch(SRCAND);
    SetTextColor(target, ink);
    SetBkColor(target, RGB(0, 0, 0));
    stretch(SRCPAINT);
    SetTextColor(target, oldText);
    SetBkColor(target, oldBackground);
}

}  // namespace bgraph
