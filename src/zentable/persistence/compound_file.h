// Compound files and their elements. Whatever cannot be opened or created is empty, also for a null parent.
#pragma once

#include <zentable/persistence.h>

#include <optional>
#include <string>
#include <string_view>

#include "support/os/owners.h"

namespace zentable {

using Storage = support::ComPtr<IStorage>;
using Stream = support::ComPtr<IStream>;

// Creating replaces what has that name.
enum class Access { Read, Update, Create };

// Opened on the file itself; a save goes through a `ChangedCompoundFile` instead.
Storage openCompoundFile(const wchar_t* path, Access access);

// A compound file made or changed in memory, from the bytes of the file there when it is updated. The file of that
// name stays as it was until `save` puts the finished one whole in its place; a save that fails leaves it as it was.
class ChangedCompoundFile {
public:
    ChangedCompoundFile(const wchar_t* path, Access access);

    explicit operator bool() const { return static_cast<bool>(storage); }
    IStorage* get() const { return storage.get(); }
    IStorage& operator*() const { return *storage; }

    bool save();

private:
    std::wstring path;
    support::ComPtr<ILockBytes> bytes;
    Storage storage;
};
Storage openStorage(IStorage* parent, std::string_view name, Access access);
Stream openStream(IStorage* parent, std::string_view name, Access access);

// Both work at the stream's position; reading takes all that is left.
bool writeBytes(IStream& stream, std::string_view bytes);
std::optional<std::string> readRest(IStream& stream);

// For a stream that is written whole again: the one of that name is opened and written over, or made when there is
// none. A writer then ends it at its position with `endStreamHere`.
Stream openStreamToRewrite(IStorage* parent, std::string_view name);
bool endStreamHere(IStream& stream);

bool writeStream(IStorage* parent, std::string_view name, std::string_view bytes);
std::optional<std::string> readStream(IStorage* parent, std::string_view name);

// Whether what was written has reached the file.
inline bool commit(IStorage& file) { return SUCCEEDED(file.Commit(STGC_DEFAULT)); }

inline int16_t storageResult(bool done) { return done ? int16_t{ZT_OK} : int16_t{ZT_STORAGE_FAILED}; }

// An ANSI file name as the file functions take it.
std::wstring widePath(const std::string& path);

}  // namespace zentable
