// The plain lines that painters and editors share: dotted lines, rules and the focus rectangle.
#pragma once

#include <windows.h>

#include "zentable/model/forward.h"

namespace zentable {

// One pixel wide; horizontal when y1 equals y2, else vertical. Off the screen it is a solid line.
void ztDrawDottedLine(const ZtInstance& instance, HDC dc, int x1, int y1, int x2, int y2);

// A solid line. As a printer escape it is a black pattern rectangle, at least one pixel thick.
void ztDrawRule(HDC dc, int x1, int y1, int x2, int y2, COLORREF color, bool asPrinterEscape);

// Only on the screen, and not in the print preview.
void ztDrawFocusRect(const ZtInstance& instance, HDC dc, const RECT& box);

}  // namespace zentable
