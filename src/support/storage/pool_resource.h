// The storage heap for C++ code: owners of heaps, pools and allocations, and a memory resource over a pool.
#pragma once

#include <zentable/storage.h>

#include <cstring>
#include <memory>
#include <memory_resource>
#include <new>
#include <string_view>

#include "support/os/owners.h"

namespace support {

ZT_CLOSER(EndHeap, qxstg_end);
using OwnedHeap = Owned<QxstgHeap*, EndHeap>;

// Allocates from a pool that somebody else owns. Pool 0 is the heap's default pool.
class PoolResource : public std::pmr::memory_resource {
public:
    PoolResource(QxstgHeap* heap, uint32_t pool) : owner{heap}, id{pool} {}

    QxstgHeap* heap() const { return owner; }
    uint32_t pool() const { return id; }

private:
    void* do_allocate(size_t size, size_t alignment) override;
    void do_deallocate(void* memory, size_t size, size_t alignment) override;
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

    QxstgHeap* owner;
    uint32_t id;
};

// A new pool, released whole with its owner.
class OwnedPool : public PoolResource {
public:
    explicit OwnedPool(QxstgHeap* heap) : PoolResource{heap, qxstg_new_pool(heap)} {}
    OwnedPool(const OwnedPool&) = delete;
    ~OwnedPool() override { qxstg_free_pool(heap(), pool()); }
};

struct FreeInHeap {
    QxstgHeap* heap = nullptr;
    void operator()(const void* memory) const { qxstg_free(heap, const_cast<void*>(memory)); }
};

// Owns one allocation of plain data.
template <class T>
using HeapPtr = std::unique_ptr<T, FreeInHeap>;

// Zeroed plain records, which the receiver frees with `qxstg_free` or with the pool.
template <class T>
T* allocateZeroed(QxstgHeap* heap, uint32_t pool, size_t count = 1) {
    if (count > UINT32_MAX / sizeof(T)) throw std::bad_alloc{};
    const auto size = static_cast<uint32_t>(count * sizeof(T));
    return static_cast<T*>(std::memset(qxstg_alloc(heap, size, pool), 0, size));
}

// `qxstg_free` for a caller that no longer knows the heap.
void freeAllocation(void* memory);

// A terminated copy of a text, which the receiver frees with `qxstg_free` or with the pool.
char* allocateText(QxstgHeap* heap, uint32_t pool, std::string_view text);

}  // namespace support
