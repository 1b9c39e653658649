// The "%" conversions of a format, parsed and expanded one at a time, so that no text is too long.
#pragma once

#include <zentable/trace.h>

#include <cstdarg>
#include <string>

namespace support {

struct Conversion {
    uint32_t flags = 0;  // SH_PCT_
    char pad = ' ';
    char sizeLetter = ' ';
    int32_t width = 0;
    int32_t precision = 1;
    char letter = '\0';
};

// Parses the conversion at a "%" and moves `format` behind it.
Conversion parseConversion(const char*& format);
// Appends the text of a conversion and takes its arguments. False, with nothing taken, for a letter that is none of
// d i u x X c p s n e E f g G. "%n" takes its pointer and writes nothing.
bool expandConversion(std::string& text, Conversion conversion, va_list& arguments);

}  // namespace support
