/*
 * Takes a point of the flat layout with its depth to the picture in three steps: one matrix
 * centres, flips, scales and turns it, a perspective divide shrinks what is far, and a second
 * matrix flips it back and moves it to the centre. The constructor works out both matrices and the
 * perspective factors once, and apply only reads them. A default-constructed view holds zero
 * matrices, which send every point to zero.
 */
#include "bgraph/render/scene/view.h"

#include <cmath>

namespace bgraph {
namespace {

// A point is a row, and is multiplied from the right.
using Row = std::array<double, 4>;
using Rows = std::array<Row, 4>;

constexpr double largestScale = 0.8;

Row operator*(const Row& row, const Rows& matrix) {
    Row product{};
    for (size_t column = 0; column < 4; ++column) {
        for (size_t inner = 0; inner < 4; ++inner) product[column] += row[inner] * matrix[inner][column];
    }
    return product;
}

// A row times this product equals the row times left and then times right, so in a chain the
// leftmost matrix acts first.
Rows operator*(const Rows& left, const Rows& right) {
    return {left[0] * right, left[1] * right, left[2] * right, left[3] * right};
}

Rows translation(double x, double y, double z) { return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}}}; }
Rows scaling(double x, double y, double z) { return {{{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, z, 0}, {0, 0, 0, 1}}}; }

Rows turnAboutX(double angle) {
    const double sine = std::sin(angle);
    const double cosine = std::cos(angle);
    return {{{1, 0, 0, 0}, {0, cosine, sine, 0}, {0, -sine, cosine, 0}, {0, 0, 0, 1}}};
}

Rows turnAboutY(double angle) {
    const double sine = std::sin(angle);
    const double cosine = std::cos(angle);
    return {{{cosine, 0, sine, 0}, {0, 1, 0, 0}, {-sine, 0, cosine, 0}, {0, 0, 0, 1}}};
}

// The scale at which a box of this length and depth, once turned, about keeps its length.
double fittingScale(double length, double depth, double angle) {
    const double front = length * std::cos(angle);
    const double side = depth * std::sin(angle);
    // With length 100, depth 200 and 45 degrees, front is 70.7 and side 141.4, so turned is 212.1
    // and the scale 130 / 212.1, about 0.61.
    const double turned = std::max(std::abs(front + side), std::abs(front - side));
    return turned <= length ? 1.0 : 1.3 * length / turned;
}

}  // namespace

BgrView3D::BgrView3D(const ViewSettings& settings)
    : depthExtent_{static_cast<double>(settings.depthPixels) * settings.frame.cx * 0.01},
      perspective_{settings.perspective == 0 ? 1.0 : settings.perspective * 0.04},
      halfDepth_{settings.depthPixels * 0.5},
      scale_{largestScale} {
    const double elevation = -settings.elevation * radiansPerDegree;
    const double rotation = settings.rotation * radiansPerDegree;
    if (settings.fitToArea) {
        scale_ = std::min({largestScale, fittingScale(settings.frame.cy, depthExtent_, elevation),
                           fittingScale(settings.frame.cx, depthExtent_, rotation)});
    }

    const POINT centre = settings.centre;
    const Rows upward = scaling(1, -1, 1);
    const Rows turn = turnAboutX(elevation) * turnAboutY(rotation);
    // The centre goes to the origin first, in z as well, because the turns go round the origin.
    world_ = translation(-centre.x, -centre.y, -halfDepth_) * (upward * (scaling(scale_, scale_, scale_) * turn));
    screen_ = upward * translation(centre.x, centre.y, 0);
}

BgrPoint3D BgrView3D::apply(BgrPoint3D world) const {
    Row point =
        Row{static_cast<double>(world.x), static_cast<double>(world.y), static_cast<double>(world.z), 1} * world_;
    if (depthExtent_ != 0) {
        // Points at z = -halfDepth_ or nearer keep their size. With halfDepth_ 50, depthExtent_
        // 400, perspective_ 1 and z 50 the divisor is 100 / 400 * 2 + 1 = 1.5. z is not divided,
        // so it can still order shapes.
        const double divisor = std::max(1.0, (halfDepth_ + point[2]) / depthExtent_ * perspective_ * 2.0 + 1.0);
        point[0] /= divisor;
        point[1] /= divisor;
    }
    point = point * screen_;
    return {nearestPixel(point[0]), nearestPixel(point[1]), nearestPixel(point[2])};
}

}  // namespace bgraph
