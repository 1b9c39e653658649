// Data blocks made for a caller, in the caller's heap.
#pragma once

#include <zentable/ole.h>
#include <zentable/storage.h>

#include <cstring>

#include "ole/codes.h"

namespace ole {

struct BlockOwner {
    QxstgHeap* heap;
    uint32_t pool;

    // A zero follows the bytes, so that text can be read in place.
    int32_t makeBlock(const void* bytes, uint32_t size, OleDataBlock*& block) const {
        auto* const start = static_cast<uint8_t*>(qxstg_alloc(heap, sizeof size + size + 1, pool));
        if (!start) return code::BlockAllocFailed;
        std::memcpy(start, &size, sizeof size);
        if (size > 0) std::memcpy(start + sizeof size, bytes, size);
        start[sizeof size + size] = 0;
        block = reinterpret_cast<OleDataBlock*>(start);
        return code::Ok;
    }
};

}  // namespace ole
