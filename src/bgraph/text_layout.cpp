/*
 * Measures, cuts and draws texts that may have several lines and be turned. Sizes come from adding
 * up character widths on the reference device, while the output goes to the target, so the two may
 * differ. Angles are in tenths of a degree, counterclockwise, and y grows downwards, which is why
 * sines are subtracted from y. Drawing expands the escapes first, then places each line with
 * bgrTextLineOffset and cuts it with bgrTextFit. Several functions write to the attribute they are
 * given, normalizing its escapement or setting its font height.
 */
#include "bgraph/text_layout.h"

#include "bgraph/numbers.h"
#include "bgraph/text_escapes.h"
#include "support/gdi/device.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ranges>

namespace bgraph {
namespace {

constexpr size_t measuredTextSize = 1024;
constexpr size_t drawnTextSize = 2048;

double radians(int escapement, double plusDegrees = 0) { return (escapement / 10.0 + plusDegrees) * radiansPerDegree; }

// The attribute's font, selected into a context for as long as it is being measured.
class FontMetrics {
public:
    FontMetrics(const BgrTextAttr& attr, HDC dc) : dc_{dc}, font_{attr.font}, selection_{dc, font_} {}

    // False when the font could not be made or the context did not take it; widths would then
    // belong to another font.
    bool isSelected() const { return font_.get() && GetCurrentObject(dc_, OBJ_FONT) == font_.get(); }
    bool loadWidths() { return GetCharWidthA(dc_, 0, 255, widths_.data()); }
    // The cast keeps characters above 127 from becoming negative indexes.
    int width(char character) const { return character == '\r' ? 0 : widths_[static_cast<unsigned char>(character)]; }

