/*
 * Decides how axis labels are anchored and clipped for a given side of the plot and text angle.
 * The constructor normalizes the escapement, counted in tenths of a degree, then derives the
 * alignment and shift once for all labels of the axis; place() afterwards only combines them with
 * a text, its anchor and its box. Turned labels get a polygon from sheared() instead of the level
 * clip box.
 */
#include "bgraph/render/axes/label_placement.h"

#include <cmath>

namespace bgraph {
namespace {

// Like radiansPerDegree, short of the exact figure on purpose.
constexpr double radiansPerTenthDegree = 0.001745328888888889;

bool isSteep(int escapement) { return escapement > 450 && escapement < 3150; }

}  // namespace

LabelStyle::LabelStyle(Side side, const BgrTextAttr& attr, SIZE largest)
    : side_{side}, escapement_{normalizedEscapement(attr.font.lfEscapement)} {
    if (isBeside(side)) {
        alignAlongWall(largest);
    } else {
        alignAlongFloor(largest);
    }
}

void LabelStyle::alignAlongFloor(SIZE largest) {
    const bool below = side_ == Side::Below;
    const bool rises = escapement_ <= 1800;
    // Turned text is held by the end nearest the axis: below the plot at 450 it rises to the
    // right, so its right end is anchored and the rest runs down to the left.
    alignment_.horizontal = escapement_ == 0 ? BGR_ALIGN_CENTER : rises == below ? BGR_ALIGN_RIGHT : BGR_ALIGN_LEFT;
    if (isOnEnd()) {
        alignment_.vertical = alignTop;
        shift_ = rises ? -(largest.cx / 2) : largest.cx / 2;
    } else {
        alignment_.vertical = isSteep(escapement_) ? alignBaseline : below ? alignTop : alignBottom;
    }
}

void LabelStyle::alignAlongWall(SIZE largest) {
    const bool left = side_ == Side::Left;
    const bool rises = escapement_ <= 1800;
    alignment_.horizontal = isOnEnd() ? BGR_ALIGN_CENTER : left ? BGR_ALIGN_RIGHT : BGR_ALIGN_LEFT;
    if (escapement_ == 0) {
        alignment_.vertical = alignTop;
        shift_ = -(largest.cy / 2);
    } else {
        alignment_.vertical = isSteep(escapement_) && !isOnEnd() ? alignBaseline
                              : rises == left                    ? alignBottom
                                                                 : alignTop;
    }
}

Points LabelStyle::sheared(const Box& box) const {
    Points corners = outlineOf(box);
    if (!isSlanted()) return corners;
    // The constant falls short of the exact figure, so the two diagonals are given their slope
    // outright. Below the plot at 450, a box 20 high has corners 2 and 3 moved 20 to the left.
    const double slope = escapement_ == 450    ? 1.0
                         : escapement_ == 3150 ? -1.0
                                               : std::tan(escapement_ * radiansPerTenthDegree);
    const int32_t by = toPixel((isBeside(side_) ? box.width : box.height) * slope);
    const auto shift = [&](std::initializer_list<size_t> outer, int32_t dx, int32_t dy) {
        for (const size_t corner : outer) corners[corner] = moved(corners[corner], dx, dy);
    };
    switch (side_) {
    case Side::Below: shift({2, 3}, -by, 0); break;
    case Side::Above: shift({0, 1, 4}, by, 0); break;
    case Side::Left: shift({0, 3, 4}, 0, by); break;
    case Side::Right: shift({1, 2}, 0, -by); break;
    }
    return corners;
}

BgrClippedText LabelStyle::place(BgrValue text, POINT anchor, const Box& box) const {
    if (escapement_ == 0) return {std::move(text), anchor, alignment_, box};
    return {std::move(text), anchor, alignment_, {}, sheared(box)};
}

}  // namespace bgraph
