/*
 * Draws thin lines and focus rectangles straight into the DC it is given, and puts back the pens,
 * brushes and colours that it changes there. Solid lines go through a pen, dotted ones through a
 * pattern brush whose two colours come from the DC, and a rule can instead be sent to the printer
 * driver as an escape.
 */
#include "zentable/window/paint/lines.h"

#include "resources/definition_ids.h"
#include "support/gdi/owners.h"
#include "support/os/module.h"
#include "zentable/model/instance.h"

namespace zentable {
namespace {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);

// The two colours of a monochrome pattern, for a scope.
class PatternColors {
public:
    // The setters return the colours they replace, and the destructor restores those.
    PatternColors(HDC dc, COLORREF text, COLORREF background)
        : dc_(dc), text_(SetTextColor(dc, text)), background_(SetBkColor(dc, background)) {}
    PatternColors(const PatternColors&) = delete;
    ~PatternColors() {
        SetTextColor(dc_, text_);
        SetBkColor(dc_, background_);
    }

private:
    HDC dc_;
    COLORREF text_;
    COLORREF background_;
};

void drawLine(HDC dc, HGDIOBJ pen, int x1, int y1, int x2, int y2) {
    const support::Selected selected{dc, pen};
    MoveToEx(dc, x1, y1, nullptr);
    // LineTo leaves out the end point: from 10 to 20 it paints pixels 10 to 19.
    LineTo(dc, x2, y2);
}

}  // namespace

void ztDrawDottedLine(const ZtInstance& instance, HDC dc, int x1, int y1, int x2, int y2) {
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    const bool onBlack = background == black;
    if (instance.printing) return drawLine(dc, GetStockObject(onBlack ? WHITE_PEN : BLACK_PEN), x1, y1, x2, y2);

    const bool across = y1 == y2;
    const support::Bitmap dots{
        LoadBitmapA(support::moduleHandle(), MAKEINTRESOURCEA(across ? IDB_DOTS_ACROSS : IDB_DOTS_DOWN))};
    const support::Brush brush{CreatePatternBrush(dots)};
    const PatternColors colors{dc, onBlack ? white : black, background};
    const RECT line{x1, y1, across ? x2 : x1 + 1, across ? y1 + 1 : y2};
    FillRect(dc, &line, brush);
}

void ztDrawRule(HDC dc, int x1, int y1, int x2, int y2, COLORREF color, bool asPrinterEscape) {
    // The temporary pen lives until drawLine has returned, by when it is no longer selected.
    if (!asPrinterEscape) return drawLine(dc, support::Pen{PS_SOLID, 1, color}, x1, y1, x2, y2);

    DRAWPATRECT rule{{x1, y1}, {x2 - x1, y2 - y1}, 0, 0};
    // A rule with no extent either way stays empty; only one missing dimension becomes 1.
    if (rule.ptSize.x == 0 && rule.ptSize.y != 0) rule.ptSize.x = 1;
    if (rule.ptSize.y == 0 && rule.ptSize.x != 0) rule.ptSize.y = 1;
    Escape(dc, DRAWPATTERNRECT, sizeof rule, reinterpret_cast<const char*>(&rule), nullptr);
}

void ztDrawFocusRect(const ZtInstance& instance, HDC dc, const RECT& box) {
    if (instance.printPreview || instance.printing || instance.drawingMetafile || instance.noFocusRectangles) return;
    const support::Selected brush{dc, GetStockObject(NULL_BRUSH)};
    const support::Selected pen{dc, GetStockObject(BLACK_PEN)};
    // DrawFocusRect works by XOR, so a second call with the same box erases the first. Fixed
    // colours make both calls match, whatever the painter had set.
    const PatternColors colors{dc, black, white};
    const int mode = SetBkMode(dc, OPAQUE);
    DrawFocusRect(dc, &box);
    SetBkMode(dc, mode);
}

}  // namespace zentable
