// The hash of the library's tables. It decides the order in which they are walked, which hosts can see.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

namespace support {

// Continues a hash over a text, whose bytes count as signed.
constexpr uint32_t hashText(std::string_view text, uint32_t hash = 0) {
    for (const char c : text) hash = std::rotl(hash, 1) ^ static_cast<uint32_t>(static_cast<signed char>(c));
    return hash;
}

constexpr uint32_t bucketOf(uint32_t hash, uint32_t buckets) {
    return (static_cast<int32_t>(hash) < 0 ? 0 - hash : hash) % buckets;
}

}  // namespace support
