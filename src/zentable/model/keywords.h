// Sorted keyword tables, and the small readers of names that the compiler and the property language share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/text/ascii.h"

namespace zentable {

template <class Id>
struct ZtKeyword {
    std::string_view name;
    Id id;
};

// The id of the row with that name, in any case. The table is sorted with its letters taken as lower case.
template <class Id, size_t N>
std::optional<Id> ztKeywordLookup(std::string_view name, const ZtKeyword<Id> (&table)[N]) {
    const auto before = [](std::string_view a, std::string_view b) { return support::compareNoCase(a, b) < 0; };
    const auto* row = std::ranges::lower_bound(table, name, before, &ZtKeyword<Id>::name);
    if (row == table + N || !support::equalsNoCase(row->name, name)) return std::nullopt;
    return row->id;
}

// The number in "header[2]"; none unless the text has both brackets.
std::optional<int16_t> ztParseBracketIndex(std::string_view text);

// A name as objects and columns keep it: in lower case by the user's code page.
std::string lowerName(std::string_view name);

// Letters, digits, "_", "$" and every byte above the ASCII range.
bool isNameCharacter(char c);

// The bucket count of an ShHash that is to hold this many entries.
constexpr uint32_t ztHashSize(uint32_t entries) {
    for (const uint32_t size : {17u, 101u, 503u, 1009u, 5003u}) {
        if (size > entries) return size;
    }
    return 10007;
}

}  // namespace zentable
