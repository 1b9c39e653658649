/*
 * Walks texts in which a character takes one or two bytes, for searching, case mapping and
 * counting. The walks step by `widthAt`, from the start of the text onwards, because a byte alone
 * does not tell whether it is the second half of a character. They share one code page setting, so
 * changing it affects the exported functions as well as the helpers.
 */
#include "support/text/multibyte.h"

#include "support/text/ascii.h"

#include <cstring>

namespace support {
namespace {

UINT leadByteCodePage = CP_ACP;

// The bytes of the character that starts here. The text ends at its terminator, or at a lead byte just before it.
int widthAt(const char* text) {
    if (!text || *text == '\0') return 0;
    if (!isLeadByte(*text)) return 1;
    return text[1] == '\0' ? 0 : 2;
}

// A double-byte character is its lead byte times 256 plus the second byte: 0x83 followed by 0x5C
// gives 0x835C, which no search for a lone 0x5C can hit.
int32_t characterAt(const char* text) {
    const auto first = static_cast<unsigned char>(text[0]);
    return widthAt(text) == 2 ? first << 8 | static_cast<unsigned char>(text[1]) : first;
}

template <class Predicate>
char* findCharacter(const char* text, Predicate isWanted) {
    for (int width; (width = widthAt(text)) != 0; text += width) {
        if (isWanted(text)) return const_cast<char*>(text);
    }
    return nullptr;
}

// Both a null and an empty text give null, so a search for character 0 succeeds only in a text
// that has characters.
char* terminatorOf(const char* text) { return text && *text ? const_cast<char*>(text + std::strlen(text)) : nullptr; }

char* mapSingleBytes(char* text, char (*map)(char)) {
    char* at = text;
    for (int width; (width = widthAt(at)) != 0; at += width) {
        // Second bytes can have the values of letters, so double-byte characters are stepped over
        // unchanged.
        if (width == 1) *at = map(*at);
    }
    return text;
}

struct Extent {
    int32_t characters = 0;
    int32_t bytes = 0;
};

// The whole characters at the start of the text that stay within both limits.
Extent measure(const char* text, Extent limit) {
    Extent extent;
    for (int width; extent.characters < limit.characters && (width = widthAt(text)) != 0; text += width) {
        // A character that would cross the byte limit is left out whole: with a limit of 3 bytes,
        // two double-byte characters measure as 1 character and 2 bytes.
        if (extent.bytes + width > limit.bytes) break;
        ++extent.characters;
        extent.bytes += width;
    }
    return extent;
}

}  // namespace

bool isLeadByte(char byte) {
    const auto value = static_cast<BYTE>(byte);
    return value >= 128 && IsDBCSLeadByteEx(leadByteCodePage, value);
}

std::string_view wholeCharacters(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t end = 0;
    // `text[end]` stays in range because `end` is at most the limit, and the text is longer than
    // that. With a limit of 3 and two double-byte characters, `end` stops at 2.
    for (size_t next; (next = end + (isLeadByte(text[end]) ? 2 : 1)) <= limit; end = next) {
    }
    return text.substr(0, end);
}

std::string upperSingleBytes(std::string_view text) {
    // The walk needs a terminator and writes in place, and a view offers neither.
    std::string copy{text};
    mapSingleBytes(copy.data(), upper);
    return copy;
}

void useLeadBytesOf(UINT codePage) { leadByteCodePage = codePage; }

}  // namespace support

using namespace support;

char* ZTAPI fjstrchr(const char* text, int32_t character) {
    if (character == 0) return terminatorOf(text);
    // Bytes are compared as unsigned values, so 0xE9 must be passed as 233, not as a negative
    // char.
    return findCharacter(text, [&](const char* at) { return characterAt(at) == character; });
}

char* ZTAPI fjstrrchr(const char* text, int32_t character) {
    if (character == 0) return terminatorOf(text);
    char* last = nullptr;
    // Searches forward again and again, going on behind each hit, since characters cannot be told
    // apart from the end backwards.
    for (char* at = fjstrchr(text, character); at; at = fjstrchr(at + widthAt(at), character)) last = at;
    return last;
}

char* ZTAPI fjstrmatch(const char* text, const char* set) {
    return findCharacter(text, [&](const char* at) { return fjstrchr(set, characterAt(at)) != nullptr; });
}

char* ZTAPI fjstrstr(const char* text, const char* pattern) {
    const size_t length = std::strlen(pattern);
    if (length == 0) return const_cast<char*>(text);
    // The pattern is tried where characters start, so a match cannot begin at a second byte. An
    // empty pattern has already answered the text itself.
    return findCharacter(text, [&](const char* at) { return std::strncmp(at, pattern, length) == 0; });
}

char* ZTAPI fjstrupr(char* text) { return mapSingleBytes(text, upper); }

char* ZTAPI fjstrlwr(char* text) { return mapSingleBytes(text, lower); }

int32_t ZTAPI fmbsbtype(const char* text, int32_t bytes) {
    int32_t type = SH_BYTE_SINGLE;
    // Answers the type of the last byte walked, so `bytes` is one more than the index asked about.
    // For 0x83 0x5C, where 0x83 is a lead byte, 1 gives lead and 2 gives trail. A count of 0 or a
    // null text gives single.
    for (int32_t i = 0; text && i < bytes && text[i] != '\0'; ++i) {
        type = type == SH_BYTE_LEAD ? SH_BYTE_TRAIL : isLeadByte(text[i]) ? SH_BYTE_LEAD : SH_BYTE_SINGLE;
    }
    return type;
}

int32_t ZTAPI fmbslen(const char* text) { return measure(text, {INT32_MAX, INT32_MAX}).characters; }

int32_t ZTAPI fmbsnbcnt(const char* text, int32_t characters) { return measure(text, {characters, INT32_MAX}).bytes; }

int32_t ZTAPI fmbsnccnt(const char* text, int32_t bytes) { return measure(text, {INT32_MAX, bytes}).characters; }

int32_t ZTAPI issbdigit(int32_t character) { return character >= '0' && character <= '9'; }
