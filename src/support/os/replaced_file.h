// A save that cannot destroy what it replaces: the new file is written under a name of its own beside the old one,
// in the same folder, and takes the old one's name only once every byte of it is written and it is closed. A save
// that fails on the way leaves the old file as it was and no new file behind.
#pragma once

#include <string>
#include <string_view>

namespace support {

template <class Char>
class ReplacedFile {
public:
    // Makes the new file, empty. An empty name, a read-only file or a folder of that name, or a folder where no file
    // can be made, leaves it without one.
    explicit ReplacedFile(const Char* target);
    // Deletes the new file unless it has taken the old one's place.
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    explicit operator bool() const { return !temporary_.empty(); }
    // Where to write, while the file is being made.
    const Char* temporary() const { return temporary_.c_str(); }

    // Puts the new file, which its writer has closed, in the old one's place. When that fails, or the old one has
    // become read-only, the new file is deleted and the old one stays.
    bool replace();
    // Writes the new file whole, closes it and puts it in the old one's place.
    bool replaceWith(std::string_view bytes);

private:
    std::basic_string<Char> target_;
    std::basic_string<Char> temporary_;
};

// The whole file at once, in place of the one of that name.
bool replaceWholeFile(const char* target, std::string_view bytes);
bool replaceWholeFile(const wchar_t* target, std::string_view bytes);

}  // namespace support
