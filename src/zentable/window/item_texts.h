// The items of the primary buffer as the texts that are shown and edited. Rows are 0-based.
#pragma once

#include <span>

#include "support/format/format.h"
#include "zentable/model/item.h"
#include "zentable/model/objects.h"

namespace zentable {

// Through a compiled mask, which may be null, into the buffer. Blobs have no text.
support::Formatted formatItem(std::span<char> buffer, const ZtItem& item, ZtColumnType type, const char* mask);
// The compiled display format of a column object for ZtInstance::evalRow.
const char* displayMask(ZtInstance& instance, const ColumnObject& column);

struct DisplayText {
    std::string text;
    COLORREF color = 0;
};
// In the column's display format, then through its code table.
DisplayText ztItemDisplayText(ZtInstance& instance, int32_t row, int column);

// The text through a column's drop-down report or code table; none for a style that translates nothing.
std::optional<DisplayText> translatedItemText(ZtInstance& instance, int32_t row, ColumnObject& column,
                                              ZtEditStyle style);

// What the editor shows; in query mode the criteria. Empty for null and outside the buffer.
std::string ztItemText(ZtInstance& instance, int32_t row, const ColumnObject& column);
// The canonical text, by which a drop-down report's rows are searched.
std::string ztItemDdztText(ZtInstance& instance, int32_t row, int column);
// Of the current cell; none without one.
Text ztCurrentItemEditText(ZtInstance& instance);

}  // namespace zentable
