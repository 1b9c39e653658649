// The primitives of a picture, in device coordinates, and whether a click hits them.
#pragma once

#include "bgraph/render/scene/coordinates.h"
#include "bgraph/symbols.h"
#include "bgraph/text_layout.h"

#include <span>
#include <variant>
#include <vector>

namespace bgraph {

using Points = std::vector<POINT>;

// The corners of a box, clockwise from its top left and back to it.
Points outlineOf(const Box& box);
bool polygonContains(std::span<const POINT> polygon, POINT point);

// A bounding box. -1 also stands for "not set yet", so that no maximum falls below it: every shape in the front half
// of the view counts as equally deep, which the paint order of all pictures relies on.
struct BgrBox3D {
    BgrPoint3D min{-1, -1, -1};
    BgrPoint3D max{-1, -1, -1};

    void extend(BgrPoint3D point) { merge({point, point}); }
    void extend(POINT point) { extend(atDepth(point, -1)); }
    void merge(const BgrBox3D& other);
    bool contains(POINT point) const;
    Box flat() const { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
};

BgrBox3D boundsOf(std::span<const POINT> points);

// A shape of a larger layer key is painted earlier. Shapes without one are placed by their depth alone.
constexpr int32_t noKey = INT32_MIN;
constexpr int32_t backKey = 99999;
constexpr int32_t frontKey = -1;

// The painter type of a pie's labels, which is no object type.
constexpr int32_t pieLabelPainterType = 12;

// The clickable piece of a graph to which shapes belong.
struct BgrElement {
    int32_t objectType = BGR_OBJECT_GRAPH;
    int32_t painterType = objectType;
    std::optional<uint32_t> seriesId;
    int32_t item = 0;
    int32_t layerKey = noKey;
    bool hidden = false;  // not painted, but hit

    BgrElement inLayer(int32_t key) const { return {objectType, painterType, seriesId, item, key, hidden}; }
    BgrElement behind(int32_t layers) const { return inLayer(layerKey == noKey ? noKey : layerKey + layers); }
    BgrElement paintedBy(int32_t type) const { return {objectType, type, seriesId, item, layerKey, hidden}; }
    BgrElement invisible() const { return {objectType, painterType, seriesId, item, layerKey, true}; }
};

// One colour of a set. A filled shape is outlined in the set's background colour.
struct Ink {
    BgrColorSet colors;
    ColorRole role = &BgrColorSet::foreground;
};

struct BgrPolyline {
    Points points;
    Ink ink;
    int32_t style;  // a BgrLineStyle in the low byte, the width in the next
};

struct BgrPolygon {
    Points points;
    Ink ink;
};

struct BgrSymbolShape {
    POINT centre;
    SIZE size;
    std::shared_ptr<const SymbolBitmap> bitmap;
    BgrColor color;
};

// Cut to its clip polygon if it has one, else to its box.
struct BgrClippedText {
    BgrValue value;
    POINT anchor;
    TextAlignment alignment;
    Box box;
    Points clip;
};

// Neither painted nor hit. It holds the place of a whole body in the depth order.
struct BgrSolid3D {};

struct BgrShape {
    BgrElement element;
    std::variant<BgrSolid3D, BgrPolyline, BgrPolygon, BgrSymbolShape, BgrClippedText> figure;
    BgrBox3D bounds;
    bool depthSorted = false;

    bool isHit(POINT point) const;
};

}  // namespace bgraph
