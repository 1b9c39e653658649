// The exported sorts and binary searches.
#include <zentable/containers.h>

#include <cstring>
#include <span>

#include "support/containers/heap_sort.h"
#include "support/text/ascii.h"

namespace {

// A count below zero gives an empty span, so the sorts treat it as nothing to do.
std::span<void*> spanOf(void** items, int32_t count) { return {items, static_cast<size_t>(std::max(count, 0))}; }

const char* nameOf(const void* record) { return static_cast<const ShNamedValue*>(record)->name; }

// The key comes first and the record second, and only the record is unpacked. The two arguments
// differ in kind, so this order suits a search but not a sort.
int32_t ZTAPI compareName(const void* name, const void* record) {
    return std::strcmp(static_cast<const char*>(name), nameOf(record));
}

int32_t ZTAPI compareNameNoCase(const void* name, const void* record) {
    return support::compareNoCase(static_cast<const char*>(name), nameOf(record));
}

// Answers the value beside the name instead of its index, and -1 when the name is absent.
int32_t valueOf(const char* name, const ShNamedValue* table, int32_t count, ShCompare compare) {
    const int32_t index = sh_binary_search(name, table, sizeof *table, count, compare);
    return index < 0 ? -1 : table[index].value;
}

}  // namespace

void ZTAPI sh_heapsort(void** items, int32_t count, ShCompare compare) {
    support::heapSort(spanOf(items, count), compare);
}

void ZTAPI sh_hugeheapsort(void** items, int32_t count, ShCompare compare) { sh_heapsort(items, count, compare); }

void ZTAPI sh_heapsort_param(void* context, void** items, int32_t count, ShCompareWith compare) {
    support::heapSort(spanOf(items, count), [&](void* a, void* b) { return compare(context, a, b); });
}

void ZTAPI sh_hugeheapsort_param(void* context, void** items, int32_t count, ShCompareWith compare) {
    sh_heapsort_param(context, items, count, compare);
}

// The items must be ascending in the order of `compare`. With equal items, the one that a middle
// happens to hit first is answered. A missing key answers the index of the last item below it: 25
// in {10, 20, 30} goes past 20, stops before 30 and answers 1. A key below all items, or an empty
// array, answers -1, so only `found` tells a hit from a miss.
int32_t ZTAPI sh_bin_search(const void* key, const void* items, uint32_t itemSize, int32_t count, ShCompare compare,
                            int32_t* found) {
    *found = 0;
    int32_t low = 0;
    for (int32_t high = std::max(count, 0) - 1; low <= high;) {
        // Halving the distance avoids the overflow that low + high could have.
        const int32_t middle = low + (high - low) / 2;
        const int32_t order = compare(key, static_cast<const char*>(items) + size_t{itemSize} * middle);
        if (order == 0) {
            *found = 1;
            return middle;
        }
        if (order < 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return low - 1;
}

int32_t ZTAPI sh_binary_search(const void* key, const void* items, uint32_t itemSize, int32_t count,
                               ShCompare compare) {
    int32_t found = 0;
    const int32_t index = sh_bin_search(key, items, itemSize, count, compare, &found);
    return found ? index : -1;
}

// The table must be in `strcmp` order, or names that it holds can be missed.
int32_t ZTAPI shBinSrch(const char* name, const ShNamedValue* table, int32_t count) {
    return valueOf(name, table, count, compareName);
}

// The table must be in the order of `compareNoCase`, which differs from that of `strcmp`: "B"
// comes before "a" there, but after it here.
int32_t ZTAPI shBinSrchi(const char* name, const ShNamedValue* table, int32_t count) {
    return valueOf(name, table, count, compareNameNoCase);
}
