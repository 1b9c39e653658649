// Text laid out on one device and written on another.
#include "zentable/window/paint/measured_text.h"

#include <zentable/drawing.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "support/gdi/owners.h"
#include "support/gdi/wrapped_text.h"
#include "support/text/multibyte.h"

namespace zentable {
namespace {

int widthOf(HDC measuring, std::string_view text) {
    SIZE size{};
    GetTextExtentPoint32A(measuring, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

bool isBreak(char c) { return c == '\r' || c == '\n'; }

// Whether DrawText keeps the text on one line of that width. It decides for the screen and the paper, also whether
// the blanks after a line's last word must fit.
bool staysOneLine(HDC measuring, std::string_view text, int width, UINT flags) {
    // Words wider together than the line never stay on it. DrawText is asked only about words that fit, since it
    // breaks a long word in as many pieces as it fills lines, at a cost that grows with the square of the word's
    // length. A single word is left to DrawText, which lets it and a blank behind it run past the line's end.
    std::string_view words = text;
    while (!words.empty() && words.back() == ' ') words.remove_suffix(1);
    if (words.find(' ') != std::string_view::npos && widthOf(measuring, words) > width) return false;
    TEXTMETRICA metrics{};
    GetTextMetricsA(measuring, &metrics);
    RECT area{0, 0, width, 0};
    DrawTextA(measuring, text.data(), static_cast<int>(text.size()), &area,
              DT_CALCRECT | DT_WORDBREAK | (flags & DT_NOPREFIX));
    return area.bottom <= metrics.tmHeight;
}

// The end of the line that starts the text: at a line break, or after the last word that fits the width (a single
// word that is wider gets a line of its own).
size_t wrappedLineEnd(HDC measuring, std::string_view text, int width, UINT flags) {
    size_t end = 0;
    for (size_t at = 0; at < text.size() && !isBreak(text[at]);) {
        size_t next = at;
        while (next < text.size() && text[next] == ' ') ++next;
        while (next < text.size() && text[next] != ' ' && !isBreak(text[next])) ++next;
        size_t blanks = next;
        while (blanks < text.size() && text[blanks] == ' ') ++blanks;
        if (end > 0 && !staysOneLine(measuring, text.substr(0, blanks), width, flags)) break;
        end = at = next;
    }
    return end;
}

std::vector<std::string_view> linesOf(HDC measuring, std::string_view text, int width, UINT flags) {
    if (flags & DT_SINGLELINE) return {text};
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end =
            flags & DT_WORDBREAK ? wrappedLineEnd(measuring, text, width, flags) : text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(std::min(end, text.size()));
        if (text.starts_with("\r\n")) {
            text.remove_prefix(2);
        } else if (!text.empty() && isBreak(text.front())) {
            text.remove_prefix(1);
        } else {
            while (text.starts_with(' ')) text.remove_prefix(1);
        }
    }
    return lines;
}

// The part of a line written from `left` that reaches into the box, and where that part begins: the characters that
// end right of the box's left edge and begin left of its right edge.
std::pair<std::string_view, int> partInside(HDC measuring, std::string_view line, int left, const RECT& box) {
    std::vector<int> ends(line.size());
    SIZE size{};
    if (line.empty() || line.size() > INT_MAX ||
        !GetTextExtentExPointA(measuring, line.data(), static_cast<int>(line.size()), 0, nullptr, ends.data(), &size)) {
        return {line, left};
    }
    size_t first = line.size();
    size_t last = 0;
    int firstLeft = left;
    int start = 0;
    for (size_t at = 0; at < line.size();) {
        const size_t next = at + (support::isLeadByte(line[at]) && at + 1 < line.size() ? 2 : 1);
        const int end = ends[next - 1];
        if (left + end > box.left && left + start < box.right) {
            if (first == line.size()) {
                first = at;
                firstLeft = left + start;
            }
            last = next;
        }
        start = end;
        at = next;
    }
    if (first == line.size()) return {{}, left};
    return {line.substr(first, last - first), firstLeft};
}

// A text as DrawText shows it unless told DT_NOPREFIX: "&&" as one "&", another "&" not at all, the character after it
// marked (the places of those characters, in the text shown).
struct PrefixedText {
    std::string text;
    std::vector<size_t> marked;
};

PrefixedText withoutPrefixes(std::string_view text) {
    PrefixedText shown;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '&' && at + 1 < text.size()) {
            ++at;
            if (text[at] != '&') shown.marked.push_back(shown.text.size());
        }
        shown.text += text[at];
    }
    return shown;
}

// Of the marked characters of a line, DrawText underlines the last; its place in the line.
std::optional<size_t> underlinedIn(const PrefixedText& text, std::string_view line) {
    const auto start = static_cast<size_t>(line.data() - text.text.data());
    const auto after = std::ranges::lower_bound(text.marked, start + line.size());
    if (after == text.marked.begin() || *std::prev(after) < start) return std::nullopt;
    return *std::prev(after) - start;
}

// The underline of a character of a line that is written from `left`: one pixel below the baseline, across the
// character's advance but its last pixel, which is mostly the space before the next one; as far as `shown` reaches.
void underline(HDC dc, HDC measuring, std::string_view line, size_t at, POINT left, const std::optional<RECT>& shown,
               COLORREF color) {
    if (shown && (left.y < shown->top || left.y >= shown->bottom)) return;
    const size_t length = support::isLeadByte(line[at]) && at + 1 < line.size() ? 2 : 1;
    int from = left.x + widthOf(measuring, line.substr(0, at));
    int to = left.x + widthOf(measuring, line.substr(0, at + length)) - 1;
    if (shown) {
        from = std::max<int>(from, shown->left);
        to = std::min<int>(to, shown->right);
    }
    if (from >= to) return;
    const support::Pen pen{PS_SOLID, 1, color};
    const support::Selected selection{dc, pen};
    MoveToEx(dc, from, left.y, nullptr);
    LineTo(dc, to, left.y);
}

// Writes one piece of a line at `left`, as far as it reaches into `shown`.
void writePiece(HDC dc, HDC measuring, std::string_view piece, int left, int top, const std::optional<RECT>& shown) {
    if (!shown) {
        ExtTextOutA(dc, left, top, 0, nullptr, piece.data(), static_cast<UINT>(piece.size()), nullptr);
        return;
    }
    std::tie(piece, left) = partInside(measuring, piece, left, *shown);
    if (!piece.empty()) {
        ExtTextOutA(dc, left, top, ETO_CLIPPED, &*shown, piece.data(), static_cast<UINT>(piece.size()), nullptr);
    }
}

// A line spread over the width: the room left over goes to its blanks, a pixel more to each of the first ones where
// it does not share out evenly. Each word is written at its place, so that every reader shows the line spread.
void writeSpread(HDC dc, HDC measuring, const support::WrappedLine& line, int left, int top, int width,
                 const std::optional<RECT>& shown) {
    const std::string_view text = line.text;
    const auto blanks = static_cast<int>(std::ranges::count(text, ' '));
    const int room = std::max<int>(width - line.extent.cx, 0);
    int blanksBefore = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find(' ', at), text.size());
        const int extra = blanks > 0 ? blanksBefore * (room / blanks) + std::min(blanksBefore, room % blanks) : 0;
        writePiece(dc, measuring, text.substr(at, end - at), left + widthOf(measuring, text.substr(0, at)) + extra, top,
                   shown);
        for (at = end; at < text.size() && text[at] == ' '; ++at) ++blanksBefore;
    }
}

