// Where the categories of one key stand, found by a hash of the key. The table is flat, so that a search among many
// categories reads a cache line or two of it and adding a category allocates nothing but, now and then, a larger table.
#pragma once

#include <cstdint>
#include <vector>

namespace bgraph {

class CategoryIndex {
public:
    struct Occurrences {
        int count = 0;       // 0 for a slot that holds nothing
        int lastSeenAt = 0;  // a hint: insertions and removals do not keep it up
    };

    // Keys of one hash share their occurrences, which then only send a search through the list: a hash that is not
    // there proves that no category has the key, and a count of 1 with a matching category at the hint finds it.
    Occurrences* find(uint64_t hash);
    void add(uint64_t hash, int position);
    // One occurrence of a hash that is there.
    void remove(uint64_t hash);

private:
    struct Slot {
        uint64_t hash = 0;
        Occurrences occurrences;
    };

    size_t home(uint64_t hash) const { return static_cast<size_t>(hash * 0x9E37'79B9'7F4A'7C15 >> shift_); }
    size_t next(size_t slot) const { return (slot + 1) & (slots_.size() - 1); }
    size_t slotOf(uint64_t hash) const;  // where the hash is, or the empty slot where it would go
    void grow();

    std::vector<Slot> slots_;  // a power of two of them, at most half of them used
    int shift_ = 64;           // 64 less the bits of a slot's number
    size_t used_ = 0;
};

}  // namespace bgraph
