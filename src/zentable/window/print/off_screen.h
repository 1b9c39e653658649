// Lending a report's layout to a printer or a metafile, and taking it back.
#pragma once

#include "support/gdi/owners.h"
#include "support/os/scope.h"
#include "zentable/model/instance.h"
#include "zentable/window/print/print_state.h"

namespace zentable {

// Keeps the window's view aside. Meanwhile the report is unscrolled, unsplit, out of the preview and without margins.
class OffScreen {
public:
    explicit OffScreen(ZtInstance& instance);
    OffScreen(const OffScreen&) = delete;
    ~OffScreen();

private:
    ZtInstance& instance;
    support::Restore<Viewport> view;
    support::Restore<PreviewState> preview;
    support::Restore<bool> previewing;
    support::Restore<bool> tallRowMode;
    support::Restore<int32_t> pageNumber;
    support::Restore<int32_t> firstVisibleRow;
    support::Restore<int32_t> lastVisibleRow;
};

// Lays the report out for its window again, once the OffScreen has ended, and paints it.
void returnToScreen(ZtInstance& instance);

// What the client area shows now.
support::Bitmap takeSnapshot(const ZtInstance& instance);

}  // namespace zentable
