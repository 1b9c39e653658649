/*
 * Paints a sample from a display record and a formatted value. The record gives the font and the
 * background that fills the area, and the text goes out at the point that startOf() works out from
 * alignment, rotation and font height.
 */
#include "bgraph/pages/text_sample.h"

#include "bgraph/text_layout.h"
#include "bgraph/unaligned.h"
#include "support/gdi/device.h"

namespace bgraph {
namespace {

// Gives the reference point for top-aligned text, with angles in tenths of a degree. At 900, width
// 100 and size 20, x is 40, so the upright line takes about 40 to 60.
POINT startOf(const BgrDisplayAttr& look, int width, int height) {
    constexpr int margin = 5;
    const int size = std::abs(look.font.lfHeight);
    const int escapement = look.font.lfEscapement;
    if (escapement == 900) return {(width - size) / 2, height / 2};
    if (escapement == 2700) return {(width + size) / 2, height / 2};

    if (look.alignment == BGR_ALIGN_LEFT) return {margin, (height - size) / 2};
    if (look.alignment == BGR_ALIGN_RIGHT) return {width - margin, (height - size) / 2};
    if (escapement == 450) return {width / 2 - 7 * size / 10, height / 2 - 7 * size / 20};
    if (escapement == 3150) return {width / 2 + 7 * size / 20, height / 2 - 7 * size / 20};
    return {width / 2, (height - size) / 2};
}

}  // namespace

void bgrTextPagePaintSample(HDC dc, const RECT& area, const BgrDisplayAttr& look, const FormattedText& text) {
    const LOGFONTA& defaults = bgrDefaultLogFont();
    LOGFONTA description = readUnaligned<LOGFONTA>(&look.font);
    description.lfOutPrecision = defaults.lfOutPrecision;
    description.lfClipPrecision = defaults.lfClipPrecision;
    description.lfQuality = defaults.lfQuality;
    description.lfPitchAndFamily = defaults.lfPitchAndFamily;
    const support::Font font{description};
    const COLORREF background =
        isTransparent(look.backColor) ? RGB(192, 192, 192) : rgbOf(bgrResolveColor(look.backColor));

    // Declared after the font, so it is undone first and deselects the font before that is
    // deleted.
    const support::SavedDc saved{dc};
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    FillRect(dc, &area, support::Brush{background});
    SelectObject(dc, font);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, background);
    SetTextColor(dc, rgbOf(text.color ? text.color : bgrResolveColor(look.textColor)));
    SetTextAlign(dc, bgrTextAlignFlags(look.alignment, alignTop));
    // Right and bottom serve as width and height, so the area must start at 0, 0.
    const POINT start = startOf(look, area.right, area.bottom);
    support::textOut(dc, start.x, start.y, text.text);
}

}  // namespace bgraph
