/*
 * Draws area charts, flat or as solids in rows of depth, from back to front. AreaPlot fixes the
 * geometry once: categories lie at equal steps from the left edge, and values go through an
 * AxisMapping, with a common base line. Flat series are built from separate polygons between
 * neighbouring items, while SolidSeries gathers items into runs that end at gaps, at changes of
 * sign and at the last item. The layer key falls as drawing moves forward, so what is drawn later
 * covers what was drawn before.
 */
#include "bgraph/render/axes/mapping.h"
#include "bgraph/render/charts/category_geometry.h"
#include "bgraph/render/charts/charts.h"
#include "bgraph/render/charts/series_parts.h"
#include "bgraph/statistics.h"

namespace bgraph {
namespace {

// Items sit on the borders of the steps: 5 slots over 401 pixels with an inset of 1 are 100 apart,
// the first on the left edge. Members are initialized in the order of their declaration, so `step`
// must stay after `plot` and `slotCount`, and `base` after `values`.
struct AreaPlot {
    // A flat area keeps a pixel away from the lines of the axes.
    AreaPlot(Picture& owner, int32_t inset)
        : picture{owner},
          plot{owner.layout.plot},
          slotCount{bgrCategorySlotCount(owner.graph)},
          step{static_cast<double>(plot.width - inset) / std::max(1, slotCount - 1)},
          values{owner.graph.valuesAxis, plot.bottom() - inset, plot.y + 1} {}

    Picture& picture;
    const Box plot;
    const int slotCount;
    const double step;
    const AxisMapping values;
    const int32_t base = values.basePixel();
};

// The upper edge of the piece that ends at an item, if it has one. An item that stands alone gets a sliver.
std::optional<std::pair<POINT, POINT>> edgeOf(const AreaPlot& area, const BgrSeries& series, int position,
                                              POINT previous, POINT point) {
    if (area.slotCount == 1) return {{{area.plot.x + 1, point.y}, point}};
    // Starting one pixel further keeps neighbouring pieces from sharing their edge.
    if (presentItem(series, position - 1)) return {{moved(previous, 1, 0), point}};
    if (!isIsolated(series, position)) return std::nullopt;
    // The sliver is two pixels wide: to the right of the first item, to the left of the last, and
    // around one in between.
    const int32_t left = position == 1 ? 1 : position == series.items.count() ? -2 : -1;
    return {{moved(point, left, 0), moved(point, left + 2, 0)}};
}

void drawFlatSeries(const AreaPlot& area, const BgrSeries& series, int32_t key) {
    Picture& picture = area.picture;
    POINT previous{};
    for (int position = 1; position <= series.items.count(); ++position) {
        const BgrDataItem* item = presentItem(series, position);
        if (!item) continue;
        // A single category fills the plot.
        const int steps = area.slotCount == 1 ? 1 : position - 1;
        const POINT point{area.plot.x + nearestPixel(steps * area.step), area.values.pixelOf(item->value)};
        const BgrElement element = itemElement(series, position).inLayer(frontKey);
        // The polygon below belongs to the series as a whole, so this unseen line is what stands
        // for the single item.
        picture.scene.addLine(element.invisible(), {{point.x, area.base}, point}, {}, BGR_LINE_SOLID);

        if (const auto edge = edgeOf(area, series, position, previous, point)) {
            const auto [left, right] = *edge;
            BgrColorSet seamless = item->colors();
            seamless.background = seamless.foreground;
            picture.scene.addPolygon(elementOf(series, 0).inLayer(key),
                                     {{left.x, area.base}, left, right, {right.x, area.base}, {left.x, area.base}},
                                     {seamless});
        }
        if (position > 1 && position < series.items.count()) {
            addDropLine(picture, picture.graph.categoryAxis, element, point, {point.x, area.base + 1});
        }
        if (position > 1)
            addDropLine(picture, picture.graph.valuesAxis, element, {area.plot.x, point.y}, moved(point, 1, 0));
        // After a gap this is out of date, but edgeOf() uses it as a starting point only if the
        // item just before is present.
        previous = point;
    }
}

// One series in its row: a solid for each run of items on the same side of the base line.
class SolidSeries {
public:
    SolidSeries(const AreaPlot& area, const BgrSeries& series, const SeriesRows& row, int32_t& key)
        : area_{area}, series_{series}, row_{row}, key_{key} {}

