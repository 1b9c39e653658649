/*
 * Draws shapes with GDI. paint skips hidden shapes and passes the figure to the draw overload for
 * its type, which takes brushes and pens from two caches and draws on the target context. The
 * reference context is only asked, for instance for its colour depth and background colour. If it
 * is monochrome, polylines turn black and polygons get white or a black hatch, while fillBox and
 * colorBrush keep to the colours they are given.
 */
#include "bgraph/render/scene/painter.h"

namespace bgraph {
namespace {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);

// Every item may have a colour of its own, and a process has only so many GDI handles.
constexpr size_t cacheLimit = 256;

// A pattern is drawn in the background colour, and the shape's own colour shows through its gaps.
uint32_t brushColorOf(const Ink& ink) {
    return (ink.colors.fill ? ink.colors.background : ink.colors.*ink.role).value();
}

// The background of hatches and broken lines, for one shape. A metafile cannot tell its colour; the reference can.
class Background {
public:
    // SetBkMode returns the mode it replaces, so this one call sets the new mode and keeps the old
    // one for the destructor.
    Background(HDC reference, HDC target, int mode)
        : target_{target}, color_{GetBkColor(reference)}, mode_{SetBkMode(target, mode)} {}
    Background(const Background&) = delete;
    ~Background() {
        SetBkColor(target_, rgbOf(color_));
        SetBkMode(target_, mode_);
    }

private:
    HDC target_;
    COLORREF color_;
    int mode_;
};

// In logical coordinates, so that it holds wherever the target's origin lies and however a metafile is played. An old
// metafile knows no paths, and gets the box around the polygon.
void narrowClipping(HDC target, const Points& polygon) {
    const auto [left, right] = std::ranges::minmax(polygon, {}, &POINT::x);
    const auto [top, bottom] = std::ranges::minmax(polygon, {}, &POINT::y);
    IntersectClipRect(target, left.x, top.y, right.x, bottom.y);

    // For an upright rectangle the box is already exact, so only a polygon with a slanted edge
    // goes on to build a path.
    const auto isSlanted = [](POINT from, POINT to) { return from.x != to.x && from.y != to.y; };
    if (std::ranges::adjacent_find(polygon, isSlanted) == polygon.end() || !BeginPath(target)) return;
    Polygon(target, polygon.data(), static_cast<int>(polygon.size()));
    EndPath(target);
    // RGN_AND can only narrow the region, so the caller's clipping and the box above stay in
    // force.
    SelectClipPath(target, RGN_AND);
}

}  // namespace

BrushStyle monochromeBrush(uint32_t color, int32_t fill) {
    if (isTransparent(color) || rgbOf(color) == white) return {white, 0};
    if (fill) return {black, fill};
    // A default series colour is known by its position: 7 gives 7 % 6 + 1 = 2, so positions 1 and
    // 7 share a hatch.
    for (int position = 0; position < 16; ++position) {
        if (bgrDefaultSeriesColor(position) == color) return {black, position % 6 + 1};
    }
    // Other colours differ only by their lowest bit: even gives 1, odd gives 2.
    return {black, static_cast<int32_t>(color & 1) + 1};
}

Painter::Painter(HDC reference, HDC target)
    : reference_{reference},
      target_{target},
      monochrome_{isMonochrome(GetDeviceCaps(reference, BITSPIXEL), GetDeviceCaps(reference, PLANES),
                               GetDeviceCaps(reference, NUMCOLORS))} {}

void Painter::paint(const BgrShape& shape) {
    if (shape.element.hidden) return;
    // The caches are emptied here, before drawing starts, so that no handle fetched for the
    // current figure is deleted while it is in use. This is also why a handle from colorBrush
    // lasts only until the next shape.
    if (brushes_.size() > cacheLimit) brushes_.clear();
    if (pens_.size() > cacheLimit) pens_.clear();
    std::visit([this](const auto& figure) { draw(figure); }, shape.figure);
}

void Painter::paintPlain(const BgrShape& shape) {
    const auto* text = std::get_if<BgrClippedText>(&shape.figure);
    if (!text || shape.element.hidden || shape.depthSorted) return;
    bgrValueDrawText(text->value, reference_, target_, text->anchor, text->alignment,
                     {text->box.width, text->box.height});
}

void Painter::fillBox(const BgrColorSet& colors, const Box& box, bool framed) {
    const RECT area{box.x, box.y, box.right(), box.bottom()};
    FillRect(target_, &area, brush({rgbOf(colors.background.value()), colors.fill}));
    if (framed) FrameRect(target_, &area, brush({rgbOf(colors.foreground.value()), colors.fill}));
}

HBRUSH Painter::colorBrush(const Ink& ink) { return brush({rgbOf(brushColorOf(ink)), ink.colors.fill}); }

void Painter::draw(const BgrPolyline& line) {
    const Background background{reference_, target_, TRANSPARENT};
    const COLORREF color = monochrome_ ? black : rgbOf((line.ink.colors.*line.ink.role).value());
    const support::Selected selection{target_, pen(color, line.style)};
    Polyline(target_, line.points.data(), static_cast<int>(line.points.size()));
}

void Painter::draw(const BgrPolygon& polygon) {
    const Ink& ink = polygon.ink;
    const Background background{reference_, target_, OPAQUE};
    // GDI fills the gaps of a hatch with the context's background colour, so it must be set before
    // Polygon. A solid brush has no gaps.
    if (monochrome_ || ink.colors.fill)
        SetBkColor(target_, monochrome_ ? white : rgbOf((ink.colors.*ink.role).value()));
    const support::Selected inside{
        target_, monochrome_ ? brush(monochromeBrush(brushColorOf(ink), ink.colors.fill)) : colorBrush(ink)};
    const support::Selected outline{target_, pen(rgbOf(ink.colors.background.value()), BGR_LINE_SOLID)};
    Polygon(target_, polygon.points.data(), static_cast<int>(polygon.points.size()));
}

void Painter::draw(const BgrSymbolShape& symbol) {
    if (!symbol.bitmap) return;
    bgrBitmapDrawCentered(*symbol.bitmap, reference_, target_, symbol.centre, symbol.size, symbol.color.value());
}

void Painter::draw(const BgrClippedText& text) {
    // Declared outside the condition so that the saved state lives until the text is drawn.
    std::optional<support::SavedDc> callersClipping;
    if (!text.clip.empty()) {
        callersClipping.emplace(target_);
        narrowClipping(target_, text.clip);
    }
    bgrValueDrawTextRotated(text.value, reference_, target_, text.anchor, text.alignment,
                            text.clip.empty() ? text.box : Box{});
}

// The lookup inserts an empty brush for a new style, which is then filled in. Fill 0 gives a solid
// brush, and fill 3 gives hatch style 2. If creation fails, the entry stays empty and the next
// request tries again.
HBRUSH Painter::brush(BrushStyle style) {
    support::Brush& brush = brushes_[style];
    if (!brush.get()) {
        brush = style.fill ? support::Brush{static_cast<int16_t>(style.fill) - 1, style.color}
                           : support::Brush{style.color};
    }
    return brush;
}

HPEN Painter::pen(COLORREF color, int32_t style) {
    // try_emplace creates a pen only for a new pair of colour and style. A style of 0x0203 means
    // line style 3 with width 2.
    return pens_.try_emplace({color, style}, LOBYTE(style), HIBYTE(style), color).first->second;
}

}  // namespace bgraph