    int lineHeight() const {
        const TEXTMETRICA metrics = support::textMetrics(dc_);
        return metrics.tmHeight + metrics.tmExternalLeading;
    }

private:
    HDC dc_;
    // Declared before the selection so that it is destroyed after it: a font should not be deleted
    // while a context still holds it.
    support::Font font_;
    support::Selected selection_;
    std::array<int, 256> widths_{};
};

// The part of a line through `start` that lies between two parallel edges, as distances along the line.
void clipToEdges(double start, double direction, double low, double high, double& from, double& to) {
    // A line almost parallel to the edges is not limited by them, and dividing would give huge
    // distances. Otherwise, start 10, direction 0.5 and edges 0 and 100 give the distances -20 to
    // 180. A negative direction swaps the two, hence the min and max below.
    if (std::abs(direction) < 0.00001) return;
    const double first = (low - start) / direction;
    const double second = (high - start) / direction;
    from = std::max(from, std::min(first, second));
    to = std::min(to, std::max(first, second));
}

void drawLines(const BgrValue& value, HDC reference, HDC target, POINT anchor, TextAlignment alignment,
               const Box& box) {
    BgrTextAttr& attr = *value.textAttr();
    const FormattedText formatted = value.FormatText(drawnTextSize);
    // The lines below are views into this string, so it must outlive the loop.
    const std::string expanded = bgrTextExpand(formatted.text);
    const TextOutput output{attr, target, alignment, formatted.color};

    int number = 0;
    for (const auto piece : std::views::split(expanded, '\n')) {
        // Blank lines are counted too, so they keep their space.
        const POINT start = bgrTextLineOffset(attr, reference, ++number, anchor);
        std::string_view line{piece.begin(), piece.end()};
        // Left in, the first half of a "~r~n" would be drawn as a character.
        if (line.ends_with('\r')) line.remove_suffix(1);
        // A box without width means no cutting. With a width but no height, nothing of the line is
        // left.
        if (box.width > 0) line = bgrTextFit(attr, reference, start, box, line);
        support::textOut(target, start.x, start.y, line);
    }
}

}  // namespace

UINT bgrTextAlignFlags(int32_t horizontal, int32_t vertical) {
    const UINT across = horizontal == BGR_ALIGN_CENTER ? TA_CENTER : horizontal == BGR_ALIGN_RIGHT ? TA_RIGHT : TA_LEFT;
    return across | (vertical == alignBottom ? TA_BOTTOM : vertical == alignBaseline ? TA_BASELINE : TA_TOP);
}

int bgrTextLineHeight(const BgrTextAttr& attr, HDC reference) { return FontMetrics{attr, reference}.lineHeight(); }

// Answers 0 when measured, 1 for an empty text, -1 when the font cannot be selected and -2 when
// its widths cannot be read; the size is zero in all cases but the first. The width is that of the
// widest line: with characters 10 wide, "abc~nde" is 30 wide and two lines high.
int bgrTextExtent(const BgrTextAttr& attr, HDC reference, std::string_view text, SIZE& size) {
    size = {};
    if (text.empty()) return 1;
    FontMetrics font{attr, reference};
    if (!font.isSelected()) return -1;
    if (!font.loadWidths()) return -2;

    int lines = 1;
    LONG lineWidth = 0;
    for (const char character : bgrTextExpand(text)) {
        lines += character == '\n';
        lineWidth = character == '\n' ? 0 : lineWidth + font.width(character);
        size.cx = std::max(size.cx, lineWidth);
    }
    size.cy = lines * font.lineHeight();
    return 0;
}

// Gives the upright rectangle around the turned text. A failed measurement is seen only in the
// size, which stays zero while the result is 0.
int bgrTextExtentRotated(BgrTextAttr& attr, HDC reference, std::string_view text, SIZE& size) {
    if (bgrTextExtent(attr, reference, text, size) == 1) return 1;
    bgrTextAttrNormalizeEscapement(attr);

    const int escapement = attr.font.lfEscapement;
    // At 900 and 2700 the sides change places; at 0 and 1800 they stay. Handling right angles here
    // keeps them free of rounding.
    if (escapement % 1800 == 900) std::swap(size.cx, size.cy);
    if (escapement % 900 == 0) return 0;

    const double along = radians(escapement);
    const double across = radians(escapement, 90);
    // Each side adds the shares of the text's length and height: 100 by 20 at 450 gives about 71 +
    // 14 = 85 both ways.
    size = {rounded(std::abs(std::cos(along)) * size.cx) + rounded(std::abs(std::cos(across)) * size.cy),
            rounded(std::abs(std::sin(along)) * size.cx) + rounded(std::abs(std::sin(across)) * size.cy)};
    return 0;
}

// Moves the point from the box's top left corner to where the text must be anchored. Both kinds of
// measuring failure become -2; for an empty text the result is 1 and the point stays.
int bgrTextOrigin(const BgrTextAttr& attr, HDC reference, std::string_view text, SIZE box, POINT& point) {
    SIZE size;
    if (const int result = bgrTextExtent(attr, reference, text, size)) return result < 0 ? -2 : result;

    int dx = 0;
    if (attr.hAlign == BGR_ALIGN_LEFT) {
        point.x += 1;
        dx = -(size.cx / 2);
    } else if (attr.hAlign == BGR_ALIGN_RIGHT) {
        point.x += box.cx - 1;
        dx = size.cx / 2;
    } else {
        point.x += box.cx / 2;
    }
    // Half the height, so that the text is centred vertically. In a box 100 high, an unturned text
    // 20 high that is aligned to its bottom is anchored at 50 + 1 + 10 = 61 and covers 41 to 61.
    const int dy = attr.vAlign == alignBottom ? -(size.cy / 2) : size.cy / 2;

    point.y += box.cy / 2 + 1;
    if (attr.font.lfEscapement == 0) {
        point.y -= dy;
    } else {
        const double angle = radians(attr.font.lfEscapement);
        point.x += truncated(std::cos(angle) * dx - std::sin(angle) * dy);
        point.y -= truncated(dy * std::cos(angle) + dx * std::sin(angle));
    }
    return 0;
}

POINT bgrTextLineOffset(const BgrTextAttr& attr, HDC reference, int line, POINT anchor) {
    if (line <= 1) return anchor;
    const int offset = (line - 1) * bgrTextLineHeight(attr, reference);
    if (attr.font.lfEscapement == 0) return {anchor.x, anchor.y + offset};
    // The next line lies a quarter turn clockwise from the reading direction. For text that reads
    // upwards, at 900, that is to the right.
    const double down = radians(attr.font.lfEscapement, 270);
    return {anchor.x + truncated(std::cos(down) * offset), anchor.y - truncated(std::sin(down) * offset)};
}

// The length available in the reading direction. At right angles it is a whole side of the box,
// wherever the anchor is; otherwise it is the stretch of a slanted line inside the box, including
// any part before the anchor.
int bgrTextSpan(BgrTextAttr& attr, HDC reference, POINT anchor, const Box& box) {
    bgrTextAttrNormalizeEscapement(attr);
    const int escapement = attr.font.lfEscapement;
    if (escapement % 900 == 0) return escapement % 1800 == 0 ? box.width : box.height;

    const POINT base = bgrTextLineOffset(attr, reference, 2, anchor);
    double from = -HUGE_VAL;
    double to = HUGE_VAL;
    clipToEdges(base.x, std::cos(radians(escapement)), box.x, static_cast<double>(box.x) + box.width, from, to);
    clipToEdges(base.y, -std::sin(radians(escapement)), box.y, static_cast<double>(box.y) + box.height, from, to);
    // The difference is negative when the line misses the box.
    return std::max(0, truncated(to - from));
}

// Returns a view into the given text, which must stay alive. It expects escapes to be expanded
// already and looks no further than the first line break.
std::string_view bgrTextFit(BgrTextAttr& attr, HDC reference, POINT anchor, const Box& box, std::string_view expanded) {
    int room = box.width < 1 || box.height < 1 ? 0 : bgrTextSpan(attr, reference, anchor, box);
    if (room < 1) return expanded.substr(0, 0);

    const std::string_view line = expanded.substr(0, expanded.find_first_of("\r\n"));
    FontMetrics font{attr, reference};
    if (!font.isSelected() || !font.loadWidths()) return line;
    // Characters are taken while the room does not drop below zero, so an exact fit counts: room
    // 25 and widths of 10 leave two characters.
    size_t length = 0;
    while (length < line.size() && (room -= font.width(line[length])) >= 0) ++length;
    return line.substr(0, length);
}

int bgrTextAttrFitFont(BgrTextAttr& attr, HDC reference, std::string_view text, SIZE box) {
    if (!attr.autoSize) return -1;
    if (box.cx == 0 || box.cy == 0) return -2;
    SIZE size;
    bgrTextExtentRotated(attr, reference, text, size);
    // Covers empty texts and failed measurements, and keeps the divisions below from dividing by
    // zero.
    if (size.cx == 0 || size.cy == 0) return -3;

    // The tighter side decides: a text of 100 by 20 in a box of 200 by 30 gets 1.5, not 2. Scaling
    // keeps the sign of the height, so -12 becomes -18.
    double scale = std::min(static_cast<double>(box.cx) / size.cx, static_cast<double>(box.cy) / size.cy);
    if (scale < 0.5) scale *= bgrTextLineCount(text);
    setAutoFontHeight(attr, truncated(attr.font.lfHeight * scale));
    return 0;
}

TextOutput::TextOutput(const BgrTextAttr& attr, HDC target, TextAlignment alignment, COLORREF formatColor)
    : target_{target}, font_{attr.font}, selection_{target, font_} {
    const uint32_t background = attr.colors().background.value();
    // For any other background the target keeps its mode. The old mode is never 0 when the call
    // succeeds, so the destructor can tell by it whether there is one to restore.
    if (isTransparent(background)) oldBackMode_ = SetBkMode(target, TRANSPARENT);
    // A format colour of 0 counts as no colour, so the attribute's foreground is used.
    oldTextColor_ = SetTextColor(target, rgbOf(rgbOf(formatColor) ? formatColor : attr.colors().foreground.value()));
    oldBackColor_ = SetBkColor(target, rgbOf(background));
    oldAlignment_ = SetTextAlign(
        target, bgrTextAlignFlags(alignment.horizontal == BGR_INHERITED ? attr.hAlign : alignment.horizontal,
                                  alignment.vertical == BGR_INHERITED ? attr.vAlign : alignment.vertical));
}

TextOutput::~TextOutput() {
    if (oldBackMode_) SetBkMode(target_, oldBackMode_);
    SetTextColor(target_, oldTextColor_);
    SetBkColor(target_, oldBackColor_);
    SetTextAlign(target_, oldAlignment_);
}

int bgrValueTextExtent(const BgrValue& value, HDC reference, SIZE& size) {
    return bgrTextExtentRotated(*value.textAttr(), reference, value.FormatText(measuredTextSize).text, size);
}

std::optional<Box> bgrValueTextRect(const BgrValue& value, HDC reference, POINT anchor) {
    const std::string text = value.FormatText(measuredTextSize).text;
    SIZE size;
    POINT origin{};
    bgrTextExtentRotated(*value.textAttr(), reference, text, size);
    // With a zero start and the text's own size as the box, the origin is the anchor's distance
    // from the corner, and subtracting it gives the corner. An empty text is no failure: it gives
    // an empty box at the anchor.
    if (bgrTextOrigin(*value.textAttr(), reference, text, size, origin) < 0) return std::nullopt;
    return Box{anchor.x - origin.x, anchor.y - origin.y, size.cx, size.cy};
}

void bgrValueDrawTextRotated(const BgrValue& value, HDC reference, HDC target, POINT anchor, TextAlignment alignment,
                             const Box& box) {
    LOGFONTA& font = value.textAttr()->font;
    // GDI expects both angles to be equal in its compatible graphics mode. The change stays in the
    // attribute, which other values may share.
    font.lfOrientation = font.lfEscapement;
    drawLines(value, reference, target, anchor, alignment, box);
}

void bgrValueDrawText(const BgrValue& value, HDC reference, HDC target, POINT anchor, TextAlignment alignment,
                      SIZE box) {
    drawLines(value, reference, target, anchor, alignment, {anchor.x, anchor.y, box.cx, box.cy});
}

}  // namespace bgraph
