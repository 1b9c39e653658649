// Each series is a ring of slices around the same centre, which start at the top and run clockwise.
#include "bgraph/render/charts/category_geometry.h"
#include "bgraph/render/charts/charts.h"
#include "bgraph/render/charts/series_parts.h"
#include "bgraph/statistics.h"

#include <cmath>

namespace bgraph {
namespace {

// Like radiansPerDegree, short of the exact figures on purpose.
constexpr double quarterTurn = 1.570796;
constexpr double halfTurn = 3.141592;
// Exactly twice halfTurn and four times quarterTurn, so quarters and halves of the pie agree with
// the constants above.
constexpr double fullTurn = 6.283184;

constexpr size_t labelSize = 2048;

// The radius at which the slice that is pulled out farthest still ends inside the room.
double bgrPieRadius(const BgrGraph& graph, double room) {
    // Keeps the radius positive and the division below away from zero when the layout leaves no
    // room.
    if (room <= 0) return 1;
    double farthest = 0;
    for (int ring = 1; ring <= graph.seriesCount(); ++ring) {
        const double radius = room * std::sqrt(static_cast<double>(ring) / graph.seriesCount());
        for (const auto& item : graph.seriesAt(ring)->items.elements()) {
            if (item) farthest = std::max(farthest, radius * (item->explodePercent * 0.01));
        }
    }
    // Solves radius + pull = room, where the pull shrinks along with the radius. With room 100 and
    // one ring pulled out by 25 percent, farthest is 25 and the radius 10000 / 125 = 80; the slice
    // then ends at 80 + 20 = 100.
    return room * room / (room + farthest);
}

// The point at a distance from a centre. The three differ only in how they come to whole pixels.
POINT truncatedFrom(POINT centre, double dx, double dy) { return moved(centre, -toPixel(dx), -toPixel(dy)); }
// The offsets are subtracted because y grows downward: at a quarter turn the cosine is 0 and the
// sine 1, which gives the point straight above the centre. Larger angles have a negative cosine
// and so move to the right, that is clockwise.
POINT roundedFrom(POINT centre, double dx, double dy) { return moved(centre, -nearestPixel(dx), -nearestPixel(dy)); }
// Here the sign changes before the rounding, which can matter for offsets that end in a half.
POINT nearestFrom(POINT centre, double dx, double dy) { return moved(centre, nearestPixel(-dx), nearestPixel(-dy)); }

struct Slice {
    int position;
    Wedge wedge;
    double middle;  // angle
    BgrColorSet colors;
};

// An item without a colour of its own has that of its position.
BgrColorSet sliceColors(const BgrSeries& series, int position) {
    BgrColorSet colors = series.items.at(position)->colors();
    // The test is on the colour value, so an item that was given the very colour of its series
    // also gets the colour of its position. The shade has to change with it, or the sides would
    // keep the old colour. The set is a copy, and the item stays as it is.
    if (colors.foreground.value() == series.colors().foreground.value()) {
        colors.foreground = bgrDefaultSeriesColor(position);
        colors.shade = shadeOf(bgrDefaultSeriesColor(position));
    }
    return colors;
}

std::vector<Slice> slicesOf(const BgrSeries& series, POINT centre, double radius) {
    const double sum = bgrSeriesPositiveSum(series);
    std::vector<Slice> slices;
    double share = 0;
    double end = quarterTurn;
    for (int position = 1; position <= series.items.count(); ++position) {
        const double number = bgrItemNumber(series, position);
        // Written this way round, the test drops NaN as well as zero and negative numbers. Skipped
        // items keep their position, so the colours and labels of later slices do not shift.
        if (!(number > 0)) continue;
        share += number / sum;
        // Each slice starts at the very angle where the last one ended, so rounding opens no seam.
        // For the values 1 and 3 the first slice runs from 1.570796 to 0.25 * 6.283184 + 1.570796
        // = 3.141592, from the top to the right.
        const double start = std::exchange(end, share * fullTurn + quarterTurn);
        const double middle = (start + end) / 2;
        const double pull = series.items.at(position)->explodePercent * 0.01;
        // The whole wedge is moved outward along its middle angle: 20 percent at radius 100 shifts
        // the tip by 20 pixels.
        const POINT tip = truncatedFrom(centre, std::cos(middle) * pull * radius, std::sin(middle) * pull * radius);
        slices.push_back({position, {tip, nearestPixel(radius), start, end}, middle, sliceColors(series, position)});
    }
    return slices;
}

class Pie {
public:
    // Members are initialised in the order of their declaration, so graph_ and room_ must stay
    // declared ahead of radius_, which is computed from them.
    explicit Pie(Picture& picture)
        : picture_{picture},
          graph_{picture.graph},
          rings_{graph_.seriesCount()},
          centre_{picture.layout.centre},
          room_{picture.layout.plotSize / 2},
          radius_{bgrPieRadius(graph_, room_)} {}

