// The preview of one text on the text page.
#pragma once

#include "bgraph/value.h"

namespace bgraph {

// Fills the area, and draws the text in the font, colours, alignment and rotation of the record.
void bgrTextPagePaintSample(HDC dc, const RECT& area, const BgrDisplayAttr& look, const FormattedText& text);

}  // namespace bgraph
