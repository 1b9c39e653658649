/*
 * Turns the items of a series into pixel points: the constructor derives the first x and the step
 * from the graph's base type, and pointOf combines them with the value mapping.
 */
#include "bgraph/render/charts/line_course.h"

#include "bgraph/render/charts/category_geometry.h"

namespace bgraph {

LineCourse::LineCourse(const Picture& picture)
    : values{picture.graph.valuesAxis, picture.layout.plot.bottom(), picture.layout.plot.y},
      firstX{picture.layout.plot.x} {
    const int32_t width = picture.layout.plot.width;
    const CategoryGeometry slots{picture.graph, width};
    if (picture.graph.baseType == BGR_TYPE_COLUMN) {
        // The middle of the first group: a gap of 10 and a group of 30 make a pitch of 40, and (10
        // + 40) / 2 = 25 = 10 + 30 / 2.
        firstX += toPixel(slots.gap + slots.pitch) / 2;
        step = slots.pitch;
    } else {
        if (slots.count == 1 && !picture.graph.is3D) firstX += width / 2;
        // The max keeps a single category from dividing by zero.
        step = static_cast<double>(width) / std::max(1, slots.count - 1);
    }
}

POINT LineCourse::pointOf(const BgrSeries& series, int position) const {
    return {firstX + nearestPixel((position - 1) * step), values.pixelOf(series.items.at(position)->value)};
}

}  // namespace bgraph
