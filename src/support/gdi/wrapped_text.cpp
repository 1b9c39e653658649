// Text wrapped at blanks into the width of a box.
#include <zentable/drawing.h>

#include <algorithm>
#include <cstring>

#include "support/gdi/device.h"
#include "support/gdi/owners.h"
#include "support/gdi/wrapped_text.h"

using namespace support;

namespace {

struct Line {
    std::string_view text;  // without trailing blanks
    SIZE extent{};
    const char* next = nullptr;  // where the following line is looked for
    bool endsAtBreak = false;
    bool scannedToEnd = false;  // the last word looked at, taken or not, was the last of the text
};

bool isBreak(char c) { return c == '\r' || c == '\n'; }

// Takes words while they fit, and always the first. Each word measures the line anew, since widths do not add up.
Line takeLine(HDC dc, const char* start, int width) {
    Line line;
    for (const char* word = start;; word = line.next) {
        const char* wordEnd = word + std::strcspn(word, " \r\n");
        const char* after = *wordEnd == ' ' ? wordEnd + 1 : wordEnd;
        const SIZE extent = textExtent(dc, {start, wordEnd});
        const bool fits = extent.cx <= width;
        line.scannedToEnd = !*after;
        if (!fits && word != start) return line;

        if (wordEnd != word) {
            line.text = {start, wordEnd};
            line.extent = extent;
        }
        line.next = after;
        line.endsAtBreak = isBreak(*wordEnd);
        if (!fits || line.endsAtBreak || line.scannedToEnd) return line;
    }
}

// A line feed behind a break belongs to it, even behind another line feed.
const char* behindBreak(const char* lineBreak) { return lineBreak[1] == '\n' ? lineBreak + 2 : lineBreak + 1; }

void drawLine(HDC dc, const Line& line, const RECT& box, int y, uint32_t flags) {
    const int slack = std::max<int>(box.right - box.left - line.extent.cx, 0);
    if (flags & (SH_TEXT_RIGHT | SH_TEXT_CENTER)) {
        textOut(dc, box.left + (flags & SH_TEXT_RIGHT ? slack : slack / 2), y, line.text);
        return;
    }
    const bool justified = flags & SH_TEXT_JUSTIFY && !line.scannedToEnd;
    const int gaps = justified ? static_cast<int>(std::ranges::count(line.text, ' ')) - line.endsAtBreak : 0;
    if (gaps > 0) SetTextJustification(dc, slack, gaps);
    textOut(dc, box.left, y, line.text);
    if (gaps > 0) SetTextJustification(dc, 0, 0);
}

int layOut(HDC dc, const char* text, const RECT& box, uint32_t flags) {
    const bool bottomless = flags & (SH_TEXT_NO_CLIP | SH_TEXT_MEASURE) || box.bottom < 0;
    SetTextJustification(dc, 0, 0);
    int y = box.top;
    while (bottomless || y < box.bottom) {
        text += std::strspn(text, " ");
        if (!*text) break;
        const Line line = takeLine(dc, text, box.right - box.left);
        if (line.text.empty()) {
            y += textExtent(dc, " ").cy;
        } else {
            if (!(flags & SH_TEXT_MEASURE)) drawLine(dc, line, box, y, flags);
            y += line.extent.cy;
        }
        text = line.endsAtBreak ? behindBreak(line.next) : line.next;
    }
    return y - box.top;
}

}  // namespace

std::vector<support::WrappedLine> support::wrappedLines(HDC dc, const char* text, int width) {
    std::vector<WrappedLine> lines;
    for (text += std::strspn(text, " "); *text; text += std::strspn(text, " ")) {
        const Line line = takeLine(dc, text, width);
        const SIZE extent = line.text.empty() ? SIZE{0, textExtent(dc, " ").cy} : line.extent;
        const auto blanks = std::ranges::count(line.text, ' ');
        lines.push_back({line.text, extent, !line.scannedToEnd && blanks > int{line.endsAtBreak}});
        text = line.endsAtBreak ? behindBreak(line.next) : line.next;
    }
    return lines;
}

int32_t ZTAPI shWinDrawText(HDC dc, const char* text, int32_t, const RECT* box, uint32_t flags, HRGN clip) {
    int height = 0;
    if (text) {
        const SavedDc saved{dc};
        if (clip && !(flags & (SH_TEXT_NO_CLIP | SH_TEXT_MEASURE))) {
            SelectClipRgn(dc, clip);
            IntersectClipRect(dc, box->left, box->top, box->right, box->bottom);
        }
        height = layOut(dc, text, *box, flags);
    }
    if (clip) SelectClipRgn(dc, clip);
    return height;
}
