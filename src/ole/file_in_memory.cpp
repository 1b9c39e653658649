#include "ole/file_in_memory.h"

#include <optional>

#include "ole/names.h"

namespace ole {
namespace {

// A file that another program, or another object, holds open cannot take a new file's place; that is known before
// anything is saved.
bool heldOpen(const std::wstring& path) {
    constexpr DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE file = CreateFileW(path.c_str(), DELETE, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return false;
}

// What the platform's compound-file code answers when it cannot make a file for this reason.
HRESULT storageError(DWORD error) {
    switch (error) {
    case ERROR_INVALID_NAME: return STG_E_INVALIDNAME;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return STG_E_FILEALREADYEXISTS;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return STG_E_INSUFFICIENTMEMORY;
    case ERROR_TOO_MANY_OPEN_FILES: return STG_E_TOOMANYOPENFILES;
    case ERROR_ACCESS_DENIED: return STG_E_ACCESSDENIED;
    case ERROR_SHARING_VIOLATION: return STG_E_SHAREVIOLATION;
    default: return STG_E_CANTSAVE;
    }
}

// A read-only file, or a folder, of that name is refused as writing over it would be.
HRESULT whyNotMade(const std::wstring& path) {
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return STG_E_ACCESSDENIED;
    return storageError(error);
}

std::optional<std::string> contentsOf(ILockBytes& bytes) {
    HGLOBAL memory = nullptr;
    STATSTG size{};
    if (FAILED(GetHGlobalFromILockBytes(&bytes, &memory)) || FAILED(bytes.Stat(&size, STATFLAG_NONAME)) ||
        size.cbSize.QuadPart > GlobalSize(memory))
        return std::nullopt;
    const auto* data = static_cast<const char*>(GlobalLock(memory));
    if (!data) return std::nullopt;
    std::string contents{data, static_cast<size_t>(size.cbSize.QuadPart)};
    GlobalUnlock(memory);
    return contents;
}

}  // namespace

FileInMemory::FileInMemory(const std::string& fileName) : path_{widen(fileName)}, replaced_{path_.c_str()} {
    if (!replaced_) {
        made_ = whyNotMade(path_);
    } else if (heldOpen(path_)) {
        made_ = STG_E_SHAREVIOLATION;
    } else if (FAILED(made_ = CreateILockBytesOnHGlobal(nullptr, TRUE, bytes_.put())) ||
               FAILED(made_ = StgCreateDocfileOnILockBytes(bytes_.get(), createMode, 0, storage_.put()))) {
        storage_.reset();
    }
}

ComPtr<IStorage> FileInMemory::save() {
    ComPtr<IStorage> opened;
    if (!storage_ || FAILED(storage_->Commit(STGC_DEFAULT))) return opened;
    const std::optional<std::string> contents = contentsOf(*bytes_);
    if (!contents || !replaced_.replaceWith(*contents)) return opened;
    storage_.reset();
    if (FAILED(StgOpenStorage(path_.c_str(), nullptr, openMode, nullptr, 0, opened.put()))) opened.reset();
    return opened;
}

}  // namespace ole
