// What a picture is made of. Each kind of element becomes shapes here, projected by the view where it has a depth.
#pragma once

#include "bgraph/render/scene/painter_list.h"
#include "bgraph/render/scene/view.h"

namespace bgraph {

// Angles are in radians, clockwise from the left.
struct Wedge {
    POINT centre;
    int32_t radius;
    double start;
    double end;
};

// How far the back of a bar that is drawn as a solid stands up and to the right of its front.
int32_t slantOf(int32_t thickness);

class Scene {
public:
    BgrView3D view;
    BgrPainterList shapes;

    void addLine(const BgrElement& element, Points points, const Ink& ink, int32_t style);
    void addPolygon(const BgrElement& element, Points points, const Ink& ink);
    void addSymbol(const BgrElement& element, POINT centre, int32_t size, const BgrSymbol& symbol, BgrColor color);
    void addText(const BgrElement& element, BgrClippedText text, HDC reference);
    // A bar with a slanted top and side.
    void addSlantedBar(const BgrElement& element, const Box& front, int32_t slant, bool lying,
                       const BgrColorSet& colors);
    // Nothing for an arc too short to show.
    void addSlice(const BgrElement& element, const Wedge& wedge, const BgrColorSet& colors);

    void addLine3D(const BgrElement& element, std::span<const BgrPoint3D> points, const Ink& ink, int32_t style);
    void addPolygon3D(const BgrElement& element, std::span<const BgrPoint3D> points, const Ink& ink);
    // The text's anchor, box and clip polygon are in the world, at that depth; the offset is on the device.
    void addText3D(const BgrElement& element, BgrClippedText text, int32_t z, POINT offset, HDC reference);
    void addRibbon(const BgrElement& element, POINT from, POINT to, int32_t z, int32_t depth,
                   const BgrColorSet& colors);

    // Solids reach from their front at z to z + depth. Faces that look away are left out.
    void addBar3D(const BgrElement& element, const Box& front, int32_t z, int32_t depth, const BgrColorSet& colors);
    void addSlice3D(const BgrElement& element, const Wedge& wedge, int32_t z, int32_t depth, const BgrColorSet& colors);
    // The outline starts on the base line and runs to the right along the values.
    void addArea3D(const BgrElement& element, Points outline, int32_t z, int32_t depth, const BgrColorSet& colors);
};

}  // namespace bgraph
