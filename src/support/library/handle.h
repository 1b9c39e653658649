// An open library and its one open entry. Every member may throw LibraryError.
#pragma once

#include <map>

#include "support/library/data_chain.h"
#include "support/library/directory.h"

struct LmiHandle {
    LmiHandle(const std::string& fileName, int32_t mode, uint32_t bufferSize);

    void openEntry(const std::string& name, int32_t entryMode, std::string_view comment);
    uint32_t read(void* buffer, uint32_t count);
    void write(std::string_view bytes);
    void closeEntry();

    // Leaves the file whole; it stays open.
    void settle();

    // The open entry, which must be the one named, or else the directory's. It lasts until the next call.
    const support::LmiEntryRecord& describe(const std::string& name);
    // Empty when it cannot be read.
    std::string commentOf(const support::LmiEntryRecord& record);
    // The status of each entry that the check-out list names; empty when that cannot be read.
    std::map<std::string, char> checkOutStates();

    void requireIdle() const;

    support::LibraryFile file;
    support::FreeSpace space{file};
    support::Directory directory{file, space};
    bool shared = false;  // the host's environment keeps it
    bool listing = false;

private:
    void beginReading(const std::string& name);
    void beginWriting(const std::string& name, std::string_view comment);
    void commit(support::ChainWriter& chain);
    bool isEntryOpen() const { return reader || writer; }

    const int32_t mode;
    const uint32_t bufferSize;
    support::LmiEntryRecord entry;
    std::optional<support::ChainReader> reader;
    std::optional<support::ChainWriter> writer;
    int32_t writeFailure = LMI_OK;
};
