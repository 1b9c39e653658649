/*
 * Writes a file under a temporary name and then renames it over its target, for narrow and wide
 * paths alike. The overloads at the top hide which of the two API families is called, so that the
 * templates below need one body. The constructor reserves the temporary name, a writer fills that
 * file, and replace() moves it. The name in temporary_ is the whole state: while it is set there
 * is a file to move or delete, and once it is empty the object has nothing left to do.
 */
#include "support/os/replaced_file.h"

#include <windows.h>

#include "support/os/owners.h"

namespace support {
namespace {

// CREATE_NEW fails on a name that exists, so finding a free name and taking it are one step.
HANDLE createNew(const char* path) {
    return CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}
HANDLE createNew(const wchar_t* path) {
    return CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Opens just the file that the constructor made; if it is gone, this fails rather than making
// another.
HANDLE openToWrite(const char* path) {
    return CreateFileA(path, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}
HANDLE openToWrite(const wchar_t* path) {
    return CreateFileW(path, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

DWORD attributesOf(const char* path) { return GetFileAttributesA(path); }
DWORD attributesOf(const wchar_t* path) { return GetFileAttributesW(path); }

// A read-only file, or a folder, is refused, as writing over it would be: renaming onto a read-only file succeeds
// on some systems, and would destroy what the user protected.
template <class Char>
bool mayReplace(const Char* path) {
    const DWORD attributes = attributesOf(path);
    // A name without attributes is taken as free: there is no old file to protect.
    return attributes == INVALID_FILE_ATTRIBUTES ||
           !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
}

// Copying to another volume is not allowed for, as both names lie in one folder. Write-through
// holds the call until the move has reached the disk.
constexpr DWORD replacing = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
bool moveInPlace(const char* from, const char* to) { return MoveFileExA(from, to, replacing); }
bool moveInPlace(const wchar_t* from, const wchar_t* to) { return MoveFileExW(from, to, replacing); }

void deleteFile(const char* path) { DeleteFileA(path); }
void deleteFile(const wchar_t* path) { DeleteFileW(path); }

// Keeps the separator, so a name can be appended directly: "C:\data\a.txt" gives "C:\data\", and
// "a.txt" gives an empty text, which means the current folder.
template <class Char>
std::basic_string<Char> folderOf(const std::basic_string<Char>& path) {
    size_t cut = path.size();
    while (cut > 0 && path[cut - 1] != Char{'\\'} && path[cut - 1] != Char{'/'} && path[cut - 1] != Char{':'}) --cut;
    return path.substr(0, cut);
}

// A name that no file of the folder has, made as an empty file so that it stays ours.
template <class Char>
std::basic_string<Char> newFileBeside(const std::basic_string<Char>& target) {
    // The narrow and the wide instance count separately and can arrive at the same name; createNew
    // then refuses it and the next number is tried.
    static unsigned made = 0;
    const std::basic_string<Char> folder = folderOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[40];
        const int length = wsprintfA(name, "~zt%lx-%x.tmp", GetCurrentProcessId(), ++made);
        std::basic_string<Char> path = folder;
        // The name is plain ASCII, so copying it character by character is right for wide paths
        // too.
        path.append(name, name + length);
        const HANDLE file = createNew(path.c_str());
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return path;
        }
        // Another number helps only when the name was taken. A missing folder or a denied access
        // would fail every time.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return {};
}

template <class Char>
bool replaceWhole(const Char* target, std::string_view bytes) {
    ReplacedFile<Char> replaced{target};
    return replaced.replaceWith(bytes);
}

}  // namespace

template <class Char>
ReplacedFile<Char>::ReplacedFile(const Char* target) : target_{target ? target : std::basic_string<Char>{}} {
    if (!target_.empty() && mayReplace(target_.c_str())) temporary_ = newFileBeside(target_);
}

template <class Char>
ReplacedFile<Char>::~ReplacedFile() {
    if (*this) deleteFile(temporary_.c_str());
}

template <class Char>
bool ReplacedFile<Char>::replace() {
    if (!*this) return false;
    // Asked again, as the attributes may have changed since the constructor looked.
    const bool moved = mayReplace(target_.c_str()) && moveInPlace(temporary_.c_str(), target_.c_str());
    // Without a name the destructor deletes nothing, and a second replace() returns false.
    if (moved) temporary_.clear();
    return moved;
}

template <class Char>
bool ReplacedFile<Char>::replaceWith(std::string_view bytes) {
    if (!*this) return false;
    {
        // The inner scope closes the handle on every way out. It is opened without sharing, so the
        // file could be neither moved nor deleted while it is open.
        KernelHandle file{openToWrite(temporary_.c_str())};
        DWORD written = 0;
        // Closing can fail too, so it counts as part of the write; release() keeps the owner from
        // closing a second time. Comparing with the full size also refuses bytes whose length does
        // not fit a DWORD.
        if (!file || !WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written != bytes.size() || !CloseHandle(file.release()))
            return false;
    }
    return replace();
}

// The members are defined in this file, so the two character types have to be instantiated here
// for other users of the header.
template class ReplacedFile<char>;
template class ReplacedFile<wchar_t>;

bool replaceWholeFile(const char* target, std::string_view bytes) { return replaceWhole(target, bytes); }
bool replaceWholeFile(const wchar_t* target, std::string_view bytes) { return replaceWhole(target, bytes); }

}  // namespace support
