// The one way in which a text gets between the double quotes of a definition.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zentable/model/forward.h"

namespace zentable {

enum class LineBreaks { Kept, Escaped };

// Puts a tilde before every double quote, backslash and tilde; escaped line breaks become "~r" and "~n".
std::string ztTildeEscape(std::string_view text, LineBreaks lineBreaks = LineBreaks::Kept);

// The same between double quotes.
std::string quotedText(std::string_view text);

// A nested report's arguments in the form (("a"),("b + 1")).
std::string ztNestArgumentsText(const std::vector<ExprRef>& arguments);

}  // namespace zentable