    // The order matters: extend() adds the item's point before closeAt() may end the run with it,
    // whereas at a gap the run ends with the items before. `x` advances over gaps too, so that
    // later items keep their places.
    void draw() {
        const int count = series_.items.count();
        double x = area_.plot.x;
        for (int position = 1; position <= count; ++position, x += area_.step) {
            const BgrDataItem* item = presentItem(series_, position);
            const POINT point{nearestPixel(x), item ? area_.values.pixelOf(item->value) : 0};
            if (item) extend(*item, point, bgrItemNumber(series_, position) < 0);
            if (!run_.empty() && (!item || position == count)) closeAt(position);
            if (item) addMarks(position, point);
        }
    }

private:
    void extend(const BgrDataItem& item, POINT point, bool negative) {
        if (run_.empty()) {
            run_ = {{point.x, area_.base}};
        } else if (negative != negative_) {
            const POINT crossing = crossingOf(run_.back(), point);
            run_.push_back(crossing);
            addSolid(item);
            run_ = {crossing};
        }
        negative_ = negative;
        run_.push_back(point);
    }

    // Where the line between two items meets the base line, by similar triangles. From y 80 to y
    // 140 across 60 pixels, with the base at 100, that is a third of the way, 20 pixels along. Two
    // points at the same height would divide by zero, so there the crossing is put at the first
    // item.
    POINT crossingOf(POINT from, POINT to) const {
        if (to.x <= from.x || to.y == from.y) return {from.x, area_.base};
        return {from.x + nearestPixel(static_cast<double>(from.y - area_.base) / (from.y - to.y) * (to.x - from.x)),
                area_.base};
    }

    // A run of one item is given some width.
    void closeAt(int position) {
        const int count = series_.items.count();
        const POINT last = run_.back();
        if (count == 1) {
            run_.push_back({area_.plot.x + nearestPixel(area_.step), last.y});
        } else if (run_.size() == 2) {
            for (POINT& point : run_) --point.x;
            if (position < count) run_.push_back(moved(last, 1, 0));
        }
        run_.push_back({run_.back().x, area_.base});
        // If the series holds no entry at the gap, the item before lends its colours; it exists,
        // since the run is not empty.
        const BgrDataItem* owner = series_.items.at(position);
        addSolid(owner ? *owner : *series_.items.at(position - 1));
    }

    // The exchange leaves the run empty, by which draw() knows that nothing is left to close.
    void addSolid(const BgrDataItem& owner) {
        area_.picture.scene.addArea3D(elementOf(series_, 0).inLayer(key_), std::exchange(run_, {}), row_.z, row_.depth,
                                      owner.colors());
        key_ -= 4;
    }

    // An unseen block by which a click finds the item, and its drop lines.
    void addMarks(int position, POINT point) {
        Picture& picture = area_.picture;
        const int32_t reach = toPixel(area_.step * 0.2);
        const POINT foot{point.x, area_.base};
        const int32_t z = row_.z - 1;
        picture.scene.addArea3D(
            itemElement(series_, position).inLayer(key_ - 1).invisible(),
            {moved(foot, -reach, 0), moved(point, -reach, 0), moved(point, reach, 0), moved(foot, reach, 0)}, z,
            row_.depth, {});
        if (position == 1) return;
        if (position < series_.items.count())
            addDropLine3D(picture, picture.graph.categoryAxis, series_, position, point, foot, z);
        addDropLine3D(picture, picture.graph.valuesAxis, series_, position, {area_.plot.x, point.y}, moved(point, 1, 0),
                      z);
    }

    const AreaPlot& area_;
    const BgrSeries& series_;
    const SeriesRows& row_;
    int32_t& key_;
    Points run_;
    bool negative_ = false;
};

}  // namespace

void bgrDrawArea(Picture& picture) {
    const AreaPlot area{picture, 1};
    int32_t key = chartKey;
    for (const BgrSeries& series : backToFront(picture.graph)) {
        // An overlay is left out here but still uses up a key.
        if (!series.overlay) drawFlatSeries(area, series, key);
        --key;
    }
}

void bgrDrawArea3D(Picture& picture) {
    const AreaPlot area{picture, 0};
    SeriesRows rows{picture.graph, (area.plot.width - 2) * picture.graph.depth};
    int32_t key = chartKey;
    for (const BgrSeries& series : backToFront(picture.graph)) {
        if (series.overlay) continue;
        // The key is passed by reference, so each series goes on where the one behind it stopped.
        // The row is held by reference as well and may move forward only after drawing.
        SolidSeries{area, series, rows, key}.draw();
        rows.moveForward();
    }
}

}  // namespace bgraph
