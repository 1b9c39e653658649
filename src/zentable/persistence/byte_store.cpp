/*
 * Holds a compound file in one string behind ILockBytes, so that OLE can read and write it by
 * offset. Reads are cut at the end of the string, while writes and size changes move that end.
 * Running out of memory in growth comes back as a storage error code, since no exception may cross
 * a COM call. The finished bytes are taken out as a view of the same string.
 */
#include "zentable/persistence/byte_store.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "ole/com.h"

namespace zentable {

class ByteStore final : public ole::ComObject<ILockBytes> {
public:
    explicit ByteStore(std::string bytes) : bytes{std::move(bytes)} {}

    std::string_view contents() const { return bytes; }

    STDMETHODIMP ReadAt(ULARGE_INTEGER offset, void* destination, ULONG count, ULONG* read) override {
        // Clamping the offset first keeps the subtraction below from wrapping. With 10 bytes held,
        // 5 asked for at 8 give 2, and at 20 give none, still with S_OK.
        const uint64_t from = std::min<uint64_t>(offset.QuadPart, bytes.size());
        const auto taken = static_cast<ULONG>(std::min<uint64_t>(count, bytes.size() - from));
        if (taken) std::memcpy(destination, bytes.data() + from, taken);
        if (read) *read = taken;
        return S_OK;
    }

    STDMETHODIMP WriteAt(ULARGE_INTEGER offset, const void* data, ULONG count, ULONG* written) override {
        if (written) *written = 0;
        if (offset.QuadPart + count > bytes.max_size()) return STG_E_MEDIUMFULL;
        const auto from = static_cast<size_t>(offset.QuadPart);
        // A write beyond the end fills the gap with zeros: 4 bytes at 16 in a store of 10 make it
        // 20 long, with 10 to 15 zero.
        if (from + count > bytes.size() && !grow(from + count)) return STG_E_MEDIUMFULL;
        if (count) std::memcpy(bytes.data() + from, data, count);
        if (written) *written = count;
        return S_OK;
    }

    STDMETHODIMP Flush() override { return S_OK; }

    STDMETHODIMP SetSize(ULARGE_INTEGER size) override {
        if (size.QuadPart > bytes.max_size()) return STG_E_MEDIUMFULL;
        if (size.QuadPart > bytes.size()) return grow(static_cast<size_t>(size.QuadPart)) ? S_OK : STG_E_MEDIUMFULL;
        // Only shrinking or an equal size gets here, which needs no allocation.
        bytes.resize(static_cast<size_t>(size.QuadPart));
        return S_OK;
    }

    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

    STDMETHODIMP Stat(STATSTG* statistics, DWORD) override {
        if (!statistics) return STG_E_INVALIDPOINTER;
        *statistics = {};
        statistics->type = STGTY_LOCKBYTES;
        statistics->cbSize.QuadPart = bytes.size();
        return S_OK;
    }

private:
    // Doubles the room, so that a file that grows a sector at a time is not copied at every sector.
    bool grow(size_t size) noexcept try {
        if (size > bytes.capacity()) bytes.reserve(std::max(size, 2 * bytes.capacity()));
        bytes.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }

    std::string bytes;
};

support::ComPtr<ILockBytes> ztNewByteStore(std::string bytes) {
    return support::ComPtr<ILockBytes>{new ByteStore{std::move(bytes)}};
}

// The view lasts until the store is next written, resized or freed.
std::string_view ztStoredBytes(ILockBytes& store) { return static_cast<ByteStore&>(store).contents(); }

}  // namespace zentable
