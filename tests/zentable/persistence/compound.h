// The streams of a compound file, as bytes.
#pragma once

#include <zentable/persistence.h>

#include <string>

#include "fixtures/files.h"
#include "support/os/owners.h"

// Reads and writes streams of one compound file by name. read() and write() both open the file
// afresh and let go of it on return, so they can follow one another although the file is opened
// for exclusive use. If it cannot be opened it is created, which means that even a read() can
// leave a new file on disk.
class CompoundFile {
public:
    explicit CompoundFile(const fixtures::TempFolder& folder, const char* leaf = "report.vqr")
        : name{folder / leaf}, wide{name.begin(), name.end()} {}

    operator const wchar_t*() const { return wide.c_str(); }

    support::ComPtr<IStorage> open() const {
        support::ComPtr<IStorage> root;
        if (FAILED(StgOpenStorage(*this, nullptr, mode, nullptr, 0, root.put()))) {
            StgCreateDocfile(*this, mode | STGM_CREATE, 0, root.put());
        }
        return root;
    }

    // A name may begin with a storage and a slash.
    std::string read(std::wstring element) const {
        const auto root = open();
        const auto parent = parentOf(root, element);
        support::ComPtr<IStream> stream;
        if (FAILED(parent->OpenStream(element.c_str(), nullptr, mode, 0, stream.put()))) return "<missing>";
        std::string bytes(1 << 20, '\0');
        ULONG size = 0;
        stream->Read(bytes.data(), 1 << 20, &size);
        return bytes.substr(0, size);
    }

    void write(std::wstring element, std::string_view bytes) const {
        const auto root = open();
        const auto parent = parentOf(root, element);
        support::ComPtr<IStream> stream;
        parent->CreateStream(element.c_str(), mode | STGM_CREATE, 0, 0, stream.put());
        stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    }

    const std::string name;

private:
    // A compound file's inner streams and storages can only be opened with exclusive sharing, so
    // one mode serves the root and what lies in it.
    static constexpr DWORD mode = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

    // Cuts the storage's name off the caller's string: for "a/b" it opens a and leaves b to be
    // looked up there.
    static support::ComPtr<IStorage> parentOf(const support::ComPtr<IStorage>& root, std::wstring& element) {
        const size_t slash = element.find('/');
        if (slash == element.npos) return root;
        support::ComPtr<IStorage> parent;
        root->OpenStorage(element.substr(0, slash).c_str(), nullptr, mode, nullptr, 0, parent.put());
        element.erase(0, slash + 1);
        return parent;
    }

    // Built from name, so it must stay declared after it.
    const std::wstring wide;
};
