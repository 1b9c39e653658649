/*
 * Draws a category or values axis at the front of the plot, with its labels. The constructor finds
 * the side and the spacing, and draw then walks the prepared label texts, placing each text, its
 * tick marks and its grid lines at the same rounded position. The lines themselves are left to
 * FrontAxisLines, while this code decides where labels fall and how much room they get. Drawing
 * moves the texts out of the picture, so an axis is drawn once per set of labels.
 */
#include "bgraph/render/axes/front_axes.h"

#include "bgraph/render/axes/axis_lines.h"
#include "bgraph/render/axes/date_scale.h"
#include "bgraph/render/axes/mapping.h"
#include "bgraph/render/axes/scale.h"
#include "bgraph/render/charts/category_geometry.h"

namespace bgraph {
namespace {

Side sideOf(const Picture& picture, const BgrAxis& axis) {
    // Compares addresses, so the axis must be the picture's own object; a copy of the horizontal
    // axis would be taken for the vertical one.
    if (&axis == &picture.horizontalAxis()) return picture.isFloorUp() ? Side::Above : Side::Below;
    return picture.isWallRight() ? Side::Right : Side::Left;
}

struct Spacing {
    double first;  // the position of the first label
    double step;   // the distance to the next, never negative
};

class FrontAxis {
public:
    // The spacing is computed last because it needs the sign and the lines, which must therefore
    // stay declared before it.
    FrontAxis(Picture& picture, const BgrAxis& axis)
        : picture_{picture},
          axis_{axis},
          side_{sideOf(picture, axis)},
          sign_{isBeside(side_) ? -1 : 1},
          lines_{picture, axis, side_},
          largest_{picture.bgrAxisLabelExtent(axis)},
          style_{side_, *axis.valueTextAttr, largest_},
          spacing_{isMeasured(axis) ? spacingOfValues() : spacingOfCategories()} {}

    void draw() {
        lines_.addEdges();
        if (isMeasured(axis_)) lines_.addOriginLine();

        AxisLabels& labels = picture_.labels[axis_.index];
        double exact = spacing_.first;
        for (size_t index = 0; index < labels.texts.size(); ++index) {
            const bool downward = index >= labels.upward;
            // The texts after the upward ones start again from the base and run the other way. On
            // an upright axis with the base at 200, a step of 40 and 3 of 5 labels upward, the
            // positions are 200, 160, 120 and then 240, 280.
            if (index == labels.upward) exact = spacing_.first;
            if (index > 0) exact += (downward ? -sign_ : sign_) * spacing_.step;
            const int32_t position = nearestPixel(exact);

            // The labels below zero are not counted, so all of them are shown.
            const bool shown = downward || static_cast<int>(index) % labelInterval(axis_) == 0;
            if (shown) addLabel(std::move(labels.texts[index]), position, static_cast<int>(index) + 1);
            // A category whose label is skipped loses its tick marks too, but keeps its grid
            // lines. Values keep both.
            if (shown || isMeasured(axis_)) lines_.addTicks(position, spacing_.step);
            lines_.addGridLines(position, spacing_.step);
        }
    }

private:
    int32_t length() const { return sign_ * (lines_.end() - lines_.start()); }

    Spacing spacingOfValues() const {
        const double first = AxisMapping{axis_, lines_.start(), lines_.end()}.basePosition();
        // A date axis may end within a step, so its fraction counts: 300 pixels for 2.5 steps give
        // a spacing of 120. Without steps or a count, the length is divided by 5.
        const double dateSteps = isDateOrTime(axis_.dataType) ? stepsOnAxis(axis_) : 0;
        return {first, length() / (dateSteps > 0 ? dateSteps : axis_.majorCount > 0 ? axis_.majorCount : 5.0)};
    }