    void drawFlat() {
        // Slices are full wedges down to the centre. The outer rings go in first, and the smaller
        // ones then cover their middle.
        for (int ring = rings_; ring >= 1; --ring) drawFlatRing(ring);
    }

    // The inner rings stand on the outer ones.
    void drawSolid() {
        // The height is a share of the diameter. For a height of 40, one ring and graph.gap 0.5,
        // the slab is 40 / (1 + 0.5 * 2) = 20 and z starts at 40 - 10 - 0.5 - 20 - 1 = 8.5.
        // Without series the slab is -1, but then the loop does not run.
        const double height = graph_.depth * radius_ * 2.0;
        const double slab = bgrSeriesDepth(graph_, toPixel(height));
        const int32_t thickness = nearestPixel(slab);
        double z = toPixel(height - graph_.gap * slab - 0.5) - thickness - 1;
        for (int ring = rings_; ring >= 1; --ring, z -= bgrSeriesDepthStep(graph_, slab))
            drawSolidRing(ring, toPixel(z), thickness);
    }

private:
    double shareOf(int ring) const { return static_cast<double>(ring) / rings_; }

    // The labels of the rings are spread over the right half.
    double labelAngleOf(int ring) const { return halfTurn * ring / (rings_ + 1) + quarterTurn; }

    // For the label of a whole ring, the expression sees its last slice.
    void writeRow(int ring, const Slice* slice) {
        // This must run before addLabel, which takes its text from the row that is set here. A
        // ring without any slice falls back to the row of the series.
        if (slice) {
            graph_.exprReport.setItemRow(ring, slice->position);
        } else {
            graph_.exprReport.setSeriesRow(ring);
        }
    }

    void drawFlatRing(int ring) {
        const BgrSeries& series = *graph_.seriesAt(ring);
        const int32_t outer = nearestPixel(shareOf(ring) * radius_);
        // Halfway between the inner and outer edge of the ring. With radius 90 and three rings,
        // the second reaches from 30 to 60 and its label line starts at 45.
        const int32_t midway = (nearestPixel(shareOf(ring - 1) * radius_) + outer) / 2;
        const auto label = [&](const BgrElement& element, POINT tip, double angle) {
            const POINT inside = nearestFrom(tip, std::cos(angle) * midway, std::sin(angle) * midway);
            const POINT anchor = nearestFrom(centre_, std::cos(angle) * 1.1 * room_, std::sin(angle) * 1.1 * room_);
            addLabel(element.inLayer(frontKey), inside, anchor, centre_.y > anchor.y);
        };

        const std::vector<Slice> slices = slicesOf(series, centre_, outer);
        for (const Slice& slice : slices) {
            const BgrElement element = itemElement(series, slice.position);
            picture_.scene.addSlice(element.inLayer(backKey), slice.wedge, slice.colors);
            // A single ring has a label for each slice; with several rings, each ring gets just
            // one, after the loop.
            if (rings_ > 1) continue;
            writeRow(ring, &slice);
            label(element, slice.wedge.centre, slice.middle);
        }
        if (rings_ == 1) return;
        writeRow(ring, slices.empty() ? nullptr : &slices.back());
        label(elementOf(series), centre_, labelAngleOf(ring));
    }

