/*
 * Keeps the shapes in order of entry and, beside them, a list of indices in paint order. sort
 * builds that list, and paint and hitTest walk it in opposite directions, so both see nothing
 * until sort has run. Only find looks at the shapes directly.
 */
#include "bgraph/render/scene/painter_list.h"

#include <ranges>

namespace bgraph {
namespace {

struct Entry {
    int32_t key;
    std::pair<LONG, LONG> depth;
    size_t shape;
};

using Entries = std::vector<Entry>;

// Larger keys come first, then greater depths. The sort is stable, so the order in which sort
// hands over equal entries decides between them.
void sortFromBack(Entries& entries) {
    std::ranges::stable_sort(entries, std::greater{}, [](const Entry& entry) {
        return std::pair{entry.key, entry.depth};
    });
}

// The keyed shapes are not in order of depth. Each keyless one goes before the first of them that is nearer.
void interleave(const Entries& keyed, const Entries& keyless, bool winsTies, std::vector<size_t>& order) {
    // One pass is enough because the keyless entries are sorted from the back. With keyed depths
    // 50 and 80 and a keyless 60, the order is 60, 50, 80: the keyless shape stops at the first
    // nearer one.
    auto next = keyless.begin();
    for (const Entry& entry : keyed) {
        for (; next != keyless.end() && (next->depth > entry.depth || (winsTies && next->depth == entry.depth));
             ++next) {
            order.push_back(next->shape);
        }
        order.push_back(entry.shape);
    }
    for (; next != keyless.end(); ++next) order.push_back(next->shape);
}

}  // namespace

void BgrPainterList::remove(int32_t objectType) {
    std::erase_if(shapes_, [&](const BgrShape& shape) { return shape.element.objectType == objectType; });
    // The indices no longer match once shapes are erased, so sort must run again before painting.
    order_.clear();
}

void BgrPainterList::sort(DepthOrder order) {
    const bool byNearest = order == DepthOrder::ByNearestPoint;
    Entries flat;
    Entries keyed;
    Entries keyless;
    for (size_t index = 0; index < shapes_.size(); ++index) {
        const BgrShape& shape = shapes_[index];
        const int32_t key = shape.element.layerKey;
        const LONG nearest = shape.bounds.min.z;
        const LONG farthest = shape.bounds.max.z;
        if (shape.depthSorted) {
            const auto depth = byNearest ? std::pair{nearest, farthest} : std::pair{farthest, nearest};
            (key == noKey ? keyless : keyed).push_back({key, depth, index});
        } else {
            flat.push_back({key, {}, index});
        }
    }

    for (Entries* entries : {&keyed, &keyless}) {
        // Reversing before a stable sort makes the later of two equal shapes come first.
        if (byNearest) std::ranges::reverse(*entries);
        sortFromBack(*entries);
    }
    // Flat entries share one depth, so the key alone orders them, and shapes with noKey are
    // painted last.
    sortFromBack(flat);

    order_.clear();
    interleave(keyed, keyless, byNearest, order_);
    for (const Entry& entry : flat) order_.push_back(entry.shape);
}

void BgrPainterList::paint(Painter& painter) const {
    for (const size_t index : order_) painter.paint(shapes_[index]);
}

const BgrElement* BgrPainterList::hitTest(POINT point) const {
    // The shape painted last lies on top, so the search runs backwards.
    for (const size_t index : std::views::reverse(order_)) {
        if (shapes_[index].isHit(point)) return &shapes_[index].element;
    }
    return nullptr;
}

const BgrShape* BgrPainterList::find(int32_t objectType) const {
    const auto found =
        std::ranges::find(shapes_, objectType, [](const BgrShape& shape) { return shape.element.objectType; });
    return found == shapes_.end() ? nullptr : &*found;
}

}  // namespace bgraph
