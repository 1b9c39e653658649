// Formatted text written to an open file.
#include <zentable/files.h>

#include "support/os/conversion.h"
#include "support/os/file.h"

using namespace support;

namespace {

std::string expandPiecewise(const char* format, va_list arguments) {
    std::string text;
    while (*format) {
        if (*format != '%') {
            text += *format++;
            continue;
        }
        const Conversion conversion = parseConversion(format);
        if (!expandConversion(text, conversion, arguments) && conversion.letter) text += conversion.letter;
    }
    return text;
}

// The system's formatter decides how a text looks, but it stops at 1024 bytes.
std::string expand(const char* format, va_list arguments) {
    constexpr int systemLimit = 1024;
    char text[systemLimit + 1];
    va_list copy;
    va_copy(copy, arguments);
    const int length = wvsprintfA(text, format, copy);
    va_end(copy);
    return length >= 0 && length < systemLimit - 1 ? std::string(text, length) : expandPiecewise(format, arguments);
}

}  // namespace

int32_t ZTAPI os_vfprintf(OsFileHandle file, const char* format, va_list arguments) {
    const std::string text = expand(format, arguments);
    return writeTo(file, text.data(), static_cast<uint32_t>(text.size()));
}

int32_t ZTAPIV _os_fprintf(OsFileHandle file, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int32_t written = os_vfprintf(file, format, arguments);
    va_end(arguments);
    return written;
}
