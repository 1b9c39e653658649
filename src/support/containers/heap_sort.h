// The library's one sort. It is not stable, and the order that it leaves equal items in is the order of rows that
// hosts see, so its steps are fixed.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>

#include "support/os/scope.h"

namespace support {

// Sorts ascending by a compare that answers negative, 0 or positive. When the compare throws, every item is still
// there once.
template <class Items, class Compare>
void heapSort(Items&& items, Compare compare) {
    const size_t count = std::size(items);
    if (count < 2) return;
    const auto at = [first = std::begin(items)](size_t position) -> auto& { return first[position - 1]; };

    const auto siftDown = [&](size_t hole, size_t last) {
        auto sinking = std::move(at(hole));
        const OnExit settle{[&] { at(hole) = std::move(sinking); }};
        for (size_t child = 2 * hole; child <= last; child = 2 * hole) {
            if (child < last && compare(at(child), at(child + 1)) < 0) ++child;
            if (compare(sinking, at(child)) >= 0) break;
            at(hole) = std::move(at(child));
            hole = child;
        }
    };

    for (size_t root = count / 2; root > 0; --root) siftDown(root, count);
    for (size_t last = count; last > 1; --last) {
        std::swap(at(1), at(last));
        siftDown(1, last - 1);
    }
}

}  // namespace support