// Justified text is wrapped as the library's own drawing wraps it, which takes no "&" for a mark.
void drawJustified(HDC dc, HDC measuring, const char* text, const RECT& box, const std::optional<RECT>& shown) {
    const int width = box.right - box.left;
    int top = box.top;
    for (const support::WrappedLine& line : support::wrappedLines(measuring, text, width)) {
        if (shown && top >= shown->bottom) break;
        if (!shown || top + line.extent.cy > shown->top) {
            if (line.spreads) {
                writeSpread(dc, measuring, line, box.left, top, width, shown);
            } else {
                writePiece(dc, measuring, line.text, box.left, top, shown);
            }
        }
        top += line.extent.cy;
    }
}

}  // namespace

void drawMeasuredText(HDC dc, HDC measuring, const char* text, const RECT& box, UINT flags,
                      const std::optional<RECT>& shown, COLORREF color) {
    if (shown && IsRectEmpty(&*shown)) return;
    SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    if (flags & SH_TEXT_JUSTIFY) return drawJustified(dc, measuring, text, box, shown);
    const PrefixedText written = flags & DT_NOPREFIX ? PrefixedText{text} : withoutPrefixes(text);
    flags |= DT_NOPREFIX;
    TEXTMETRICA metrics{};
    GetTextMetricsA(measuring, &metrics);
    const int lineHeight = std::max<int>(metrics.tmHeight, 1);
    const int width = box.right - box.left;
    int top = box.top;
    if ((flags & DT_SINGLELINE) && (flags & DT_VCENTER)) top += (box.bottom - box.top - lineHeight) / 2;

    for (std::string_view line : linesOf(measuring, written.text, width, flags)) {
        if (shown && top >= shown->bottom) break;
        const int lineWidth = widthOf(measuring, line);
        int left = box.left;
        if (flags & DT_RIGHT) {
            left = box.right - lineWidth;
        } else if (flags & DT_CENTER) {
            left = box.left + (width - lineWidth) / 2;
        }
        const bool reachesIn = !shown || top + lineHeight > shown->top;
        if (const std::optional<size_t> marked = reachesIn ? underlinedIn(written, line) : std::nullopt) {
            underline(dc, measuring, line, *marked, {left, top + metrics.tmAscent + 1}, shown, color);
        }
        if (shown && reachesIn) {
            std::tie(line, left) = partInside(measuring, line, left, *shown);
            ExtTextOutA(dc, left, top, ETO_CLIPPED, &*shown, line.data(), static_cast<UINT>(line.size()), nullptr);
        } else if (!shown) {
            ExtTextOutA(dc, left, top, 0, nullptr, line.data(), static_cast<UINT>(line.size()), nullptr);
        }
        top += lineHeight;
    }
}

}  // namespace zentable
