// Lines of text turned by the font's angle about a point of their box, in a font shrunk to fit if the caller wishes.
#include <zentable/drawing.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "support/gdi/device.h"
#include "support/text/multibyte.h"

using namespace support;

namespace {

// Slightly above pi / 180. Positions are truncated, so the exact value would move the text of existing reports.
constexpr double radiansPerDegree = 0.01745331111111111;
constexpr int smallestFontHeight = 6;

enum class Overflow { None, AtBlank, Elsewhere };

struct Layout {
    std::vector<std::string_view> lines;
    Overflow overflow = Overflow::None;
};

struct LineEnd {
    const char* end;   // null: a word that is too wide stands before a blank
    const char* next;  // null: this is the last line
    bool foundAtBlank = false;
};

LineEnd findLineEnd(HDC dc, const char* start, int width) {
    const char* breakPoint = nullptr;
    for (const char* at = start;; ++at) {
        at += std::strcspn(at, " \r\n");
        if (*at == '\r' || *at == '\n') return {at, at + (at[0] == '\r' && at[1] == '\n' ? 2 : 1)};

        const bool atBlank = *at == ' ';
        if (at == start || textExtent(dc, {start, at}).cx <= width) {
            if (!atBlank) return {at, nullptr};
            breakPoint = at;
        } else if (breakPoint) {
            return {breakPoint, breakPoint + 1, atBlank};
        } else if (atBlank) {
            return {nullptr, nullptr, true};
        } else {
            const char* second = start + (isLeadByte(start[0]) && start[1] ? 2 : 1);
            return {second, second};
        }
    }
}

Layout layOut(HDC dc, const char* text, int width, int maxLines) {
    Layout layout;
    while (text) {
        const LineEnd line = findLineEnd(dc, text, width);
        if (line.end) layout.lines.emplace_back(text, line.end);
        if (!line.end || std::ssize(layout.lines) > maxLines) {
            layout.overflow = line.foundAtBlank ? Overflow::AtBlank : Overflow::Elsewhere;
            break;
        }
        text = line.next;
    }
    return layout;
}

bool shrink(HDC dc, LOGFONTA& font, Overflow overflow) {
    if (overflow == Overflow::None || std::abs(font.lfHeight) <= smallestFontHeight) return false;
    if (overflow == Overflow::AtBlank && isMetafile(dc)) return false;
    font.lfHeight += font.lfHeight < 0 ? 1 : -1;
    DeleteObject(SelectObject(dc, CreateFontIndirectA(&font)));
    return true;
}

int lineHeightOf(HDC dc) { return std::max<int>(textMetrics(dc).tmHeight, 1); }

LONG centerOf(const RECT& box) { return box.left + (box.right - box.left) / 2; }

POINT originOf(const RECT& box, uint32_t flags) {
    POINT origin{box.left, box.top};
    if (flags & SH_TURN_ORIGIN_CENTER) {
        origin.x = centerOf(box);
    } else if (flags & SH_TURN_ORIGIN_RIGHT) {
        origin.x = box.right;
    }
    if (flags & SH_TURN_ORIGIN_BOTTOM) {
        origin.y = box.bottom;
    } else if (flags & SH_TURN_ORIGIN_MIDDLE) {
        origin.y = std::min(box.top, box.bottom) + std::abs(box.bottom - box.top) / 2;
    }
    return origin;
}

struct Anchor {
    LONG x;
    UINT alignment;
};

Anchor anchorOf(const RECT& box, uint32_t flags) {
    if (flags & SH_TURN_ANCHOR_CENTER) return {centerOf(box), TA_CENTER};
    if (flags & SH_TURN_ANCHOR_RIGHT) return {box.right, TA_RIGHT};
    return {box.left, TA_LEFT};
}

void draw(HDC dc, const Layout& layout, const RECT& box, int lineHeight, LONG escapement, uint32_t flags) {
    const double angle = escapement * 0.1 * radiansPerDegree;
    const double sine = std::sin(angle);
    const double cosine = std::cos(angle);
    const POINT origin = originOf(box, flags);
    const Anchor anchor = anchorOf(box, flags);
    SetTextAlign(dc, anchor.alignment | TA_TOP);

    const double across = anchor.x - origin.x;
    double down = box.top - origin.y;
    for (const std::string_view line : layout.lines) {
        textOut(dc, static_cast<int>(origin.x + across * cosine + down * sine),
                static_cast<int>(origin.y - across * sine + down * cosine), line);
        down += lineHeight;
    }
}

}  // namespace

int32_t ZTAPI shDrawText(HDC dc, const char* text, const RECT* box, LOGFONTA* font, uint32_t flags,
                         HDC measuringDc) try {
    if (!text) text = "";
    const UINT alignment = GetTextAlign(measuringDc);
    const int width = box->right - box->left;
    const int height = std::abs(box->bottom - box->top);
    int lineHeight = lineHeightOf(measuringDc);
    int maxLines =
        std::max(static_cast<int>(std::ranges::count(std::string_view{text}, '\n')), height / lineHeight) + 1;

    Layout layout = layOut(measuringDc, text, width, maxLines);
    while (flags & SH_TURN_SHRINK && shrink(dc, *font, layout.overflow)) {
        lineHeight = lineHeightOf(dc);
        maxLines = height / lineHeight + 1;
        layout = layOut(measuringDc, text, width, maxLines);
    }
    draw(dc, layout, *box, lineHeight, font->lfEscapement, flags);
    SetTextAlign(dc, alignment);
    return maxLines;
} catch (const std::bad_alloc&) {
    return 0;
}
