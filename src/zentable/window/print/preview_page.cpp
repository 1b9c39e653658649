// The paper that the preview shows the report on, with its margin frame and rulers.
#include "support/gdi/device.h"
#include "support/locale/settings.h"
#include "zentable/model/units.h"
#include "zentable/window/print/page_setup.h"
#include "zentable/window/print/preview.h"

namespace zentable {
namespace {

constexpr COLORREF frameBlue = RGB(0, 0, 255);
constexpr COLORREF markerGray = RGB(128, 128, 128);

bool isMetric(const ZtInstance& instance) {
    if (instance.units == ZtUnits::Cm1000 || instance.units == ZtUnits::Inch1000) {
        return instance.units == ZtUnits::Cm1000;
    }
    return support::intlNumber("iMeasure", 1) != 1;
}

int ztRulerTickLength(int rulerSize, int tick, bool metric) {
    const int base = rulerSize * 3 / 4;
    if (tick % (metric ? 10 : 16) == 0) return rulerSize * 7 / 8;
    if (metric) return base * (tick % 5 == 0 ? 12 : 6) / 16;
    return base * (tick % 8 == 0 ? 15 : tick % 4 == 0 ? 12 : tick % 2 == 0 ? 9 : 6) / 16;
}

// One edge of the paper. Positions run along it; depths run outwards from it.
struct Ruler {
    POINT at(int position, int depth) const {
        const int across = edge + outwards * depth;
        return horizontal ? POINT{position, across} : POINT{across, position};
    }

    bool horizontal;
    int edge;
    int outwards;  // -1 or 1
    int size;
    UINT numberAlignment;
};

class RulerPainter {
public:
    RulerPainter(const ZtInstance& report, HDC target) : instance{report}, dc{target} {}

    // The paper runs from `start` to `end`; without zoom it would be `paperPixels` long.
    void paintScale(const Ruler& ruler, int start, int end, int paperPixels, int pixelsPerInch) const;
    void ztRulerMarginMarker(const Ruler& ruler, int position) const;

private:
    void paintNumber(const Ruler& ruler, int position, int number) const;

