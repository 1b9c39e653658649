// The borders of objects.
#pragma once

#include "zentable/model/object.h"
#include "zentable/window/paint/context.h"

namespace zentable {

enum class BorderStyle : int32_t { None, Shadow, Box, Resize, Underline, Lowered, Raised };

// The object's BORDER attribute for ZtInstance::evalRow.
BorderStyle borderOf(ZtInstance& instance, const ZtObject& object);
// The rectangle with the room that a border takes around it.
RECT ztBorderOutsetRect(BorderStyle style, const RECT& box);
// The same for an object's own border; those of nested reports and table blobs do not count.
RECT ztInflateBorderRect(ZtInstance& instance, const ZtObject& object, const RECT& box);
void ztDrawBorder(const ZtInstance& instance, ZtPaintContext& context, const RECT& box, BorderStyle style);

}  // namespace zentable
