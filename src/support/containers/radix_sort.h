// A stable sort by an unsigned 64-bit key that takes linear time: for many items, far faster than comparing them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace support {

// Ascending by keyOf(item); equal keys keep their order. Digits that all items share cost no pass. For fewer than
// 2^32 items.
template <class Item, class KeyOf>
void radixSort(std::vector<Item>& items, KeyOf keyOf) {
    constexpr int digitBits = 16;  // four passes at most; wider digits scatter too far apart
    constexpr int digits = 64 / digitBits;
    constexpr size_t buckets = size_t{1} << digitBits;
    // Below this, clearing and adding up the counts costs more than comparing: small reports sort often.
    constexpr size_t fewItems = size_t{1} << 13;
    const auto digitOf = [](uint64_t key, int digit) { return (key >> (digit * digitBits)) & (buckets - 1); };
    if (items.size() < fewItems) {
        std::ranges::stable_sort(items, {}, keyOf);
        return;
    }

    std::vector<uint32_t> counts(digits * buckets);
    for (const Item& item : items) {
        const uint64_t key = keyOf(item);
        for (int digit = 0; digit < digits; ++digit) ++counts[digit * buckets + digitOf(key, digit)];
    }
    std::vector<Item> spare(items.size());
    for (int digit = 0; digit < digits; ++digit) {
        uint32_t* const starts = &counts[digit * buckets];
        if (starts[digitOf(keyOf(items.front()), digit)] == items.size()) continue;
        for (uint32_t bucket = 0, start = 0; bucket < buckets; ++bucket) start += std::exchange(starts[bucket], start);
        for (Item& item : items) spare[starts[digitOf(keyOf(item), digit)]++] = std::move(item);
        items.swap(spare);
    }
}

}  // namespace support
