// How the exports hand a result to an out argument.
#pragma once

#include <cstdint>

namespace bgraph {

// 0, or -1 when the caller gave nowhere to put it.
template <class Out, class Value>
int32_t answer(Out* out, const Value& value) {
    if (!out) return -1;
    *out = static_cast<Out>(value);
    return 0;
}

}  // namespace bgraph
