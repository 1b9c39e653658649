// Sort texts: "name A, 2D" in the simple form, or else a list of expressions.
#pragma once

#include "zentable/expression/compile.h"

namespace zentable {

// The keys of the text, an empty list for a text without any; none when the text is refused. Without
// `expressionsAllowed` only the simple form is read.
std::optional<ZtSortList> parseSortText(ZtColumnScope& scope, const ZtTable& table, std::string_view text,
                                        bool expressionsAllowed);

}  // namespace zentable
