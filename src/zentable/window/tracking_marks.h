// The lines and outlines that follow the mouse during a drag. Drawing one a second time takes it away.
#pragma once

#include <optional>

#include "support/gdi/owners.h"
#include "zentable/model/forward.h"

namespace zentable {

// The report's window, set up for such drawing.
class TrackingCanvas {
public:
    enum class Stroke { Thin, Broad };

    TrackingCanvas(const ZtInstance& instance, Stroke stroke);

    operator HDC() const { return dc; }
    void line(POINT from, POINT to) const;
    // Across the whole client area.
    void verticalLine(int32_t x) const { line({x, 0}, {x, size.cy}); }
    void horizontalLine(int32_t y) const { line({0, y}, {size.cx, y}); }

private:
    SIZE size;
    support::WindowDc dc;
    support::Pen pen;
    support::SavedDc saved;
};

// A thin line across the window.
struct TrackingLine {
    void moveTo(const ZtInstance& instance, POINT point);

    bool vertical = false;
    std::optional<int32_t> drawnAt;
};

}  // namespace zentable