    // In the middle of each group of bars; else from one edge of the plot to the other.
    Spacing spacingOfCategories() const {
        const BgrGraph& graph = picture_.graph;
        const CategoryGeometry slots{graph, length()};
        if (graph.baseType == BGR_TYPE_BAR || graph.baseType == BGR_TYPE_COLUMN) {
            // With the start at 50, a pitch of 40 and a gap of 10, the first label of a horizontal
            // axis is at 75 and the next at 115.
            return {lines_.start() + sign_ * (slots.pitch + slots.gap) * 0.5, slots.pitch};
        }
        // A single category goes in the middle, which also avoids dividing by zero below. Five
        // categories over 400 pixels have 4 intervals of 100.
        if (slots.count <= 1) return {lines_.start() + sign_ * length() * 0.5, 0};
        return {static_cast<double>(lines_.start()), static_cast<double>(length()) / (slots.count - 1)};
    }

    // The room for one label along the axis.
    int32_t labelLength() const {
        const bool shrinksWithView = picture_.graph.is3D && !isMeasured(axis_);
        int32_t room = nearestPixel(spacing_.step * (shrinksWithView ? picture_.scene.view.scale() : 1));
        if (!style_.isSlanted()) room = std::min<int32_t>(room, isBeside(side_) ? largest_.cy : largest_.cx);
        // Skipped labels leave their room to the ones shown. A step of 30, a largest width of 50
        // and an interval of 2 give a level label 60 pixels.
        return toPixel(static_cast<double>(room) * labelInterval(axis_));
    }

    // The box grows away from the plot across the axis. Along the axis it starts at the position,
    // ends there or is centred on it, depending on the alignment; the test for text on end comes
    // last and overrides the others.
    Box labelBox(int32_t position, int32_t anchorEdge) const {
        const Box& band = picture_.bandsOf(axis_).labels;
        const int32_t room = labelLength();
        const TextAlignment alignment = style_.alignment();
        if (isBeside(side_)) {
            int32_t offset = isMeasured(axis_) ? 0 : style_.shift();
            if (alignment.vertical == alignBottom) offset = -room;
            if (style_.isOnEnd()) offset = -(room / 2);
            return {side_ == Side::Left ? anchorEdge - band.width : anchorEdge, position + offset, band.width, room};
        }
        int32_t offset = alignment.horizontal == BGR_ALIGN_LEFT ? -room : 0;
        if (style_.isOnEnd() || alignment.horizontal == BGR_ALIGN_CENTER) offset = -(room / 2);
        return {position + offset, side_ == Side::Above ? anchorEdge - band.height : anchorEdge, room, band.height};
    }

    void addLabel(BgrValue value, int32_t position, int number) {
        // Pixels grow away from the plot only below it and to its right.
        const int outward = side_ == Side::Below || side_ == Side::Right ? 1 : -1;
        const int32_t anchorEdge = lines_.edge() + outward * labelDistance(axis_);
        BgrClippedText text = style_.place(std::move(value), lines_.pointAt(position + style_.shift(), anchorEdge),
                                           labelBox(position, anchorEdge));
        // A value label reports the axis, while a category label reports its category, numbered
        // from 1, and is only painted as part of the axis.
        const BgrElement element =
            isMeasured(axis_)
                ? BgrElement{axis_.objectType()}
                : BgrElement{.objectType = BGR_OBJECT_CATEGORY, .painterType = axis_.objectType(), .item = number};
        if (picture_.graph.is3D) {
            picture_.scene.addText3D(element, std::move(text), 0, {}, picture_.reference);
        } else {
            picture_.scene.addText(element.inLayer(frontKey), std::move(text), picture_.reference);
        }
    }

    Picture& picture_;
    const BgrAxis& axis_;
    const Side side_;
    const int sign_;  // of the direction in which values grow
    FrontAxisLines lines_;
    const SIZE largest_;
    const LabelStyle style_;
    const Spacing spacing_;
};

}  // namespace

void bgrDrawFrontAxis(Picture& picture, const BgrAxis& axis) {
    // Without a primary line the whole axis is left out, with its labels, tick marks and grid.
    if (axis.primaryLine != BGR_LINE_NONE) FrontAxis{picture, axis}.draw();
}

}  // namespace bgraph
