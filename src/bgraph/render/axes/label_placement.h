// How the labels of an axis are aligned and cut, level or turned.
#pragma once

#include "bgraph/render/scene/shapes.h"

namespace bgraph {

enum class Side { Below, Above, Left, Right };

constexpr bool isBeside(Side side) { return side == Side::Left || side == Side::Right; }

class LabelStyle {
public:
    // The labels lie on that side of the plot, and none is larger than `largest`.
    LabelStyle(Side side, const BgrTextAttr& attr, SIZE largest);

    TextAlignment alignment() const { return alignment_; }
    // How far the anchor lies along the axis from the label's position.
    int32_t shift() const { return shift_; }
    bool isSlanted() const { return escapement_ % 900 != 0; }
    bool isOnEnd() const { return escapement_ % 1800 == 900; }

    // A level text is cut to the box; a turned one is clipped by it, sheared to follow a slant.
    BgrClippedText place(BgrValue text, POINT anchor, const Box& box) const;

private:
    void alignAlongFloor(SIZE largest);
    void alignAlongWall(SIZE largest);
    Points sheared(const Box& box) const;

    Side side_;
    int escapement_;
    TextAlignment alignment_;
    int32_t shift_ = 0;
};

}  // namespace bgraph
