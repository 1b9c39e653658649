// The lead-byte test of the ANSI code page, for walks that must keep double-byte characters whole.
#pragma once

#include <zentable/multibyte.h>

#include <string>
#include <string_view>

namespace support {

bool isLeadByte(char byte);
// The longest start of the text that is at most `limit` bytes and ends on a whole character.
std::string_view wholeCharacters(std::string_view text, size_t limit);
// The text with its single-byte letters in upper case: the second byte of a double-byte character is no letter.
std::string upperSingleBytes(std::string_view text);
// Takes the lead bytes from another code page; CP_ACP puts the system's back.
void useLeadBytesOf(UINT codePage);

}  // namespace support
