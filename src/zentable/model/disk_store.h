// The temporary file that holds the item values of a report with disk storage. Values are only ever appended.
#pragma once

#include "support/os/owners.h"
#include "support/storage/bytes.h"
#include "zentable/model/item.h"

namespace zentable {

struct ZtDiskStore {
    // Makes the file; `isOpen` tells whether that worked. Values that are read back are allocated in the storage.
    explicit ZtDiskStore(const InstanceStorage& storage);
    ZtDiskStore(const ZtDiskStore&) = delete;

    bool isOpen() const { return file != nullptr; }

    // The item that stands for the written value; none when the file takes no more.
    std::optional<ZtItem> write(const ValueView& value);
    // An Unreadable item when the file fails.
    ZtItem read(const ZtItem& onDisk);
    // Forgets every value.
    void truncate();

private:
    bool flush();
    std::string_view bytesAt(uint32_t offset, uint32_t count);

    const InstanceStorage& storage;
    support::KernelHandle file;
    uint32_t fileSize = 0;
    support::ByteWriter appended;  // follows the file's bytes, and stays here while writing fails
    std::string window;            // the bytes last read
    uint32_t windowStart = 0;
};

}  // namespace zentable
