// The controls of a task, listed by the document window that shows them.
#pragma once

#include <zentable/ole.h>

#include <cstdint>
#include <list>
#include <unordered_map>

namespace ole {

// Refers to its controls without owning them. Positions count from 1.
class QXROIDOCWINDOW {
public:
    explicit QXROIDOCWINDOW(HWND window) : window_{window} {}

    HWND window() const { return window_; }
    int32_t AddControl(OLECONTROL* control);
    int32_t FindControl(OLECONTROL* control) const;
    int32_t ControlCount() const { return static_cast<int32_t>(controls_.size()); }
    OLECONTROL* GetControl(int32_t position) const;
    void RemoveControl(OLECONTROL* control);

private:
    HWND window_;
    // A report has a control for each blob cell, so joining and leaving must not search.
    std::list<OLECONTROL*> controls_;
    std::unordered_map<OLECONTROL*, std::list<OLECONTROL*>::const_iterator> places_;
};

}  // namespace ole
