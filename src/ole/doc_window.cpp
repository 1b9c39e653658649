/*
 * Keeps the controls in the order they were added and maps each to its place in the list, so that
 * only turning a place into a position, or back, walks the list.
 */
#include "ole/doc_window.h"

#include "ole/codes.h"

namespace ole {

// A control already listed keeps its position, which is returned.
int32_t QXROIDOCWINDOW::AddControl(OLECONTROL* control) {
    if (!control) return 0;
    if (places_.contains(control)) return FindControl(control);
    places_.emplace(control, controls_.insert(controls_.end(), control));
    return ControlCount();
}

int32_t QXROIDOCWINDOW::FindControl(OLECONTROL* control) const {
    const auto place = places_.find(control);
    if (place == places_.end()) return code::ControlNotListed;
    return static_cast<int32_t>(std::distance(controls_.begin(), place->second)) + 1;
}

OLECONTROL* QXROIDOCWINDOW::GetControl(int32_t position) const {
    return position >= 1 && position <= ControlCount() ? *std::next(controls_.begin(), position - 1) : nullptr;
}

void QXROIDOCWINDOW::RemoveControl(OLECONTROL* control) {
    // Later controls drop one position; a control that is not listed changes nothing.
    if (const auto place = places_.extract(control)) controls_.erase(place.mapped());
}

}  // namespace ole
