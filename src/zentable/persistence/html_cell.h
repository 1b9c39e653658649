// The cells of an HTML table: what an object shows on the working row, as markup.
#pragma once

#include <string_view>

#include "zentable/model/forward.h"

namespace zentable {

// The one way in which a value gets into HTML.
void appendEscapedHtml(std::string& html, std::string_view text);

// Ends a cell's opening tag, with the object's alignment, and adds its text. Null gives an empty cell. A text object
// with a constant text is the designer's markup and is written as it stands; every text from the data is escaped.
void ztHtmlCell(std::string& html, ZtInstance& instance, ZtObject* object);

}  // namespace zentable
