// The display formats that the product's painter library keeps for graphs, and its dialog for them.
#pragma once

#include <zentable/graph_types.h>

#include <optional>
#include <string>

namespace bgraph {

// Adds the formats for a data type to a combo box. Without the library it adds nothing, and says nothing.
void loadDisplayFormats(const BgrPropertyPages& request, HWND page, HWND combo, int dataType);

// Nothing when the user cancels, or after saying that the library is missing.
std::optional<std::string> chooseDisplayFormat(const BgrPropertyPages& request, HWND frame, const std::string& current,
                                               int dataType);

}  // namespace bgraph
