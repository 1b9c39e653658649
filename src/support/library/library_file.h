// The bytes of a library file: blocks of 512, from a start that need not be the file's.
#pragma once

#include <zentable/library.h>

#include <string>

#include "support/os/owners.h"
#include "support/storage/bytes.h"

namespace support {

// Thrown inside the library layer; its exports answer the LMI_ code.
struct LibraryError {
    int32_t code;
};

inline void requireSound(bool condition) {
    if (!condition) throw LibraryError{LMI_DAMAGED};
}

constexpr uint32_t libraryBlockSize = 512;

struct LmiHeader {
    uint32_t creationTime = 0;
    std::string comment;
    uint32_t checkOutFirst = 0;
    uint32_t checkOutLength = 0;
};

// Offsets are from the start of the file. When the disk fails, the user is asked whether to try again.
class LibraryFile {
public:
    // Throws when the file cannot be opened or holds no library.
    LibraryFile(const std::string& name, bool forUpdate);
    LibraryFile(const LibraryFile&) = delete;
    ~LibraryFile();

    const LmiHeader& header() const { return head; }
    uint32_t nodeSize() const { return nodeBytes; }
    uint32_t firstFreeSpaceBlock() const { return start + libraryBlockSize; }
    uint32_t rootNode() const { return start + 2 * libraryBlockSize; }
    uint32_t endOfFixedArea() const { return rootNode() + nodeBytes; }

    // Blocks count from 0 here.
    uint32_t blockCount();
    uint32_t offsetOf(uint64_t block) const;
    // Of an offset that a link in the file gives: it must be a block behind the fixed area.
    uint32_t linkedBlock(uint32_t offset) const;

    // Fewer bytes at the end of the file. They last until the next call.
    std::string_view read(uint32_t offset, uint32_t count, uint32_t readAhead = 0);
    // The bytes behind the tag of a whole record.
    ByteReader readRecord(uint32_t offset, uint32_t size, std::string_view tag, uint32_t readAhead = 0);
    void write(uint32_t offset, std::string_view bytes);
    void cutAt(uint32_t size);

    // Puts back the trailer that a module is without while it is open for update.
    void restoreTrailer();
    void close();

private:
    uint32_t size();
    bool findTrailer();
    void readHeader();

    KernelHandle file;
    uint32_t start = 0;
    uint32_t nodeBytes = 0;
    bool owesTrailer = false;
    LmiHeader head;
    std::string window;  // the bytes last read
    uint32_t windowStart = 0;
};

}  // namespace support
