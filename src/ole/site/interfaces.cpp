#include "ole/site/interfaces.h"

#include "ole/site/embedded_interface.h"
#include "ole/site/link_container.h"

namespace ole {
namespace {

HRESULT okIfZero(int32_t answer, HRESULT otherwise = E_FAIL) { return answer == 0 ? S_OK : otherwise; }

template <class T>
HRESULT giveNothing(T* out, HRESULT result) {
    if (out) *out = {};
    return result;
}

// The window that an object's own window goes into.
HRESULT containingWindow(const SiteRef& site, HWND* window) {
    if (!window) return E_POINTER;
    return okIfZero(site->IsControl() ? site->host()->Window(*window) : site->host()->GetDoc(*window));
}

class OleAdviseSink final : public OleEmbeddedInterface<IAdviseSink> {
public:
    using OleEmbeddedInterface::OleEmbeddedInterface;

    STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override {
        const SiteRef alive = site();
        bool design = true;
        alive->host()->IsDesignMode(design);
        if (!design) notify(OLE_NOTIFY_DATA_CHANGE);
    }
    STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override { site()->OnViewChange(); }
    STDMETHODIMP_(void) OnRename(IMoniker*) override { notify(OLE_NOTIFY_RENAME); }
    STDMETHODIMP_(void) OnSave() override { notify(OLE_NOTIFY_SAVE); }
    STDMETHODIMP_(void) OnClose() override { notify(OLE_NOTIFY_CLOSE); }
};

class OleClientSite final : public OleEmbeddedInterface<IOleClientSite> {
public:
    using OleEmbeddedInterface::OleEmbeddedInterface;

    STDMETHODIMP SaveObject() override try { return okIfZero(site()->Save(true)); } catch (const std::bad_alloc&) {
        return E_FAIL;
    }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override { return giveNothing(moniker, E_FAIL); }
    STDMETHODIMP GetContainer(IOleContainer** container) override { return giveNothing(container, E_FAIL); }
    STDMETHODIMP ShowObject() override {
        site()->RequestRepaint();
        return S_OK;
    }
    STDMETHODIMP OnShowWindow(BOOL) override { return ShowObject(); }
    STDMETHODIMP RequestNewObjectLayout() override { return site()->RequestNewObjectLayout(); }
};

// What the frame and the document window have in common. Hosts know the frame's border request as "check window
// border" and the document's as "check frame border".
template <class Interface, int32_t (QXROICONTROL::*askBorder)(RECT&), int32_t (QXROICONTROL::*checkBorder)(RECT&)>
class BorderedWindow : public OleEmbeddedInterface<Interface> {
public:
    using OleEmbeddedInterface<Interface>::OleEmbeddedInterface;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IOleWindow || iid == IID_IOleInPlaceUIWindow)
            return answerInterface(this, out);
        return OleEmbeddedInterface<Interface>::QueryInterface(iid, out);
    }
    STDMETHODIMP GetBorder(RECT* border) override {
        return border ? okIfZero((*this->site()->host().*askBorder)(*border)) : E_POINTER;
    }
    STDMETHODIMP RequestBorderSpace(const BORDERWIDTHS* widths) override {
        if (!widths) return S_OK;
        RECT granted = *widths;
        return okIfZero((*this->site()->host().*checkBorder)(granted), INPLACE_E_NOTOOLSPACE);
    }
    STDMETHODIMP SetBorderSpace(const BORDERWIDTHS* widths) override {
        const SiteRef alive = this->site();
        const HRESULT granted = RequestBorderSpace(widths);
        if (!widths || FAILED(granted)) return granted;
        return okIfZero(setBorder(*alive->host(), *widths), INPLACE_E_NOTOOLSPACE);
    }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* active, LPCOLESTR) override {
        this->site()->SetActiveObject(active);
        return S_OK;
    }

protected:
    ~BorderedWindow() = default;
    virtual int32_t setBorder(QXROICONTROL& host, const RECT& widths) = 0;
};

