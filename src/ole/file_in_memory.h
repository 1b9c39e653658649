// A compound file that is made in memory and takes the place of the file of its name only once it is whole, so that a
// save that fails part way leaves the file that was there. Whoever lives in it then opens the file itself.
#pragma once

#include <string>

#include "ole/com.h"
#include "support/os/replaced_file.h"

namespace ole {

class FileInMemory {
public:
    explicit FileInMemory(const std::string& fileName);
    FileInMemory(const FileInMemory&) = delete;

    // Why the file cannot be made, as making it in place would have said; S_OK when it can.
    HRESULT made() const { return made_; }
    IStorage* get() const { return storage_.get(); }

    // Commits what was written, puts the file in place and opens it, or answers null and leaves the old file.
    ComPtr<IStorage> save();

private:
    std::wstring path_;
    support::ReplacedFile<wchar_t> replaced_;
    ComPtr<ILockBytes> bytes_;
    ComPtr<IStorage> storage_;
    HRESULT made_ = S_OK;
};

}  // namespace ole
