// Making, changing and freeing rows. Rows are 0-based indexes into the primary buffer unless said otherwise.
#pragma once

#include "zentable/model/item_access.h"

namespace zentable {

// A row of nulls for one of the report's buffers, at the detail band's height in every view.
RowPtr ztNewRowSlot(ZtInstance& instance);

// Appends a row of nulls to the primary buffer, below the last row in every view.
ZtRow& appendRow(ZtInstance& instance);

// Stores a value without marking anything; a row index at or beyond the count appends a row.
void ztStoreValue(ZtInstance& instance, int32_t row, int column, const ValueView& value);

// Appends a new row with the columns' initial values.
ZtRow& ztNewRowInitialValues(ZtInstance& instance);

// Changes an item as an edit does: keeps its original and marks the row.
void ztSetItemValue(ZtInstance& instance, int32_t row, int column, const ValueView& value);

// Copies all items but blobs into a row of the target report.
void ztCopyRowValues(ZtInstance& target, ZtRow& targetRow, const ZtTable& source, const ZtRow& sourceRow);

// Takes a row out: into the delete buffer when the database has it and the report can update, else for good.
void ztDeleteRow(ZtInstance& instance, int32_t row);

// Empties the three buffers and brings the report and its sharers up to date.
void ztFreeAllRows(ZtInstance& instance, bool redraw);

// Destroys the nested occurrences of an outermost report's rows, before those rows move.
void dropNestedOccurrences(ZtInstance& instance);

// Tells every blob cell where its row now is.
void ztOleBlobRenumber(ZtInstance& instance);

// A date without its time and a time without its date, as items hold them. Inline, since a retrieve calls it for
// each fetched date.
inline ShDateTime withPartsOf(ZtColumnType type, ShDateTime value) {
    if (type == ZtColumnType::Date) value.hour = SH_NO_TIME;
    if (type == ZtColumnType::Time) value.year = SH_NO_DATE;
    return value;
}

// The value of a text in a column's type, as initial values and imports read it; none when it is not of that type.
std::optional<ZtValue> parseItemValue(const ZtColumnDesc& column, std::string_view text);

// The whole part of a number, cut toward zero, as the bits of an item of a long or ulong column; none when it lies
// outside that column's own range, so that no number is stored as another.
std::optional<uint32_t> truncateTo32Bits(double number, ZtColumnType type);

}  // namespace zentable
