// Brushes, pens and colours, and the release of the caches. The fonts are in fonts.cpp.
#include "zentable/window/paint/gdi_caches.h"

#include <algorithm>

#include "zentable/model/colors.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/handle_cache.h"
#include "zentable/window/paint/object_painters.h"

namespace zentable {

namespace {

constexpr uint32_t rgbBits = 0xFFFFFF;

// Cutting off the high byte makes colours with equal red, green and blue share one cache key.
COLORREF colorOf(ZtInstance& instance, const ExprRef& attribute) {
    return ztResolveColor(attributeInt(instance, attribute)) & rgbBits;
}

// The colour takes the low 32 bits, the style the next 16 and the width the top 16. The 16-bit
// parameters keep the parts from overlapping: a pattern of -1 becomes 0xFFFF and does not reach
// into the width.
uint64_t keyOf(COLORREF color, uint16_t style, uint16_t width = 0) {
    return color | uint64_t{style} << 32 | uint64_t{width} << 48;
}

// The position is the pattern number: 0 is horizontal, 3 a cross, and 6, one past the end, means
// solid.
constexpr int hatches[] = {HS_HORIZONTAL, HS_BDIAGONAL, HS_VERTICAL, HS_CROSS, HS_FDIAGONAL, HS_DIAGCROSS};
constexpr int solid = std::size(hatches);  // the pattern after the hatches

// Null stands for no fill.
support::Brush createBrush(int pattern, COLORREF color) {
    if (pattern == solid) return support::Brush{color};
    return pattern >= 0 && pattern < solid ? support::Brush{hatches[pattern], color} : support::Brush{};
}

void fillWithBrush(HDC dc, const RECT& area, HBRUSH brush) {
    const support::Selected selected{dc, brush};
    PatBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, PATCOPY);
}

bool isMonochrome(HDC dc) {
    // Both tests are needed: NUMCOLORS is -1 on devices with more than 8 bits per pixel, which
    // would pass the second test alone.
    return GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) < 2 && GetDeviceCaps(dc, NUMCOLORS) < 3;
}

}  // namespace

void ztSelectBrush(ZtInstance& instance, const BrushAttrs& brush, ZtPaintContext& context) {
    const auto pattern = static_cast<int16_t>(attributeInt(instance, brush.hatch));
    const COLORREF color = colorOf(instance, brush.color);
    const auto& entry = instance.paintCaches->brushes.get(
        keyOf(color, pattern), [&] { return std::make_shared<support::Brush>(createBrush(pattern, color)); });
    if (context.selected.brush == entry) return;
    // A pattern that is neither a hatch nor solid has an empty brush in the cache. The stock null
    // brush is selected for it, so that the previous fill does not stay in force.
    SelectObject(context.dc, *entry ? HBRUSH{*entry} : GetStockObject(NULL_BRUSH));
    // Sharing the ownership keeps the selected brush alive when ztFreeGdiCaches clears the cache.
    context.selected.brush = entry;
}

void ztSelectPen(ZtInstance& instance, const PenAttrs& pen, ZtPaintContext& context) {
    const auto given = static_cast<int16_t>(attributeInt(instance, pen.style));
    const int style = given >= PS_DASH && given <= PS_INSIDEFRAME ? given : PS_SOLID;
    // At least 1, and no more than the 16 bits that keyOf has for a width.
    const int width = std::clamp<int32_t>(attributeInt(instance, pen.width), 1, INT16_MAX);
    const COLORREF color = colorOf(instance, pen.color);
    const auto& entry = instance.paintCaches->pens.get(
        keyOf(color, style, width), [&] { return std::make_shared<support::Pen>(style, width, color); });
    if (context.selected.pen == entry) return;
    SelectObject(context.dc, *entry);
    context.selected.pen = entry;
}

