/*
 * Evaluates the text of a title, finds its origin within the area the layout gave it, and hands it
 * to the scene clipped to that area. The graph's title stays flat in the front layer even when the
 * graph is 3D. An axis title of a 3D graph is instead tied to a pivot beside the axis labels, so
 * that it moves with the view.
 */
#include "bgraph/render/titles.h"

namespace bgraph {
namespace {

constexpr size_t titleSize = 4096;

std::optional<BgrClippedText> placedIn(Picture& picture, int element, const Box& area) {
    std::optional<BgrValue> value = picture.graph.exprReport.display(element);
    if (!value) return std::nullopt;
    POINT origin{area.x, area.y};
    bgrTextOrigin(*value->textAttr(), picture.reference, value->FormatText(titleSize).text, {area.width, area.height},
                  origin);
    return BgrClippedText{std::move(*value), origin, {.vertical = alignTop}, area};
}

// The point on the edge of the plot by which a title follows the view, at its flat distance from that edge.
BgrPoint3D pivotOf(const Picture& picture, const BgrAxis& axis, POINT origin) {
    const Box& labels = picture.bandsOf(axis).labels;
    // The series axis runs into the depth, so its pivot lies at the full depth. The other two
    // cases leave z at its default.
    if (axis.index == BGR_AXIS_SERIES) {
        return {picture.isWallRight() ? labels.right() + 2 * labelDistance(axis) : labels.x, origin.y,
                picture.depthPixels()};
    }
    if (&axis == &picture.horizontalAxis()) return {origin.x, picture.isFloorUp() ? labels.bottom() : labels.y};
    return {picture.isWallRight() ? labels.x : labels.right(), origin.y};
}

}  // namespace

void bgrDrawTitle(Picture& picture) {
    if (auto text = placedIn(picture, BGR_TEXT_TITLE, picture.layout.title)) {
        picture.scene.addText({.objectType = BGR_OBJECT_TITLE, .layerKey = frontKey}, std::move(*text),
                              picture.reference);
    }
}

void bgrDrawAxisTitle(Picture& picture, const BgrAxis& axis) {
    auto text = placedIn(picture, axis.labelElement(), picture.bandsOf(axis).title);
    if (!text) return;
    const BgrElement element{titleTypeOf(axis.index)};
    if (!picture.graph.is3D)
        return picture.scene.addText(element.inLayer(frontKey), std::move(*text), picture.reference);

    const BgrPoint3D pivot = pivotOf(picture, axis, text->anchor);
    // Taken before the anchor is overwritten. An anchor at (120, 300) with its pivot at (120, 280)
    // gives the offset (0, 20).
    const POINT offset = moved(text->anchor, -pivot.x, -pivot.y);
    text->anchor = pivot.flat();
    picture.scene.addText3D(element, std::move(*text), pivot.z, offset, picture.reference);
}

}  // namespace bgraph
