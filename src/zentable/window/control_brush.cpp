/*
 * A dropped brush is rebuilt at the next request, so it then takes the system's new colour.
 */
#include "zentable/window/control_brush.h"

#include "support/gdi/owners.h"

namespace zentable {
namespace {

support::Brush shared;

}  // namespace

HBRUSH controlBrush() {
    if (!shared) shared = support::Brush{GetSysColor(COLOR_SCROLLBAR)};
    return shared;
}

void dropControlBrush() { shared.reset(); }

}  // namespace zentable
