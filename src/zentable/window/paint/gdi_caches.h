// The fonts, brushes and pens of a report, each made once, and the setting of an object's drawing attributes.
// Attributes are read for ZtInstance::evalRow. Replacing an attribute or changing a zoom needs no further call.
#pragma once

#include "zentable/model/objects.h"
#include "zentable/window/paint/context.h"

namespace zentable {

// One logical font on each class of device. Its handles last until ztFreeGdiCaches, or until nobody holds the entry.
struct ZtFontCacheEntry {
    LOGFONTA logFont{};
    support::Font screenFont;
    support::Font printerFont;
    support::Font measureFont;
    int lineHeight = 0;  // of the last font made
    int charExtra = 0;   // widens the preview's text to the printer's
};

// True when the font can differ from row to row.
bool ztFontFromAttrs(ZtInstance& instance, const ZtFontAttrs& font, LOGFONTA& logFont, HDC dc);

ZtFontCacheEntry& ztSelectFont(ZtInstance& instance, ZtFontAttrs& font, ZtPaintContext& context);
// The entry with its `measureFont` made; the context's font stays.
FontRef measuringFont(ZtInstance& instance, ZtFontAttrs& font, ZtPaintContext& context);
// The screen font's average width * 100000 / its line height; 0 until it has been selected.
int32_t fontWidthRatio(const ZtFontAttrs& font);

void ztSelectBrush(ZtInstance& instance, const BrushAttrs& brush, ZtPaintContext& context);
void ztSelectPen(ZtInstance& instance, const PenAttrs& pen, ZtPaintContext& context);
void ztSetBkAttrs(ZtInstance& instance, const Background& background, ZtPaintContext& context);
// None for a transparent background, which is also what an object without a background colour has.
std::optional<uint32_t> opaqueColor(ZtInstance& instance, const Background& background);
void ztSetTextColor(ZtInstance& instance, uint32_t color, ZtPaintContext& context);
void fillWithColor(HDC dc, const RECT& area, COLORREF color);
// The same with the report's cached brush, for fills that recur on every row.
void fillWithColor(const ZtInstance& instance, HDC dc, const RECT& area, COLORREF color);
void setBackColor(ZtPaintContext& context, COLORREF color);
void setTransparent(ZtPaintContext& context, bool transparent);

void ztFreeGdiCaches(ZtInstance& instance, bool keepScreenFonts);
// Drops what objects keep for one device and zoom.
void ztResetObjectCaches(ZtInstance& instance);

}  // namespace zentable
