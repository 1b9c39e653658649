// The markers that series and items show at their points.
#pragma once

#include <zentable/graph_types.h>

#include "support/gdi/owners.h"

#include <map>
#include <memory>
#include <string>

namespace bgraph {

struct SymbolBitmap {
    support::Bitmap bitmap;
    BITMAP info{};
};

// A symbol that is shown but has no bitmap draws nothing, and can still be clicked.
struct BgrSymbol {
    int32_t code = BGR_SYMBOL_NONE;
    std::shared_ptr<const SymbolBitmap> bitmap;

    bool isShown() const { return code != BGR_SYMBOL_NONE && code != BGR_INHERITED; }
};

// One bitmap for all users of a symbol in a graph, deleted when the last of them goes.
class BgrBitmapCache {
public:
    // Null when the library has no bitmap of that name.
    std::shared_ptr<const SymbolBitmap> find(const std::string& name);
    BgrSymbol symbol(int32_t code);

private:
    std::map<std::string, std::weak_ptr<const SymbolBitmap>> bitmaps_;
};

// The symbol of the series at a position: they repeat after thirteen.
constexpr int32_t bgrSymbolFromIndex(int32_t position) { return (position - 1) % 13 + 1; }

constexpr uint32_t referenceTextColor = 0xFFFFFFFF;

// A monochrome bitmap is drawn as a mask in the colour; any other is copied.
void bgrBitmapDrawCentered(const SymbolBitmap& symbol, HDC reference, HDC target, POINT center, SIZE size,
                           uint32_t color);

}  // namespace bgraph
