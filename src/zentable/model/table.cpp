#include "zentable/model/table.h"

namespace zentable {

ZtTable::ZtTable() {
    constexpr uint32_t storedRowHeaderSize = 10;
    ZtColumnDesc& row = columns.emplace_back();
    row.type = ZtColumnType::Row;
    row.size = storedRowHeaderSize;
    declaredSlots = 1;
}

}  // namespace zentable