class OleInPlaceFrame final
    : public BorderedWindow<IOleInPlaceFrame, &QXROICONTROL::FrameRectangle, &QXROICONTROL::CheckWindowBorder> {
public:
    using BorderedWindow::BorderedWindow;

    STDMETHODIMP GetWindow(HWND* window) override {
        return window ? okIfZero(site()->host()->FrameWindow(*window)) : E_POINTER;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL enter) override { return okIfZero(notify(OLE_NOTIFY_CONTEXT_HELP, enter)); }
    STDMETHODIMP InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS* widths) override {
        return widths ? site()->sharedMenu().InsertMenus(shared, *widths) : E_POINTER;
    }
    STDMETHODIMP SetMenu(HMENU shared, HOLEMENU descriptor, HWND active) override {
        return site()->SetMenu(shared, descriptor, active);
    }
    STDMETHODIMP RemoveMenus(HMENU shared) override { return site()->sharedMenu().RemoveMenus(shared); }
    STDMETHODIMP SetStatusText(LPCOLESTR text) override {
        return okIfZero(notify(OLE_NOTIFY_STATUS_TEXT, reinterpret_cast<intptr_t>(text)));
    }
    STDMETHODIMP EnableModeless(BOOL enable) override { return okIfZero(notify(OLE_NOTIFY_ENABLE_MODELESS, enable)); }
    STDMETHODIMP TranslateAccelerator(MSG* message, WORD command) override {
        return okIfZero(notify(OLE_NOTIFY_TRANSLATE_ACCELERATOR, reinterpret_cast<intptr_t>(message), command));
    }

private:
    int32_t setBorder(QXROICONTROL& host, const RECT& widths) override { return host.SetFrameBorder(widths); }
};

class OleInPlaceUIWindow final
    : public BorderedWindow<IOleInPlaceUIWindow, &QXROICONTROL::WindowRectangle, &QXROICONTROL::CheckFrameBorder> {
public:
    using BorderedWindow::BorderedWindow;

    STDMETHODIMP GetWindow(HWND* window) override { return containingWindow(site(), window); }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
    int32_t setBorder(QXROICONTROL& host, const RECT&) override { return host.SetWindowBorder(); }
};

class OleInPlaceSite final : public OleEmbeddedInterface<IOleInPlaceSite> {
public:
    using OleEmbeddedInterface::OleEmbeddedInterface;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        return iid == IID_IOleWindow ? answerInterface(this, out) : OleEmbeddedInterface::QueryInterface(iid, out);
    }
    STDMETHODIMP GetWindow(HWND* window) override { return containingWindow(site(), window); }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return site()->CanInPlaceActivate(); }
    STDMETHODIMP OnInPlaceActivate() override { return site()->OnInPlaceActivate(); }
    STDMETHODIMP OnUIActivate() override { return site()->OnUIActivate(); }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position, RECT* clip,
                                  OLEINPLACEFRAMEINFO* info) override {
        if (!frame || !document || !position || !clip || !info) return E_POINTER;
        return site()->GetWindowContext(*frame, *document, *position, *clip, *info);
    }
    STDMETHODIMP Scroll(SIZE) override {
        return site()->hasHost() ? okIfZero(notify(OLE_NOTIFY_SCROLL), E_NOTIMPL) : E_FAIL;
    }
    STDMETHODIMP OnUIDeactivate(BOOL undoable) override { return site()->OnUIDeactivate(undoable); }
    STDMETHODIMP OnInPlaceDeactivate() override { return site()->OnInPlaceDeactivate(); }
    STDMETHODIMP DiscardUndoState() override {
        if (!site()->hasHost()) return E_FAIL;
        notify(OLE_NOTIFY_DISCARD_UNDO);
        return S_OK;
    }
    STDMETHODIMP DeactivateAndUndo() override {
        return notify(OLE_NOTIFY_DEACTIVATE_AND_UNDO) == code::NoCallback ? E_FAIL : S_OK;
    }
    STDMETHODIMP OnPosRectChange(const RECT* position) override {
        const SiteRef alive = site();
        RECT clip;
        return position && alive->host()->ClippingRectangle(clip) == code::Ok ? alive->SetObjectRects(*position, clip)
                                                                              : E_FAIL;
    }
};

class OleDropSource final : public OleEmbeddedInterface<IDropSource> {
public:
    using OleEmbeddedInterface::OleEmbeddedInterface;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        return answerInterface(iid == IID_IUnknown || iid == IID_IDropSource ? this : nullptr, out);
    }
    STDMETHODIMP QueryContinueDrag(BOOL escape, DWORD keys) override {
        if (escape) return DRAGDROP_S_CANCEL;
        return keys & MK_LBUTTON ? S_OK : DRAGDROP_S_DROP;
    }
    STDMETHODIMP GiveFeedback(DWORD effect) override {
        const OleNotifyCode feedback = effect & DROPEFFECT_MOVE   ? OLE_NOTIFY_FEEDBACK_MOVE
                                       : effect & DROPEFFECT_COPY ? OLE_NOTIFY_FEEDBACK_COPY
                                       : effect & DROPEFFECT_LINK ? OLE_NOTIFY_FEEDBACK_LINK
                                                                  : OLE_NOTIFY_FEEDBACK_NONE;
        return !site()->hasHost() || notify(feedback) == 0 ? DRAGDROP_S_USEDEFAULTCURSORS : S_OK;
    }
};