    // These rings have equal areas. A label stays flat, and its leader ends on the pie as the view shows it.
    void drawSolidRing(int ring, int32_t z, int32_t thickness) {
        const BgrSeries& series = *graph_.seriesAt(ring);
        // The square root makes the areas equal: at radius 100, four rings end at 50, 70.7, 86.6
        // and 100.
        const double outer = radius_ * std::sqrt(shareOf(ring));
        const double inner = radius_ * std::sqrt(shareOf(ring - 1));
        const auto onTop = [&](POINT tip, double angle) {
            const POINT midway =
                roundedFrom(tip, 0.5 * std::cos(angle) * (inner + outer), 0.5 * std::sin(angle) * (inner + outer));
            // The point is placed one step in front of the slab and turned by the view, and only
            // then flattened, so that the leader meets the surface where it appears. The anchor
            // skips the view.
            return picture_.scene.view.apply(atDepth(midway, z - 1)).flat();
        };

        const std::vector<Slice> slices = slicesOf(series, centre_, outer);
        for (const Slice& slice : slices) {
            const BgrElement element = itemElement(series, slice.position);
            picture_.scene.addSlice3D(element.inLayer(z), slice.wedge, z, thickness, slice.colors);
            if (rings_ > 1) continue;
            writeRow(ring, &slice);
            const POINT anchor =
                truncatedFrom(slice.wedge.centre, std::cos(slice.middle) * outer, std::sin(slice.middle) * outer);
            addLabel(element.inLayer(z - 1), onTop(slice.wedge.centre, slice.middle), anchor, centre_.y >= anchor.y);
        }
        if (rings_ == 1) return;
        writeRow(ring, slices.empty() ? nullptr : &slices.back());
        // Three rings have their labels at 45, 90 and 135 degrees, clockwise from the top.
        const double angle = labelAngleOf(ring);
        const POINT anchor = truncatedFrom(centre_, std::cos(angle) * room_, std::sin(angle) * room_);
        addLabel(elementOf(series), onTop(centre_, angle), anchor, centre_.y > anchor.y);
    }

    // The text for the row as it stands, turned away from the pie, and its leader line.
    void addLabel(const BgrElement& leader, POINT inside, POINT anchor, bool above) {
        std::optional<BgrValue> text = graph_.exprReport.display(BGR_TEXT_PIE);
        // Without text there is no leader line either.
        if (!text || text->FormatText(labelSize).text.empty()) return;
        picture_.scene.addLine(leader, {inside, anchor}, {graph_.colors()}, BGR_LINE_SOLID);

        BgrTextAttr& attr = text->ownTextAttr();
        // The text extends away from the centre: it starts at an anchor on the right and ends at
        // one on the left or straight above or below.
        attr.hAlign = centre_.x < anchor.x ? BGR_ALIGN_LEFT : BGR_ALIGN_RIGHT;
        attr.vAlign = above ? alignBottom : alignTop;
        const Box box = bgrValueTextRect(*text, picture_.reference, anchor).value_or(Box{});
        BgrElement element = leader.inLayer(frontKey).paintedBy(pieLabelPainterType);
        // The element of a whole ring carries item -1, which becomes 0 for its text.
        element.item = std::max(element.item, 0);
        // The text is moved away here, so its attributes and its box have to be settled before.
        picture_.scene.addText(element, {std::move(*text), anchor, {}, box}, picture_.reference);
    }

    Picture& picture_;
    BgrGraph& graph_;
    const int rings_;
    const POINT centre_;
    const int32_t room_;  // the radius that the layout allows
    const double radius_;
};

}  // namespace

void bgrDrawPie(Picture& picture) { Pie{picture}.drawFlat(); }
void bgrDrawPie3D(Picture& picture) { Pie{picture}.drawSolid(); }

// Goes through all positions, including items that get no slice. Positions without a text are left
// out, so an index in the result need not match a position. The report is left on the last row
// visited.
std::vector<BgrValue> pieLabelTexts(BgrGraph& graph) {
    const bool bySlice = graph.seriesCount() == 1;
    const int count = bySlice ? graph.seriesAt(1)->items.count() : graph.seriesCount();
    std::vector<BgrValue> texts;
    for (int position = 1; position <= count; ++position) {
        if (bySlice) {
            graph.exprReport.setItemRow(1, position);
        } else {
            graph.exprReport.setSeriesRow(position);
        }
        // Unlike the drawing code, this keeps a text that turns out to be empty.
        if (auto text = graph.exprReport.display(BGR_TEXT_PIE)) texts.push_back(std::move(*text));
    }
    return texts;
}

}  // namespace bgraph
