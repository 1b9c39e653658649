// The print run and the preview, as far as layout, painter and scrolling share them. The left and top margins in
// pixels are the Viewport's `paintOrigin`; while printing, its `detailAreaHeight` is the height of a page's body (of
// all its newspaper columns together) and its `pageContinuation` the offset within a row that is taller than a page.
#pragma once

#include <zentable/date_time.h>

#include "support/gdi/owners.h"
#include "zentable/model/forward.h"

namespace zentable {

struct PrintState {
    int32_t rightMargin = 0;  // pixels; in the preview those of the screen, from the edge of the rulers
    int32_t bottomMargin = 0;
    int32_t horizontalPage = 0;  // from 0
    bool cancelled = false;
    bool rowsChanged = false;         // under the painter, which has therefore cancelled the print
    ULONGLONG lastYield = 0;          // tick count of the painter's last look at the message queue
    support::Bitmap snapshot;         // what the window shows meanwhile
    std::optional<ShDateTime> stamp;  // when the print began
};

// The Viewport's `pageContinuation` and `pageLeft` are the offsets of the view within the record's pages.
struct PreviewState {
    int32_t width = 0;  // of the page on the screen, zoomed and with its rulers
    int32_t height = 0;
    int32_t bodyHeight = 0;  // in the printer's pixels
    int32_t piece = 0;       // which page of the current record is shown
    int32_t pieceBase = 0;   // that record's `pagesBefore`
    SIZE paper{};            // these two in the screen's pixels, not zoomed
    SIZE printable{};
};

// Null when there is no printer, or the user has cancelled.
support::CreatedDc ztCreatePrinterDC(ZtInstance& instance, bool prompt);

}  // namespace zentable
