// What all painters share while one page or screenful is drawn: the device, the clipping and what is selected.
#pragma once

#include <memory>
#include <optional>

#include "support/gdi/owners.h"
#include "zentable/model/forward.h"

namespace zentable {

struct ZtFontCacheEntry;
using FontRef = std::shared_ptr<ZtFontCacheEntry>;

// What was last set on the device, so that equal attributes cost no call. Whoever changes the device in another way
// puts it back, or clears the member.
struct DeviceState {
    FontRef font;
    HFONT fontHandle = nullptr;
    std::shared_ptr<support::Brush> brush;
    std::shared_ptr<support::Pen> pen;
    std::optional<uint32_t> textColor;
    std::optional<uint32_t> backColor;
    std::optional<bool> transparent;
};

struct ZtPaintContext {
    explicit ZtPaintContext(HDC target) : dc{target} {}

    // The device that answers questions about fonts, which a metafile cannot.
    HDC measuringDc(const ZtInstance& instance) const;
    // Whether any of a client rectangle has to be painted; always for a metafile.
    bool needs(const ZtInstance& instance, const RECT& area) const;
    // Sets `updateRegion`, and remembers whether it is one rectangle, which `needs` can then test without asking GDI.
    void setUpdateRegion(HRGN region);
    // Makes a region that outlives its use the clip region; a metafile is not clipped.
    void clipTo(const ZtInstance& instance, HRGN region);

    HDC dc;
    HDC refDC = nullptr;           // the screen while drawing a metafile
    support::CreatedDc printerDc;  // in the preview, for the widths of the printer's fonts
    HRGN updateRegion = nullptr;   // the caller's; null: everything
    HRGN clipRegion = nullptr;     // not owned
    HRGN boxRegion = nullptr;      // the update region when it is the rectangle `updateBox`
    RECT updateBox{};
    RECT paintRect{};
    const ZtBand* band = nullptr;  // whose coordinates apply: the detail band also for groups and the summary
    int32_t rowTop = 0;            // document y of the row or group band
    bool rightPane = false;
    bool rulesAsEscapes = false;  // see ztDrawRule
    int pixelsPerInch = 0;        // this and the next are asked of `dc` when the first font is needed
    bool onPrinter = false;
    DeviceState selected;  // clear it at every printed page
    std::string scratch;   // for one formatted item
};

// A context for measuring outside a paint. The window's device is taken only when it is first needed.
class ScratchContext {
public:
    explicit ScratchContext(const ZtInstance& instance);

    ZtPaintContext& get();
    operator ZtPaintContext&() { return get(); }

private:
    HWND window;
    std::optional<ZtPaintContext> context;
    std::optional<support::WindowDc> dc;
};

}  // namespace zentable
