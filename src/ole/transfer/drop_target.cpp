#include "ole/transfer/drop_target.h"

#include <utility>

#include "ole/control.h"

namespace ole {
namespace {

DWORD effectOf(DWORD keys) {
    if (!(keys & MK_CONTROL)) return DROPEFFECT_MOVE;
    return keys & MK_SHIFT ? DROPEFFECT_LINK : DROPEFFECT_COPY;
}

bool hostAccepts(OLECONTROL& control, OleNotifyCode step, POINTL point) {
    return control.host().AppNotify(step, point.x, point.y) >= 0;
}

}  // namespace

ComPtr<OleDropTarget> OleDropTarget::Register(std::weak_ptr<OLECONTROL> control, HWND window) {
    auto target = retain(new OleDropTarget{std::move(control), window});
    CoLockObjectExternal(target.get(), TRUE, FALSE);
    if (SUCCEEDED(RegisterDragDrop(window, target.get()))) return target;
    CoLockObjectExternal(target.get(), FALSE, TRUE);
    return {};
}

void OleDropTarget::Revoke() {
    control_.reset();
    dragged_.reset();
    RevokeDragDrop(window_);
    CoLockObjectExternal(this, FALSE, TRUE);
}

STDMETHODIMP OleDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
    const auto alive = retain(this);
    const auto control = control_.lock();
    *effect = DROPEFFECT_NONE;
    dragged_.reset();
    if (!control || control->isDragSource() || !hostAccepts(*control, OLE_NOTIFY_DRAG_ENTER, point)) return S_OK;
    *effect = effectOf(keys);
    HWND window = nullptr;
    if (control->host().Window(window) < 0) return E_FAIL;
    dragged_ = retain(data);
    BringWindowToTop(window);
    UpdateWindow(window);
    return S_OK;
}

STDMETHODIMP OleDropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect) {
    const auto control = control_.lock();
    *effect =
        control && dragged_ && hostAccepts(*control, OLE_NOTIFY_DRAG_OVER, point) ? effectOf(keys) : DROPEFFECT_NONE;
    return S_OK;
}

STDMETHODIMP OleDropTarget::DragLeave() {
    const auto control = control_.lock();
    if (!control) return E_FAIL;
    if (const auto left = std::exchange(dragged_, {})) control->host().AppNotify(OLE_NOTIFY_DRAG_LEAVE);
    return S_OK;
}

STDMETHODIMP OleDropTarget::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) try {
    const auto alive = retain(this);
    const auto control = control_.lock();
    *effect = DROPEFFECT_NONE;
    if (!std::exchange(dragged_, {}) || !control) return E_FAIL;
    if (!hostAccepts(*control, OLE_NOTIFY_DROP, point)) return S_OK;
    // A control released meanwhile keeps nothing, and the source must not take its object for moved.
    if (control->Drop(data, effectOf(keys) == DROPEFFECT_LINK) < 0 || !control->site()) return E_FAIL;
    *effect = effectOf(keys);
    return S_OK;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

}  // namespace ole
