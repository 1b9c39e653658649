/*
 * Chooses between memory and the value file when an item is read or made, and resolves which
 * report owns the rows when they are shared.
 */
#include "zentable/model/item_access.h"

#include "zentable/model/disk_store.h"
#include "zentable/model/instance.h"

namespace zentable {

ZtTable& ZtTable::ownerTable() const { return *shareOwner->table; }

ZtItem readSlot(const ZtTable& table, const ZtItem& slot) {
    if (slot.kind() != ZtItem::Kind::OnDisk) return slot.borrow();
    ZtDiskStore* store = table.rowSource().diskStore.find();
    return store ? store->read(slot) : ZtItem{ZtItem::Kind::Unreadable};
}

ZtItem makeItem(ZtInstance& instance, const ValueView& value) {
    // Criteria stay with the report itself, before the owner is looked up, and do not count as
    // value writes.
    if (instance.table->showsCriteria) return {instance, value};
    ZtInstance& owner = rowOwnerOf(instance);
    ++owner.table->valueWrites;
    ZtDiskStore* store = owner.table->diskStore.find();
    // A null needs no place in the file; if the write yields nothing, the value is kept in memory
    // below.
    if (store && owner.table->storage == RowStorage::Disk && !std::holds_alternative<std::monostate>(value)) {
        if (std::optional<ZtItem> written = store->write(value)) return std::move(*written);
    }
    return {owner, value};
}

ZtInstance& rowOwnerOf(ZtInstance& instance) {
    return instance.table->shareOwner ? *instance.table->shareOwner : instance;
}

}  // namespace zentable
