/*
 * Sets up a table that has only its row slot, and turns equally spaced rows into places held by
 * each row's view.
 */
#include "zentable/model/table.h"

#include <utility>

namespace zentable {

ZtTable::ZtTable() {
    constexpr uint32_t storedRowHeaderSize = 10;
    ZtColumnDesc& row = columns.emplace_back();
    row.type = ZtColumnType::Row;
    row.size = storedRowHeaderSize;
    declaredSlots = 1;
}

void ZtTable::settleEvenRows() {
    const std::optional<EvenRows> even = std::exchange(evenRows, std::nullopt);
    if (!even) return;
    for (int32_t row = 0; row < rowCount(); ++row) {
        ZtRowView& placed = view(row);
        placed.y = even->topOf(row);
        placed.height = even->height;
        // Clears pages left by an earlier layout, as rowPage() gave 0 until now.
        placed.page = placed.pageInGroup = 0;
    }
}

}  // namespace zentable
