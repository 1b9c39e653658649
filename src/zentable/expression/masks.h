// Compiling display formats and regular expressions of any length.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "zentable/model/forward.h"

namespace zentable {

// The report's compiled mask for values of a type that have no format of their own; null for a type without one.
const char* defaultFormatMask(ZtInstance& instance, ZtColumnType type);

// The compiled mask. A missing or invalid one gives the report's default mask of the type; none for a string or for a
// type without formats.
std::optional<std::string> ztCompileFormatMask(ZtInstance& instance, const char* mask, ZtColumnType type);

// The same out of the report's cache, for loops over rows. The pointer holds until the next call of either.
const char* cachedFormatMask(ZtInstance& instance, const char* mask, ZtColumnType type);

// The text, whole, through a string mask (which may be null); a null text takes the mask's section for nulls.
std::string formatWholeText(const char* mask, const Text& text, COLORREF* color = nullptr);

// The compiled program; none for a missing or invalid pattern.
std::optional<std::string> ztCompileRegex(const char* pattern);

}  // namespace zentable
