// Objects that move left or up into the room that their neighbours leave on a row.
#pragma once

#include "zentable/model/object.h"
#include "zentable/window/paint/context.h"

namespace zentable {

// What has been worked out about one object for one row.
struct RowGeometry {
    uint64_t pass = 0;
    int32_t row = 0;
    std::optional<int32_t> x;
    std::optional<int32_t> y;
    std::optional<int32_t> width;
    std::optional<int32_t> height;
    std::optional<int32_t> bottomAbove;
};

struct ObjectGeometry {
    int labelCell = 0;  // of a label sheet, from 1; only objects of one cell push one another
    RowGeometry current;
};

// While one exists, every position and measure is worked out once for a row. Passes nest; the outermost counts.
class GeometryPass {
public:
    explicit GeometryPass(ZtInstance& instance);
    GeometryPass(const GeometryPass&) = delete;
    ~GeometryPass();

    RowGeometry& of(ZtObject& object, int32_t row) const;

private:
    ZtInstance& instance;
    bool outermost;
};

// The object's left and top edge for a row; its own where it does not slide.
int32_t ztSlideLeftX(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row);
int32_t ztSlideUpY(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row);
// Where the objects that it slides up to end; 0 without any.
int32_t ztObjectsAboveBottom(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row);

}  // namespace zentable
