// The wildcard matching of LIKE, on bytes: "%" stands for any run and "_" for any one byte.
#pragma once

#include <optional>
#include <string_view>

namespace zentable {

// A pattern with two "%" in a row, or that ends in its escape character, is invalid and matches nothing.
bool matchesLike(std::string_view text, std::string_view pattern, std::optional<char> escape);

}  // namespace zentable
