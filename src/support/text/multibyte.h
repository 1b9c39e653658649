// The lead-byte test of the ANSI code page, for walks that must keep double-byte characters whole.
#pragma once

#include <zentable/multibyte.h>

namespace support {

bool isLeadByte(char byte);
// Takes the lead bytes from another code page; CP_ACP puts the system's back.
void useLeadBytesOf(UINT codePage);

}  // namespace support
