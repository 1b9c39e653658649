// Texts that a caller builds piece by piece in a pool. Callers see the capacities, so the growth rules are fixed.
#include <zentable/storage.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t leastTextGrowth = 512;
constexpr uint32_t characterGrowth = 501;

void grow(QxstgHeap* heap, uint32_t pool, char*& buffer, uint32_t& capacity, uint64_t growth) {
    // Added in 64 bits and capped, so the capacity cannot wrap round to a small number.
    capacity = static_cast<uint32_t>(std::min<uint64_t>(capacity + growth, UINT32_MAX));
    buffer = static_cast<char*>(qxstg_realloc(heap, buffer, capacity, pool));
}

}  // namespace

void ZTAPI qxstg_str_build(QxstgHeap* heap, uint32_t pool, char** buffer, uint32_t* capacity, uint32_t* length,
                           const char* text) {
    const uint32_t added = qxstg_huge_strlen(text);
    // Equality also means too little room, because the terminator needs a byte that `length` does
    // not count.
    if (*capacity - *length <= added) {
        // With a capacity of 4096, a length of 4090 and 10 characters to add, the growth is 1024 +
        // 10 and the new capacity 5130.
        grow(heap, pool, *buffer, *capacity, uint64_t{std::max(*capacity / 4, leastTextGrowth)} + added);
    }
    // Still possible once the capacity has hit its cap; the text and its length then stay
    // unchanged.
    if (*capacity - *length <= added) return;
    std::memcpy(*buffer + *length, text, added + 1);
    *length += added;
}

void ZTAPI qxstg_str_build_huge(QxstgHeap* heap, uint32_t pool, char** buffer, uint32_t* capacity, uint32_t* length,
                                const char* text) {
    qxstg_str_build(heap, pool, buffer, capacity, length, text);
}

void ZTAPI qxstg_str_build_char(QxstgHeap* heap, uint32_t pool, char** buffer, uint32_t* capacity, uint32_t* length,
                                char character) {
    // Two bytes: the character and the terminator. An empty buffer of capacity 0 grows to 501.
    if (*capacity - *length < 2) grow(heap, pool, *buffer, *capacity, characterGrowth);
    if (*capacity - *length < 2) return;
    (*buffer)[(*length)++] = character;
    (*buffer)[*length] = '\0';
}
