// The container's part in activating an object in place.
#include "ole/site/site.h"
#include "ole/site/units.h"

namespace ole {

HRESULT QXOLEDATAOBJECT::CanInPlaceActivate() const {
    return hasHost() && !linked_ && format_.dwAspect == DVASPECT_CONTENT ? S_OK : S_FALSE;
}

HRESULT QXOLEDATAOBJECT::OnInPlaceActivate() {
    if (!object_) return E_FAIL;
    host()->AppNotify(OLE_NOTIFY_INPLACE_ACTIVATE);
    inPlaceObject_ = oleQueryInterface<IOleInPlaceObject>(object_.get());
    return hasHost() ? S_OK : E_FAIL;
}

HRESULT QXOLEDATAOBJECT::OnUIActivate() {
    if (isControl_) return S_OK;
    if (host()->AppNotify(OLE_NOTIFY_UI_ACTIVATE) != 0 || !hasHost()) return E_FAIL;
    uiActive_ = true;
    return S_OK;
}

HRESULT QXOLEDATAOBJECT::OnUIDeactivate(bool undoable) {
    if (isControl_) return S_OK;
    host()->AppNotify(OLE_NOTIFY_UI_DEACTIVATE, undoable);
    uiActive_ = false;
    return SetMenu(nullptr, nullptr, nullptr);
}

HRESULT QXOLEDATAOBJECT::OnInPlaceDeactivate() {
    if (!hasHost()) return E_FAIL;
    host()->AppNotify(OLE_NOTIFY_INPLACE_DEACTIVATE);
    inPlaceObject_.reset();
    host()->NotifyInPlaceDeactivated();
    host()->NotifyRepaint();
    return S_OK;
}

HRESULT QXOLEDATAOBJECT::GetWindowContext(IOleInPlaceFrame*& frame, IOleInPlaceUIWindow*& document, RECT& position,
                                          RECT& clip, OLEINPLACEFRAMEINFO& info) const {
    frame = nullptr;
    document = nullptr;
    bool mdi = false;
    int16_t acceleratorCount = 0;
    if (GetObjectRects(position, clip) < 0 || host()->IsMDI(mdi) < 0 || host()->FrameWindow(info.hwndFrame) < 0 ||
        host()->InPlaceAccelerators(info.haccel, acceleratorCount) < 0) {
        return E_FAIL;
    }
    frame = retain(interfaces_->frame).release();
    document = retain(interfaces_->document).release();
    info.fMDIApp = mdi;
    info.cAccelEntries = static_cast<UINT>(acceleratorCount);

    HWND window = nullptr;
    usesOwnWindow() ? host()->Window(window) : host()->GetDoc(window);
    position = windowUnitsToPixels(window, position);
    return S_OK;
}

void QXOLEDATAOBJECT::SetActiveObject(IOleInPlaceActiveObject* active) {
    activeObject_ = retain(hasHost() ? active : nullptr);
    if (!activeObject_) return;
    activeWindow_ = nullptr;
    active->GetWindow(&activeWindow_);
    if (activeWindow_) SetWindowPos(activeWindow_, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

HRESULT QXOLEDATAOBJECT::SetMenu(HMENU menu, HOLEMENU descriptor, HWND activeWindow) {
    const bool removal = !menu && !descriptor;
    if (removal && !sharedMenu_.isInstalled()) return S_OK;
    const std::optional<HWND> frame = removal ? sharedMenu_.remove() : sharedMenu_.install(menu);
    if (!frame) return E_FAIL;
    activeWindow_ = removal ? nullptr : activeWindow;
    return OleSetMenuDescriptor(descriptor, *frame, activeWindow, nullptr, nullptr);
}

HRESULT QXOLEDATAOBJECT::RequestNewObjectLayout() const {
    const auto view = oleQueryInterface<IViewObject2>(object_.get());
    if (!view) return E_FAIL;
    SIZEL extent{};
    if (const HRESULT result = view->GetExtent(format_.dwAspect, -1, nullptr, &extent); FAILED(result)) return result;
    RECT position, clip;
    if (host()->ScrolledRectangle(position) < 0 || host()->ClippingRectangle(clip) < 0) return E_FAIL;
    const SIZE size = hiMetricToPixels(extent);
    return SetObjectRects({position.left, position.top, position.left + size.cx, position.top + size.cy}, clip);
}

}  // namespace ole
