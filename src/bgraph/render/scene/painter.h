// Paints shapes on a device, with hatches in place of colours where the device has none.
#pragma once

#include "bgraph/render/scene/shapes.h"

#include <map>

namespace bgraph {

constexpr bool isMonochrome(int bitsPerPixel, int planes, int colors) {
    return bitsPerPixel * planes <= 1 && colors <= 2;
}

struct BrushStyle {
    COLORREF color;
    int32_t fill;  // 0 solid, else a hatch style plus 1

    auto operator<=>(const BrushStyle&) const = default;
};

// What stands for a resolved colour on a monochrome device.
BrushStyle monochromeBrush(uint32_t color, int32_t fill);

// One pass of painting. The reference context decides on colours and metrics; only the target is drawn on.
class Painter {
public:
    Painter(HDC reference, HDC target);

    void paint(const BgrShape& shape);
    // Draws a text without turning its characters, and any other shape not at all.
    void paintPlain(const BgrShape& shape);
    // In the background colour, and framed in the foreground colour.
    void fillBox(const BgrColorSet& colors, const Box& box, bool framed);
    // The brush of a filled shape on a colour device. It lasts until the next shape is painted.
    HBRUSH colorBrush(const Ink& ink);

private:
    void draw(const BgrSolid3D&) {}
    void draw(const BgrPolyline& line);
    void draw(const BgrPolygon& polygon);
    void draw(const BgrSymbolShape& symbol);
    void draw(const BgrClippedText& text);
    HBRUSH brush(BrushStyle style);
    HPEN pen(COLORREF color, int32_t style);

    HDC reference_;
    HDC target_;
    bool monochrome_;
    std::map<BrushStyle, support::Brush> brushes_;
    std::map<std::pair<COLORREF, int32_t>, support::Pen> pens_;
};

}  // namespace bgraph
