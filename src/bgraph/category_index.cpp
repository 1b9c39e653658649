/*
 * Counts the categories of each hash in an open-addressing table with linear probing, where add
 * and remove keep every run of used slots unbroken, so that slotOf can stop at the first empty
 * slot.
 */
#include "bgraph/category_index.h"

#include <bit>
#include <utility>

namespace bgraph {

CategoryIndex::Occurrences* CategoryIndex::find(uint64_t hash) {
    if (slots_.empty()) return nullptr;
    Slot& slot = slots_[slotOf(hash)];
    return slot.occurrences.count > 0 ? &slot.occurrences : nullptr;
}

void CategoryIndex::add(uint64_t hash, int position) {
    // The ninth distinct hash turns 16 slots into 32, since 2 * 9 > 16. The empty half is what
    // ends the loop in slotOf.
    if (2 * (used_ + 1) > slots_.size()) grow();
    Slot& slot = slots_[slotOf(hash)];
    if (slot.occurrences.count == 0) ++used_;
    slot = {hash, {slot.occurrences.count + 1, position}};
}

void CategoryIndex::remove(uint64_t hash) {
    size_t hole = slotOf(hash);
    if (--slots_[hole].occurrences.count > 0) return;
    // Later slots of the same run move back into the hole wherever that is still at or after their home, so that no
    // search stops short of them.
    for (size_t slot = next(hole); slots_[slot].occurrences.count > 0; slot = next(slot)) {
        const size_t mask = slots_.size() - 1;
        // With 16 slots, a hole at 15 and an entry at 1 whose home is 14, the distances are 3 and
        // 2, so the entry moves.
        if (((slot - home(slots_[slot].hash)) & mask) >= ((slot - hole) & mask)) {
            slots_[hole] = slots_[slot];
            hole = slot;
        }
    }
    slots_[hole] = {};
    --used_;
}

size_t CategoryIndex::slotOf(uint64_t hash) const {
    size_t slot = home(hash);
    while (slots_[slot].occurrences.count > 0 && slots_[slot].hash != hash) slot = next(slot);
    return slot;
}

void CategoryIndex::grow() {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.empty() ? 16 : 2 * slots_.size()));
    // Must precede the loop, because home() reads it: 16 slots give 60.
    shift_ = 64 - std::countr_zero(slots_.size());
    for (const Slot& slot : old) {
        if (slot.occurrences.count > 0) slots_[slotOf(slot.hash)] = slot;
    }
}

}  // namespace bgraph