    const ZtInstance& instance;
    const HDC dc;
    const bool metric = isMetric(instance);
};

void RulerPainter::paintScale(const Ruler& ruler, int start, int end, int paperPixels, int pixelsPerInch) const {
    const int ticks = metric ? paperPixels * 10 / pixelsPerInch * 254 / 100 : paperPixels * 16 / pixelsPerInch;
    const int perNumber = metric ? 10 : 16;
    const int step = instance.previewZoom >= 1 && instance.previewZoom < 50 ? 2 : 1;
    for (int tick = 0; tick < ticks; tick += step) {
        const int position = start + static_cast<int>(int64_t{tick} * (end - start) / ticks);
        const POINT line[] = {ruler.at(position, 0), ruler.at(position, ztRulerTickLength(ruler.size, tick, metric))};
        Polyline(dc, line, 2);
        if (tick != 0 && tick % perNumber == 0) paintNumber(ruler, position, tick / perNumber);
    }
}

// It stands just before its tick, at the outer side of the ruler.
void RulerPainter::paintNumber(const Ruler& ruler, int position, int number) const {
    const POINT one = ruler.at(position - ruler.size, 1), other = ruler.at(position - 1, ruler.size);
    RECT box{std::min(one.x, other.x), std::min(one.y, other.y), std::max(one.x, other.x), std::max(one.y, other.y)};
    DrawTextA(dc, std::to_string(number).c_str(), -1, &box,
              ruler.numberAlignment | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
}

// An arrow that points at the paper, with a notched tail.
void RulerPainter::ztRulerMarginMarker(const Ruler& ruler, int position) const {
    const int letter = support::textExtent(dc, "w").cx / 2;
    const int half = std::max(letter + letter % 2, 4), stem = half / 2;
    const int neck = half + 1, tail = ruler.size - 1, waist = (neck + tail) / 2;
    const std::pair<int, int> outline[] = {
        {0, 0},         {half, half},  {half, neck},  {stem, neck},  {stem, waist},
        {half, waist},  {half, tail},  {0, tail - 1}, {-half, tail}, {-half, waist},
        {-stem, waist}, {-stem, neck}, {-half, neck}, {-half, half}, {0, 0},
    };
    POINT points[std::size(outline)];
    std::ranges::transform(outline, points, [&](auto point) { return ruler.at(position + point.first, point.second); });
    Polygon(dc, points, std::size(points));
}

support::Font rulerFont(const ZtInstance& instance) {
    return support::Font{LOGFONTA{.lfHeight = -(instance.metrics.screen.y * 7) / 72,
                                  .lfWeight = FW_NORMAL,
                                  .lfQuality = DRAFT_QUALITY,
                                  .lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS,
                                  .lfFaceName = "Arial"}};
}

void paintRulers(ZtInstance& instance, HDC dc, const RECT& paper, const RECT& margins) {
    const SIZE size = rulerSize(instance), real = instance.preview->paper;
    const Resolution screen = instance.metrics.screen;
    const Ruler across[] = {{true, paper.top, -1, size.cy, DT_RIGHT | DT_TOP},
                            {true, paper.bottom, 1, size.cy, DT_RIGHT | DT_BOTTOM}};
    const Ruler down[] = {{false, paper.left, -1, size.cx, DT_LEFT | DT_BOTTOM},
                          {false, paper.right, 1, size.cx, DT_RIGHT | DT_BOTTOM}};

    const support::Font font = rulerFont(instance);
    const support::Selected selectedFont{dc, font};
    const RulerPainter painter{instance, dc};
    for (const Ruler& ruler : across) painter.paintScale(ruler, paper.left, paper.right, real.cx, screen.x);
    for (const Ruler& ruler : down) painter.paintScale(ruler, paper.top, paper.bottom, real.cy, screen.y);

    const support::Brush gray{markerGray};
    const support::Selected brush{dc, gray};
    const support::Selected pen{dc, GetStockObject(WHITE_PEN)};
    for (const Ruler& ruler : across) {
        for (const int x : {margins.left, margins.right}) painter.ztRulerMarginMarker(ruler, x);
    }
    for (const Ruler& ruler : down) {
        for (const int y : {margins.top, margins.bottom}) painter.ztRulerMarginMarker(ruler, y);
    }
}

void drawFrame(HDC dc, const RECT& box) { Rectangle(dc, box.left, box.top, box.right + 1, box.bottom + 1); }

// A rectangle that lies these distances inside the page with its rulers.
RECT insidePage(ZtInstance& instance, bool rightPane, const RECT& distances) {
    const Viewport& view = instance.view;
    RECT box{distances.left, distances.top, instance.preview->width - distances.right,
             instance.preview->height - distances.bottom};
    OffsetRect(&box, (rightPane ? view.splitPos + splitBarWidth() : 0) - view.scrollX[rightPane],
               -view.verticalAdjustment);
    return box;
}

}  // namespace

RECT previewPaperRect(ZtInstance& instance, bool rightPane) {
    const SIZE rulers = rulerSize(instance);
    return insidePage(instance, rightPane, {rulers.cx, rulers.cy, rulers.cx, rulers.cy});
}

RECT previewMarginRect(ZtInstance& instance, bool rightPane) {
    const POINT origin = instance.view.paintOrigin;
    const PrintState& print = instance.printState.get();
    return insidePage(instance, rightPane, {origin.x, origin.y, print.rightMargin, print.bottomMargin});
}

void ztPaintPreviewPage(ZtInstance& instance, ZtPaintContext& context) {
    const HDC dc = context.dc;
    const RECT paper = previewPaperRect(instance, context.rightPane);
    const RECT margins = previewMarginRect(instance, context.rightPane);
    const support::SavedDc saved{dc};
    SelectClipRgn(dc, context.updateRegion);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    drawFrame(dc, paper);
    if (!hasMargins(instance)) return;

    if (instance.previewRulers) paintRulers(instance, dc, paper, margins);
    const support::Pen blue{PS_SOLID, 1, frameBlue};
    const support::Selected pen{dc, blue};
    drawFrame(dc, margins);
}

}  // namespace zentable
