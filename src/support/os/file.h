// Open files by their 32-bit handles: plain reads and writes, an owner that closes, and whole files.
#pragma once

#include <zentable/files.h>

#include <cstdint>
#include <optional>
#include <string>

namespace support {

constexpr OsFileHandle noFile = -1;
constexpr OsFileHandle standardOutput = 1;
constexpr OsFileHandle standardError = 2;

// Both answer the number of bytes moved, or -1.
int32_t readFrom(OsFileHandle file, void* destination, uint32_t count);
int32_t writeTo(OsFileHandle file, const void* data, uint32_t count);
bool writeAll(OsFileHandle file, const void* data, uint32_t count);
// Leaves the file pointer where it is. 0 when the size is unknown.
uint32_t sizeOfFile(OsFileHandle file);

// A file opened by osOpenFileEx for the length of a scope.
class OpenedFile {
public:
    OpenedFile(const char* path, uint16_t flags);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    explicit operator bool() const { return handle_ != noFile; }
    OsFileHandle handle() const { return handle_; }
    bool seek(uint32_t position) const;
    bool readExactly(void* destination, uint32_t count) const;

private:
    OsFileHandle handle_;
};

// A bare name is looked up on the search path.
std::optional<std::string> readWholeFile(const char* path);

}  // namespace support
