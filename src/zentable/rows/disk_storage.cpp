/*
 * Moves the values of a table's rows between memory and a disk store by rewriting the row slots in
 * place. Both directions walk the same three row buffers, originals as well as current values, and
 * stop at the first slot whose visitor answers false. The table's storage mode and its store
 * change together: the store is opened before the first write and dropped only after the last
 * read.
 */
#include "zentable/rows/disk_storage.h"

#include "zentable/model/disk_store.h"
#include "zentable/model/instance.h"
#include "zentable/model/item_access.h"

namespace zentable {
namespace {

// Visits the items and original values of all data rows while `visit` answers true.
template <class Visit>
bool allSlots(ZtTable& table, Visit visit) {
    for (ZtRowBuffer* buffer : {&table.deleted(), &table.dataRows(), &table.filtered()}) {
        for (const RowPtr& row : buffer->rows) {
            if (!std::ranges::all_of(row->originals(), visit) || !std::ranges::all_of(row->slots(), visit))
                return false;
        }
    }
    return true;
}

bool ztMemoryToDisk(ZtInstance& owner) {
    ZtTable& table = *owner.table;
    table.storage = RowStorage::Disk;
    ztDiskStoreOpen(owner);
    // The mode is read again because ztDiskStoreOpen sets it back to Memory when the store does
    // not open; the answer is then false before any slot is touched.
    return table.storage == RowStorage::Disk && allSlots(table, [&](ZtItem& slot) {
               const ValueView value = slot.value();
               if (std::holds_alternative<std::monostate>(value)) return true;
               // A value that cannot be written stays in its slot and the walk goes on, so a table
               // in disk mode may hold both kinds of slot. ztDiskToMemory passes over those still
               // in memory.
               if (std::optional<ZtItem> written = table.diskStore.find()->write(value)) slot = std::move(*written);
               return true;
           });
}

bool ztDiskToMemory(ZtInstance& owner) {
    ZtTable& table = *owner.table;
    const bool allRead = allSlots(table, [&](ZtItem& slot) {
        if (slot.kind() != ZtItem::Kind::OnDisk) return true;
        ZtItem value = readSlot(table, slot);
        if (value.kind() == ZtItem::Kind::Unreadable) return false;
        slot = std::move(value);
        return true;
    });
    // After a failed read the mode stays Disk and the store stays open, so the slots not yet
    // converted can still be read.
    if (!allRead) return false;
    table.storage = RowStorage::Memory;
    // The occurrences that a nested child is not bound to still have their values in the file.
    if (!owner.nestedChild) table.diskStore.reset();
    return true;
}

}  // namespace

void ztDiskStoreOpen(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    if (table.storage == RowStorage::Disk) {
        if (table.diskStore || table.diskStore.emplace(instance).isOpen()) return;
    }
    table.storage = RowStorage::Memory;
    table.diskStore.reset();
}

bool ztSetDataStorage(ZtInstance& instance, RowStorage storage) {
    ZtInstance& owner = rowOwnerOf(instance);
    if (owner.table->storage == storage) return true;
    return storage == RowStorage::Disk ? ztMemoryToDisk(owner) : ztDiskToMemory(owner);
}

}  // namespace zentable
