// Where an object is and how large, in pixels from the corner of its band. Attributes are read for
// ZtInstance::evalRow; a `row` argument names the row whose items are measured.
#pragma once

#include <string_view>

#include "support/os/scope.h"
#include "zentable/model/objects.h"
#include "zentable/window/paint/context.h"

namespace zentable {

// Whole-number attributes, in pixels where they are lengths. A missing one is 0.
int32_t attributeInt(ZtInstance& instance, const ExprRef& attribute);
bool isVisible(ZtInstance& instance, const ZtObject& object);
bool isProtected(ZtInstance& instance, const ColumnObject& column);

// Has attributes read for a row during a scope.
class [[nodiscard]] ForRow : support::Restore<int32_t> {
public:
    ForRow(ZtInstance& instance, int32_t row);
};

constexpr bool slidesUp(const ZtObject& object) { return object.slideUp != SlideUp::No; }
// How many rows behind the painted one the object's item lies: only a column of an n-up report has any.
int32_t rowOffsetOf(const ZtObject& object);

// As designed: constants only.
int32_t ztObjectDesignX(const ZtInstance& instance, const ZtObject& object);
int32_t ztObjectDesignWidth(const ZtInstance& instance, const ZtObject& object);

// As the attributes say, without sliding or measuring.
int32_t ztObjectRawX(ZtInstance& instance, const ZtObject& object);
int32_t ztObjectRawY(ZtInstance& instance, const ZtObject& object);
int32_t objectRawWidth(ZtInstance& instance, const ZtObject& object);
int32_t objectRawHeight(ZtInstance& instance, const ZtObject& object);
// The same as a rectangle; that of a line has its ends as corners.
RECT objectRawRect(ZtInstance& instance, const ZtObject& object);
// The same, moved down by the offset and, in the detail band, by the row's position.
RECT ztObjectRect(ZtInstance& instance, const ZtObject& object, int32_t yOffset = 0);

// After sliding.
int32_t ztObjectX(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row);
int32_t ztObjectY(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row);
// The width that is used: of a left-aligned text, the text's own.
int32_t ztObjectWidth(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row);
int32_t ztObjectHeight(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row, bool autoSize,
                       bool keepChildHeight = false);
int32_t ztObjectAutoHeight(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row);

// The height that the detail band needs for a row.
int32_t ztDetailAutoHeight(ZtInstance& instance, int32_t row, ZtPaintContext& context);

// Of a label: without its accelerator marks, or line by line when it holds carriage returns.
SIZE ztTextExtent(HDC dc, std::string_view text);
int ztLineHeight(HDC dc);

void ztComputeReportWidth(ZtInstance& instance);

}  // namespace zentable
