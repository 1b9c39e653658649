// Reading members of the packed records that hosts pass.
#pragma once

#include <cstring>

namespace bgraph {

// An ordinary copy would take the address to be aligned.
template <class T>
T readUnaligned(const void* address) {
    T value;
    std::memcpy(&value, address, sizeof value);
    return value;
}

}  // namespace bgraph
