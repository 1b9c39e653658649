// Narrowing that stops at the limits of the type.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zentable {

template <class T>
constexpr T saturate(int64_t value) {
    return static_cast<T>(std::clamp<int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

}  // namespace zentable
