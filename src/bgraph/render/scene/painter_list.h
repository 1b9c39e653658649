// The shapes of a picture in the order in which they are painted, kept for finding what a click hits.
#pragma once

#include "bgraph/render/scene/painter.h"

namespace bgraph {

enum class DepthOrder {
    ByFarthestPoint,  // shapes of equal depth stay in the order of entry
    ByNearestPoint,   // they are reversed
};

class BgrPainterList {
public:
    void clear() { *this = {}; }
    void add(BgrShape shape) { shapes_.push_back(std::move(shape)); }
    // Removes the shapes of an object type.
    void remove(int32_t objectType);

    // Puts what was added into paint order: the shapes in depth first, then the flat ones.
    void sort(DepthOrder order);
    void paint(Painter& painter) const;

    // The element of the topmost shape at the point, or null.
    const BgrElement* hitTest(POINT point) const;
    // The first shape of an object type, or null.
    const BgrShape* find(int32_t objectType) const;

private:
    std::vector<BgrShape> shapes_;  // in the order of entry
    std::vector<size_t> order_;
};

}  // namespace bgraph
