#include "support/os/conversion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "support/text/ascii.h"

namespace support {
namespace {

constexpr int32_t widestField = 1 << 20;

bool isOneOf(char c, std::string_view set) { return set.find(c) != set.npos; }

int32_t readCount(const char*& format) {
    int32_t count = 0;
    for (; isDigit(*format); ++format) count = std::min(count * 10 + (*format - '0'), widestField);
    return count;
}

void readFlags(const char*& format, Conversion& conversion) {
    for (; isOneOf(*format, "+- #0"); ++format) {
        switch (*format) {
        case '+': conversion.flags |= SH_PCT_PLUS; break;
        case '-': conversion.flags |= SH_PCT_MINUS; break;
        case '#': conversion.flags |= SH_PCT_ALTERNATE; break;
        case ' ': conversion.flags |= SH_PCT_BLANK; break;
        default: conversion.pad = '0';
        }
    }
    if (conversion.flags & SH_PCT_PLUS) conversion.flags &= ~SH_PCT_BLANK;
}

// Afterwards a negative precision means none.
void takeStarArguments(Conversion& conversion, va_list& arguments) {
    if (!(conversion.flags & SH_PCT_FIXED_WIDTH)) {
        const int width = std::clamp(va_arg(arguments, int), -widestField, widestField);
        if (width < 0) conversion.flags |= SH_PCT_MINUS;
        conversion.width = std::abs(width);
    }
    if (conversion.flags & SH_PCT_NO_PRECISION) {
        conversion.precision = -1;
    } else if (!(conversion.flags & SH_PCT_DIGIT_PRECISION)) {
        conversion.precision = std::min(va_arg(arguments, int), widestField);
    }
}

template <class Value>
void appendValue(std::string& text, const Conversion& conversion, std::string_view type, Value value) {
    std::string format = "%";
    if (conversion.flags & SH_PCT_PLUS) format += '+';
    if (conversion.flags & SH_PCT_MINUS) format += '-';
    if (conversion.flags & SH_PCT_ALTERNATE) format += '#';
    if (conversion.flags & SH_PCT_BLANK) format += ' ';
    if (conversion.pad == '0') format += '0';
    format.append("*.*").append(type);

    const auto print = [&](char* out, size_t size) {
        return std::snprintf(out, size, format.c_str(), conversion.width, conversion.precision, value);
    };
    const size_t start = text.size();
    const auto length = static_cast<size_t>(std::max(print(nullptr, 0), 0));
    text.resize(start + length);
    print(text.data() + start, length + 1);
}

}  // namespace

Conversion parseConversion(const char*& format) {
    Conversion conversion;
    readFlags(++format, conversion);
    if (*format == '*') {
        ++format;
    } else {
        conversion.flags |= SH_PCT_FIXED_WIDTH;
        conversion.width = readCount(format);
    }
    if (*format != '.') {
        conversion.flags |= SH_PCT_NO_PRECISION;
    } else if (*++format == '*') {
        ++format;
    } else {
        conversion.flags |= SH_PCT_DIGIT_PRECISION;
        conversion.precision = readCount(format);
    }
    if (isOneOf(*format, "FLNhl")) conversion.sizeLetter = *format++;
    if (*format) conversion.letter = *format++;
    return conversion;
}

bool expandConversion(std::string& text, Conversion conversion, va_list& arguments) {
    if (!isOneOf(conversion.letter, "diuxXcpsneEfgG")) return false;
    takeStarArguments(conversion, arguments);
    std::string type(1, conversion.letter);
    switch (conversion.letter) {
    case 'n': va_arg(arguments, void*); break;
    case 'p':
        conversion.precision = 2 * sizeof(void*);
        appendValue(text, conversion, "llX", uint64_t{va_arg(arguments, uintptr_t)});
        break;
    case 's': appendValue(text, conversion, conversion.sizeLetter == 'l' ? "ls" : "s", va_arg(arguments, void*)); break;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G': appendValue(text, conversion, type, va_arg(arguments, double)); break;
    default:
        if (conversion.sizeLetter == 'h') type.insert(0, 1, 'h');
        appendValue(text, conversion, type, va_arg(arguments, int));
    }
    return true;
}

}  // namespace support

const char* ZTAPI sh_parse_pct(const char* format, uint32_t* flags, char* pad, char* sizeLetter, int32_t* width,
                               int32_t* precision, char* conversion) {
    const support::Conversion parsed = support::parseConversion(format);
    *flags = parsed.flags;
    *pad = parsed.pad;
    *sizeLetter = parsed.sizeLetter;
    *width = parsed.width;
    *precision = parsed.precision;
    *conversion = parsed.letter;
    return format;
}