class OleControlSite final : public OleEmbeddedInterface<IOleControlSite> {
public:
    using OleEmbeddedInterface::OleEmbeddedInterface;

    STDMETHODIMP OnControlInfoChanged() override {
        site()->custom().OnControlInfoChanged();
        return S_OK;
    }
    STDMETHODIMP LockInPlaceActive(BOOL lock) override {
        notify(lock ? OLE_NOTIFY_LOCK_INPLACE : OLE_NOTIFY_UNLOCK_INPLACE);
        return S_OK;
    }
    STDMETHODIMP GetExtendedControl(IDispatch** control) override { return giveNothing(control, E_NOTIMPL); }
    STDMETHODIMP TransformCoords(POINTL*, POINTF*, DWORD) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(MSG*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP OnFocus(BOOL) override { return S_OK; }
    STDMETHODIMP ShowPropertyFrame() override { return site()->custom().ShowPropertyFrame(); }
};

// Every edit is allowed, and no change is of interest.
class OlePropertyNotifySink final : public OleEmbeddedInterface<IPropertyNotifySink> {
public:
    using OleEmbeddedInterface::OleEmbeddedInterface;

    STDMETHODIMP OnChanged(DISPID) override { return S_OK; }
    STDMETHODIMP OnRequestEdit(DISPID) override { return S_OK; }
};

class UntypedDispatch : public OleEmbeddedInterface<IDispatch> {
public:
    using OleEmbeddedInterface::OleEmbeddedInterface;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return giveNothing(count, E_NOTIMPL); }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** type) override { return giveNothing(type, E_NOTIMPL); }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID* ids) override {
        return giveNothing(ids, E_NOTIMPL);
    }

protected:
    ~UntypedDispatch() = default;
};

class OleAmbientDispatch final : public UntypedDispatch {
public:
    using UntypedDispatch::UntypedDispatch;

    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        if (iid != IID_NULL) return E_INVALIDARG;
        if (flags & DISPATCH_METHOD) return DISP_E_MEMBERNOTFOUND;
        VARIANT unwanted;
        return site()->custom().GetAmbientProperty(id, result ? *result : unwanted);
    }
};

// Events are accepted and dropped.
class OleEventDispatch final : public UntypedDispatch {
public:
    using UntypedDispatch::UntypedDispatch;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        const bool offered = iid == IID_IUnknown || iid == IID_IDispatch || iid == site()->custom().eventInterface();
        return answerInterface(offered ? this : nullptr, out);
    }
    STDMETHODIMP Invoke(DISPID, REFIID iid, LCID, WORD flags, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        if (iid != IID_NULL) return E_INVALIDARG;
        return flags & DISPATCH_METHOD ? S_OK : DISP_E_MEMBERNOTFOUND;
    }
};

class EmbeddedInterfaces final : public SiteInterfaces {
public:
    explicit EmbeddedInterfaces(QXOLEDATAOBJECT& site) : site_{site} {
        adviseSink = &adviseSink_;
        clientSite = &clientSite_;
        frame = &frame_;
        document = &document_;
        inPlaceSite = &inPlaceSite_;
        dropSource = &dropSource_;
        linkContainer = &linkContainer_;
        controlSite = &controlSite_;
        propertySink = &propertySink_;
        ambients = &ambients_;
        events = &events_;
    }

private:
    QXOLEDATAOBJECT& site_;
    OleAdviseSink adviseSink_{site_};
    OleClientSite clientSite_{site_};
    OleInPlaceFrame frame_{site_};
    OleInPlaceUIWindow document_{site_};
    OleInPlaceSite inPlaceSite_{site_};
    OleDropSource dropSource_{site_};
    QXIOLEUILINKCONTAINER linkContainer_{site_};
    OleControlSite controlSite_{site_};
    OlePropertyNotifySink propertySink_{site_};
    OleAmbientDispatch ambients_{site_};
    OleEventDispatch events_{site_};
};

}  // namespace

std::unique_ptr<SiteInterfaces> makeSiteInterfaces(QXOLEDATAOBJECT& site) {
    return std::make_unique<EmbeddedInterfaces>(site);
}

}  // namespace ole
