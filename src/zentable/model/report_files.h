// The files that a report makes for itself: temporary ones, and those read or written in one piece.
#pragma once

#include <string_view>

#include "zentable/model/forward.h"

namespace zentable {

// The name of a new, empty file in the temporary folder; none when no file can be made.
Text ztTempFileName();

// 0 when the file was deleted, else -1.
int ztDeleteFileW(const wchar_t* path);

// None for a missing, unreadable or empty file.
std::optional<std::string> ztReadWholeFile(const char* path);

// True only when every byte has reached the file and it has been closed. Until then the file of that name, if there
// is one, stays as it was; it is lost only when the new one takes its place.
bool ztWriteWholeFile(const char* path, std::string_view bytes);

// The same for an empty file that `ztTempFileName` has just made and no one has read: nothing in it is at stake,
// so the bytes go straight in. A write that fails on the way leaves the file empty again.
bool ztFillNewTempFile(const char* path, std::string_view bytes);

}  // namespace zentable
