#include "support/os/file.h"

#include <new>

namespace support {
namespace {

HANDLE systemHandle(OsFileHandle file) {
    switch (file) {
    case standardOutput: return GetStdHandle(STD_OUTPUT_HANDLE);
    case standardError: return GetStdHandle(STD_ERROR_HANDLE);
    default: return LongToHandle(file);
    }
}

DWORD accessOf(uint16_t flags) {
    const DWORD creating = flags & OF_CREATE ? GENERIC_WRITE : 0;
    switch (flags & 0x0F) {
    case OF_READ: return GENERIC_READ | creating;
    case OF_WRITE: return GENERIC_WRITE;
    case OF_READWRITE: return GENERIC_READ | GENERIC_WRITE;
    default: return creating;
    }
}

DWORD sharingOf(uint16_t flags) {
    switch (flags & 0x70) {
    case OF_SHARE_COMPAT:
    case OF_SHARE_DENY_NONE: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    case OF_SHARE_DENY_WRITE: return FILE_SHARE_READ;
    case OF_SHARE_DENY_READ: return FILE_SHARE_WRITE;
    default: return 0;
    }
}

OsFileHandle fail(OsOpenInfo& info, DWORD error) {
    info.errorCode = static_cast<uint16_t>(error);
    return noFile;
}

}  // namespace

int32_t readFrom(OsFileHandle file, void* destination, uint32_t count) {
    DWORD done = 0;
    return ReadFile(systemHandle(file), destination, count, &done, nullptr) ? static_cast<int32_t>(done) : -1;
}

int32_t writeTo(OsFileHandle file, const void* data, uint32_t count) {
    DWORD done = 0;
    return WriteFile(systemHandle(file), data, count, &done, nullptr) ? static_cast<int32_t>(done) : -1;
}

bool writeAll(OsFileHandle file, const void* data, uint32_t count) {
    return count == 0 || writeTo(file, data, count) == static_cast<int32_t>(count);
}

uint32_t sizeOfFile(OsFileHandle file) {
    LARGE_INTEGER size{};
    return GetFileSizeEx(systemHandle(file), &size) && size.HighPart == 0 ? size.LowPart : 0;
}

OpenedFile::OpenedFile(const char* path, uint16_t flags) {
    OsOpenInfo info;
    handle_ = osOpenFileEx(path, &info, flags);
}

OpenedFile::~OpenedFile() {
    if (*this) _lclose(handle_);
}

bool OpenedFile::seek(uint32_t position) const {
    return SetFilePointerEx(systemHandle(handle_), {.QuadPart = position}, nullptr, FILE_BEGIN);
}

bool OpenedFile::readExactly(void* destination, uint32_t count) const {
    return count == 0 || readFrom(handle_, destination, count) == static_cast<int32_t>(count);
}

std::optional<std::string> readWholeFile(const char* path) try {
    const OpenedFile file{path, OF_READ};
    if (!file) return std::nullopt;
    const uint32_t size = sizeOfFile(file.handle());
    if (size >= INT32_MAX) return std::nullopt;
    std::string bytes(size, '\0');
    if (!file.readExactly(bytes.data(), size)) return std::nullopt;
    return bytes;
} catch (const std::bad_alloc&) {
    return std::nullopt;
}

}  // namespace support

using namespace support;

OsFileHandle ZTAPI osOpenFileEx(const char* path, OsOpenInfo* info, uint16_t flags) {
    *info = {};
    info->recordSize = sizeof *info;
    if (!path) return fail(*info, ERROR_INVALID_PARAMETER);

    const DWORD length = flags & (OF_PARSE | OF_DELETE | OF_CREATE)
                             ? GetFullPathNameA(path, sizeof info->path, info->path, nullptr)
                             : SearchPathA(nullptr, path, nullptr, sizeof info->path, info->path, nullptr);
    if (length >= sizeof info->path) return fail(*info, ERROR_BUFFER_OVERFLOW);
    if (length == 0) {
        const DWORD error = GetLastError();
        return fail(*info, error == ERROR_FILENAME_EXCED_RANGE ? ERROR_BUFFER_OVERFLOW : error);
    }

    if (flags & (OF_PARSE | OF_EXIST)) return 1;
    if (flags & OF_DELETE) return DeleteFileA(info->path) ? 1 : fail(*info, GetLastError());

    const HANDLE file = CreateFileA(info->path, accessOf(flags), sharingOf(flags), nullptr,
                                    flags & OF_CREATE ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? fail(*info, GetLastError()) : HandleToLong(file);
}

int32_t ZTAPI osFileExists(const char* path) {
    OsOpenInfo info;
    return osOpenFileEx(path, &info, OF_EXIST) != noFile;
}
