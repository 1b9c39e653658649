// The one way to read and write items: it hides disk storage, shared rows and original values.
#pragma once

#include "zentable/model/table.h"

namespace zentable {

enum class ItemVersion { Current, Original };

// The value behind a slot of one of the table's rows.
ZtItem readSlot(const ZtTable& table, const ZtItem& slot);

// Null for a column that the row does not have. The original of an unchanged item is its current value.
inline ZtItem readItem(const ZtTable& table, const ZtRow& row, int column, ItemVersion version = ItemVersion::Current) {
    if (column < 1 || column > row.columnCount()) return {};
    const ZtItem* original = version == ItemVersion::Original ? row.original(column) : nullptr;
    const ZtItem& slot = original ? *original : row.slot(column);
    return slot.kind() == ZtItem::Kind::OnDisk ? readSlot(table, slot) : slot.borrow();
}

// The same for a 0-based row of the primary buffer; null outside it.
inline ZtItem readItem(const ZtTable& table, int32_t row, int column, ItemVersion version = ItemVersion::Current) {
    const ZtRow* found = table.primary().at(row);
    return found ? readItem(table, *found, column, version) : ZtItem{};
}

// What a slot of the report's rows holds for a value: in the heap or the value file of the rows' owner. Criteria
// texts, and values that the file does not take, stay in memory.
ZtItem makeItem(ZtInstance& instance, const ValueView& value);

// The report that owns the rows which this one shows.
ZtInstance& rowOwnerOf(ZtInstance& instance);

}  // namespace zentable
