// Global blocks for dynamic data exchange, which carry their own handle before the data.
#include <zentable/storage.h>

void* ZTAPI qxstg_dde_alloc(uint16_t size) {
    const HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(HGLOBAL) + size);
    auto* block = static_cast<HGLOBAL*>(handle ? GlobalLock(handle) : nullptr);
    if (!block) {
        if (handle) GlobalFree(handle);
        return nullptr;
    }
    *block = handle;
    // The block stays locked, so the address remains valid until the matching unlock, here or in
    // `qxstg_dde_free`.
    return block + 1;
}

void ZTAPI qxstg_dde_free(void* data) {
    // The handle lies inside the block, so it must be read before the block is unlocked and freed.
    const HGLOBAL handle = qxstg_dde_get_handle(data);
    GlobalUnlock(handle);
    GlobalFree(handle);
}

HGLOBAL ZTAPI qxstg_dde_get_handle(const void* data) { return static_cast<const HGLOBAL*>(data)[-1]; }

void* ZTAPI qxstg_dde_lock(HGLOBAL handle) {
    auto* block = static_cast<HGLOBAL*>(GlobalLock(handle));
    // Skips the handle, to give the same kind of address as `qxstg_dde_alloc`.
    return block ? block + 1 : nullptr;
}

void ZTAPI qxstg_dde_unlock(HGLOBAL handle) { GlobalUnlock(handle); }
