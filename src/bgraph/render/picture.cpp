#include "bgraph/render/picture.h"

namespace bgraph {
namespace {

// Where the back of the box appears, seen from the same point at its front.
POINT recessionAt(const Picture& picture, POINT probe) {
    const BgrPoint3D front = picture.scene.view.apply(atDepth(probe, 0));
    const BgrPoint3D back = picture.scene.view.apply(atDepth(probe, picture.depthPixels() - 2));
    return {back.x - front.x, back.y - front.y};
}

}  // namespace

const AxisBands& Picture::bandsOf(const BgrAxis& axis) const {
    if (axis.index == BGR_AXIS_SERIES) return layout.series;
    return &axis == &horizontalAxis() ? layout.horizontal : layout.vertical;
}

bool Picture::isFloorUp() const {
    return graph.is3D && graph.elevation < 0 && recessionAt(*this, {graph.width / 2, graph.marginY}).y >= 0;
}

bool Picture::isWallRight() const {
    return graph.is3D && graph.rotation > 0 &&
           recessionAt(*this, {graph.width - graph.marginX, graph.height / 2}).x <= 0;
}

SIZE Picture::largestExtent(std::span<BgrValue> texts, const BgrTextAttr& attr) const {
    SIZE largest{};
    for (const BgrValue& text : texts) {
        // A number or date may have an attribute of its own, for the sake of its format.
        text.textAttr()->font = attr.font;
        SIZE size{};
        bgrValueTextExtent(text, reference, size);
        largest = {std::max(largest.cx, size.cx), std::max(largest.cy, size.cy)};
    }
    return largest;
}

SIZE Picture::bgrAxisLabelExtent(const BgrAxis& axis) {
    return largestExtent(labels[axis.index].texts, *axis.valueTextAttr);
}

}  // namespace bgraph
