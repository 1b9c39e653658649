// Display formats for the library's own use: compile a mask into a string, apply it without allocating.
#pragma once

#include <zentable/display_format.h>

#include <span>
#include <string>
#include <string_view>

namespace support {

struct CompiledMask {
    std::string bytes;  // empty after an error
    int error = SH_FORMAT_OK;

    explicit operator bool() const { return error == SH_FORMAT_OK; }
    const ShFormatMask* get() const { return bytes.c_str(); }
};

// The size is that of a buffer that would have to hold the bytes and their terminator.
constexpr size_t anyMaskSize = static_cast<size_t>(-1);
CompiledMask compileDateTimeMask(std::string_view mask, size_t size = anyMaskSize);
CompiledMask compileNumberMask(std::string_view mask, size_t size = anyMaskSize);
CompiledMask compileStringMask(std::string_view mask, size_t size = anyMaskSize);
std::string formatErrorText(int code);

struct Formatted {
    std::string_view text;  // in the caller's buffer, and zero-terminated there
    COLORREF color = 0;     // 0 is both black and "none"
};

// The buffer includes the terminator, so it must not be empty; a longer text is cut.
//     char buffer[256];
//     draw(formatDouble(buffer, mask.get(), 12.5).text);
Formatted formatDateTime(std::span<char> buffer, const ShFormatMask* mask, const ShDateTime* value,
                         int section = SH_SECTION_VALUE);
Formatted formatDouble(std::span<char> buffer, const ShFormatMask* mask, double value, int section = SH_SECTION_VALUE);
// The same, but with as many digits as it takes to read the text back as the value, where the usual 15 or 16 do not:
// for texts that programs read again, as a file of rows.
Formatted formatDoubleExactly(std::span<char> buffer, const ShFormatMask* mask, double value,
                              int section = SH_SECTION_VALUE);
Formatted formatDecimal(std::span<char> buffer, const ShFormatMask* mask, const SHDEC* value,
                        int section = SH_SECTION_VALUE);
Formatted formatString(std::span<char> buffer, const ShFormatMask* mask, std::string_view text,
                       int section = SH_SECTION_VALUE);

}  // namespace support
