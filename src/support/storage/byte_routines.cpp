// The exported routines on bytes, characters and texts that hosts know under the heap's prefix.
#include <zentable/storage.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/text/ascii.h"

char* ZTAPI qxstg_str_remove_char(char* text, char character) {
    *std::remove(text, text + std::strlen(text), character) = '\0';
    return text;
}

char* ZTAPI qxstg_str_trim_char(char* text, char character) {
    text[support::trimRight(text, {&character, 1}).size()] = '\0';
    return text;
}

char* ZTAPI qxstg_str_wordcap(char* text) {
    bool startsWord = true;
    for (char* at = text; *at; ++at) {
        // Done before the test for blanks, so that a hyphen or underscore also starts a new word:
        // "unit-PRICE" becomes "Unit Price".
        if (*at == '-' || *at == '_') *at = ' ';
        const bool blank = std::strchr(" \t\r\n", *at) != nullptr;
        if (!blank) *at = static_cast<char>(startsWord ? qxstg_ansitoupper(*at) : qxstg_ansitolower(*at));
        startsWord = blank;
    }
    return text;
}

// Bytes compare as signed, unlike in `memcmp`: 0x80 counts as -128 and sorts before 'A'. The
// difference lies between -255 and 255, so it fits the result.
int16_t ZTAPI qxstg_huge_memcmp(const void* a, const void* b, uint32_t count) {
    const auto* first = static_cast<const signed char*>(a);
    const auto [inA, inB] = std::mismatch(first, first + count, static_cast<const signed char*>(b));
    // The end is tested first, because after equal ranges, or with a count of 0, there is no byte
    // to read.
    return inA == first + count ? 0 : static_cast<int16_t>(*inA - *inB);
}

// Callers may rely on an overlapping copy repeating its first bytes.
void ZTAPI qxstg_huge_memcpy(void* destination, const void* source, uint32_t count) {
    // Going forward one byte at a time is what repeats them: copying 3 bytes of "abcd" to one
    // place further on gives "aaaa". `memmove` would give "aabc".
    for (uint32_t i = 0; i < count; ++i) static_cast<char*>(destination)[i] = static_cast<const char*>(source)[i];
}

void* ZTAPI qxstg_huge_memmove(void* destination, const void* source, uint32_t count) {
    // With a count of 0 neither pointer reaches `memmove`, so both may be null.
    return count ? std::memmove(destination, source, count) : destination;
}

void* ZTAPI qxstg_huge_memset(void* destination, int32_t byte, uint32_t count) {
    return count ? std::memset(destination, byte, count) : destination;
}

char* ZTAPI qxstg_huge_strchr(const char* text, char character) {
    // `strchr` would find the terminator when asked for a zero; here that search gives null.
    return character ? const_cast<char*>(std::strchr(text, character)) : nullptr;
}

char* ZTAPI qxstg_huge_strcpy(char* destination, const char* source) {
    // `memmove` allows the two texts to overlap; the extra byte is the terminator.
    return static_cast<char*>(std::memmove(destination, source, std::strlen(source) + 1));
}

uint32_t ZTAPI qxstg_huge_strlen(const char* text) { return static_cast<uint32_t>(std::strlen(text)); }

// Writes count + 1 bytes in every case, so the destination needs room for one more than the count.
// With a count of 5, "ab" is copied as 2 bytes and followed by 4 zeros. The source needs no
// terminator within its first `count` bytes.
char* ZTAPI qxstg_huge_strncpy(char* destination, const char* source, uint32_t count) {
    const size_t length = strnlen(source, count);
    std::memmove(destination, source, length);
    std::memset(destination + length, 0, count - length + 1);
    return destination;
}

char* ZTAPI qxstg_huge_strstr(const char* text, const char* pattern) {
    return const_cast<char*>(std::strstr(text, pattern));
}

int32_t ZTAPI qxstg_strtol(const char* text, char**, int32_t base) { return std::strtol(text, nullptr, base); }

uint32_t ZTAPI qxstg_strtoul(const char* text, char**, int32_t base) { return std::strtoul(text, nullptr, base); }

double ZTAPI qxstg_atof(const char* text) { return std::atof(text); }

int32_t ZTAPI qxstg_atoi(const char* text) { return std::atoi(text); }

int32_t ZTAPI qxstg_atol(const char* text) { return std::atol(text); }

// Takes no sign, so "-5" gives 0, and too large a number wraps modulo 2^32: "4294967297" gives 1.
uint32_t ZTAPI qxstg_atou(const char* text) {
    while (support::isSpace(*text)) ++text;
    uint32_t value = 0;
    for (; support::isDigit(*text); ++text) value = value * 10 + (*text - '0');
    return value;
}

uint32_t ZTAPI qxstg_atoul(const char* text) { return qxstg_atou(text); }

// `lstrcmpA` takes texts, hence the one-character strings. The order is that of the user's locale,
// not of the byte values.
int32_t ZTAPI qxstg_lchrcmp(char a, char b) {
    const char first[] = {a, '\0'}, second[] = {b, '\0'};
    return lstrcmpA(first, second);
}

int32_t ZTAPI qxstg_lchrcmpi(char a, char b) {
    const char first[] = {a, '\0'}, second[] = {b, '\0'};
    return lstrcmpiA(first, second);
}

int32_t ZTAPI qxstg_ansitoupper(char character) {
    // Passed as a text, the character is converted in place; `CharUpperA` takes a bare character
    // only when it is packed into the pointer itself.
    char text[] = {character, '\0'};
    return *CharUpperA(text);
}

int32_t ZTAPI qxstg_ansitolower(char character) {
    char text[] = {character, '\0'};
    return *CharLowerA(text);
}

int32_t ZTAPI qxstg_remove(const char* path) { return std::remove(path); }