void ztSetBkAttrs(ZtInstance& instance, const Background& background, ZtPaintContext& context) {
    const uint32_t color = attributeInt(instance, background.color);
    setTransparent(context, !opaqueColor(instance, background));
    setBackColor(context, (color & transparentColorBit ? color : ztResolveColor(color)) & rgbBits);
}

// No value means a transparent background: there is no colour attribute, the mode is 1, or the
// colour has the transparent bit. Otherwise the colour is returned unresolved, and the caller
// still has to pass it through ztResolveColor.
std::optional<uint32_t> opaqueColor(ZtInstance& instance, const Background& background) {
    constexpr int transparentMode = 1;
    if (!background.color || attributeInt(instance, background.mode) == transparentMode) return std::nullopt;
    const uint32_t color = attributeInt(instance, background.color);
    return color & transparentColorBit ? std::nullopt : std::optional{color};
}

void ztSetTextColor(ZtInstance& instance, uint32_t color, ZtPaintContext& context) {
    if (context.selected.textColor == color) return;
    // On a monochrome printer every colour but white becomes black, unless keepColors is set.
    // White is spared, so that white text on a dark fill does not turn black.
    if (instance.printing && !instance.keepColors && color != rgbBits && isMonochrome(context.measuringDc(instance))) {
        color = 0;
    }
    SetTextColor(context.dc, ztResolveColor(color));
    context.selected.textColor = color;
}

void fillWithColor(HDC dc, const RECT& area, COLORREF color) { fillWithBrush(dc, area, support::Brush{color}); }

void fillWithColor(const ZtInstance& instance, HDC dc, const RECT& area, COLORREF color) {
    // Uses the caches only if they exist already; without them the brush lives for this one call.
    // The key is the one that ztSelectBrush builds for a solid pattern, so both share an entry.
    PaintCaches* caches = instance.paintCaches.find();
    if (!caches) return fillWithColor(dc, area, color);
    color &= rgbBits;
    fillWithBrush(dc, area, *caches->brushes.get(keyOf(color, solid), [&] {
        return std::make_shared<support::Brush>(createBrush(solid, color));
    }));
}

void setBackColor(ZtPaintContext& context, COLORREF color) {
    // The member has no value at first or after it was cleared, and that differs from every
    // colour, so the next call always reaches the device.
    if (std::exchange(context.selected.backColor, color) != color) SetBkColor(context.dc, color);
}

void setTransparent(ZtPaintContext& context, bool transparent) {
    if (std::exchange(context.selected.transparent, transparent) == transparent) return;
    SetBkMode(context.dc, transparent ? TRANSPARENT : OPAQUE);
    // The measuring device follows, but only when the mode changes; a refDC set later keeps its
    // own mode until then.
    if (context.refDC) SetBkMode(context.refDC, transparent ? TRANSPARENT : OPAQUE);
}

// Printer fonts are always released, screen and measuring fonts only without keepScreenFonts. The
// font entries themselves stay, and ztSelectFont fills them again when they are next used.
void ztFreeGdiCaches(ZtInstance& instance, bool keepScreenFonts) {
    PaintCaches* caches = instance.paintCaches.find();
    if (!caches) return;
    for (const auto& [key, entry] : caches->fonts.entries) {
        entry->printerFont.reset();
        if (keepScreenFonts) continue;
        entry->screenFont.reset();
        entry->measureFont.reset();
    }
    caches->brushes.entries.clear();
    caches->pens.entries.clear();
    if (!keepScreenFonts) caches->backBuffer.release();
}

void BackBuffer::release() {
    // GDI does not delete a bitmap that is selected into a device, so the first one goes back
    // before ours is freed, and the device goes last.
    if (dc && firstBitmap) SelectObject(dc, firstBitmap);
    bitmap.reset();
    dc.reset();
    firstBitmap = nullptr;
    size = {};
}

void ztResetObjectCaches(ZtInstance& instance) { dropLoadedPictures(instance); }

}  // namespace zentable
