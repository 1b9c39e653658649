// The transform from a graph's world, which is its flat layout with a depth added, to the picture.
#pragma once

#include "bgraph/render/scene/coordinates.h"

#include <array>

namespace bgraph {

struct ViewSettings {
    SIZE frame{};
    int32_t depthPixels = 0;
    POINT centre{};
    int32_t elevation = 0;  // degrees
    int32_t rotation = 0;
    int32_t perspective = 0;
    bool fitToArea = true;  // shrink a box whose depth would leave the frame
};

class BgrView3D {
public:
    BgrView3D() = default;
    explicit BgrView3D(const ViewSettings& settings);

    // The z of the result orders shapes: larger is farther away.
    BgrPoint3D apply(BgrPoint3D world) const;
    double scale() const { return scale_; }

private:
    using Matrix = std::array<std::array<double, 4>, 4>;

    Matrix world_{};
    Matrix screen_{};
    double depthExtent_ = 0;
    double perspective_ = 0;
    double halfDepth_ = 0;
    double scale_ = 0;
};

}  // namespace bgraph
