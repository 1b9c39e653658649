// A control as the target of drags over the host's window.
#pragma once

#include <zentable/ole.h>

#include <memory>

#include "ole/com.h"

namespace ole {

// OLE may hold on to it after the control is gone; it then refuses everything.
class OleDropTarget final : public ComObject<IDropTarget> {
public:
    // Empty when the window cannot have this target, as when it has another.
    static ComPtr<OleDropTarget> Register(std::weak_ptr<OLECONTROL> control, HWND window);
    void Revoke();

    STDMETHODIMP DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

private:
    OleDropTarget(std::weak_ptr<OLECONTROL> control, HWND window) : control_{std::move(control)}, window_{window} {}

    std::weak_ptr<OLECONTROL> control_;
    HWND window_;
    ComPtr<IDataObject> dragged_;
};

}  // namespace ole
