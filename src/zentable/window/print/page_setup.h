// The printer that a report's print settings lead to, and the margins on its page.
#pragma once

#include "support/gdi/printer.h"
#include "zentable/model/instance.h"

namespace zentable {

// The default printer, with the report's print file as its port.
support::PrinterEntry printerOf(const ZtInstance& instance);

Resolution resolutionOf(HDC dc);
// What the device cannot print on, at each edge of its paper.
RECT unprintableBorders(HDC dc);

// False for a window that was created without margins; its preview has no rulers either.
bool hasMargins(const ZtInstance& instance);
// Puts the margins, in the device's pixels from the edges of what it can print on, into the report's view.
void ztSetPrintMargins(ZtInstance& instance, HDC dc);

// The thickness of the preview's vertical and horizontal rulers; 0 without rulers.
SIZE rulerSize(const ZtInstance& instance);

}  // namespace zentable
