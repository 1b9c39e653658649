#include "ole/site/site.h"

#include <utility>

#include "ole/codes.h"
#include "support/gdi/owners.h"

namespace ole {

// The host must not be null. The reference count starts at 0, so the first holder brings it to 1.
QXOLEDATAOBJECT::QXOLEDATAOBJECT(HostRef host) : host_{std::move(host)}, interfaces_{makeSiteInterfaces(*this)} {
    SetUpAspect();
    // designMode_ stays true if the host leaves it alone.
    host_->IsDesignMode(designMode_);
}

HRESULT QXOLEDATAOBJECT::QueryInterface(REFIID iid, void** out) {
    // The interfaces are separate objects. IUnknown is answered with the client site each time, as
    // COM tells identity by that pointer.
    const std::pair<const IID&, IUnknown*> offered[] = {
        {IID_IUnknown, interfaces_->clientSite},          {IID_IOleClientSite, interfaces_->clientSite},
        {IID_IAdviseSink, interfaces_->adviseSink},       {IID_IOleInPlaceFrame, interfaces_->frame},
        {IID_IOleInPlaceUIWindow, interfaces_->document}, {IID_IOleInPlaceSite, interfaces_->inPlaceSite},
        {IID_IOleControlSite, interfaces_->controlSite},  {IID_IPropertyNotifySink, interfaces_->propertySink},
        {IID_IDispatch, interfaces_->ambients},
    };
    for (const auto& [id, found] : offered) {
        if (id == iid) return answerInterface(found, out);
    }
    return answerInterface(nullptr, out);
}

ULONG QXOLEDATAOBJECT::Release() {
    // Kept in a local because the member is gone after the delete.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HostRef QXOLEDATAOBJECT::host() const {
    static QXROICONTROL nobody;
    // Shares ownership with an empty pointer, so the static host is pointed to but not owned, and
    // nothing will try to delete it.
    return host_ ? host_ : HostRef{HostRef{}, &nobody};
}

void QXOLEDATAOBJECT::Close() {
    // The host still hears of the deactivation, which gives it back its menu and its borders.
    focusHook_.remove();
    // The flag stops a second InPlaceDeactivate when the object's answer to the first leads back
    // into Close.
    if (const auto inPlace = inPlaceObject_; inPlace && !std::exchange(deactivating_, true)) {
        inPlace->InPlaceDeactivate();
    }
    SetMenu(nullptr, nullptr, nullptr);
    host_.reset();

    sharedMenu_.forget();
    // Needs object_ to unadvise, so it runs before that is emptied.
    endAdvises();
    custom_.disconnect();
    unlockRunning(false);
    activeObject_.reset();
    inPlaceObject_.reset();
    link_.reset();
    // Emptied before the calls, so that a nested Close does not close the object again.
    if (const auto object = std::exchange(object_, {})) {
        // Changes not yet saved are dropped here; whoever wants them saves first.
        object->Close(OLECLOSE_NOSAVE);
        object->SetClientSite(nullptr);
    }
    // The storages outlast the object's Close, and the child goes before its parent.
    controlStorage_.reset();
    storage_.reset();
}

void QXOLEDATAOBJECT::endAdvises() {
    // Each registration is cleared before its call goes out, so a call that comes back cannot end
    // it twice.
    if (const auto view = std::exchange(advisedView_, {})) view->SetAdvise(DVASPECT_CONTENT, 0, nullptr);
    if (const auto cookie = std::exchange(objectAdvise_, {})) object_->Unadvise(*cookie);
    if (const auto cookie = std::exchange(dataAdvise_, {})) {
        if (const auto data = oleQueryInterface<IDataObject>(object_.get())) data->DUnadvise(*cookie);
    }
}

void QXOLEDATAOBJECT::SetPendingRecord(const OlePendingRecord& record) {
    // A first of 0 clears the pending record.
    pendingRecord_ = record.first != 0 ? std::optional{record} : std::nullopt;
}

bool QXOLEDATAOBJECT::CanTakeFocus() const {
    return !(miscStatus_ &
             (OLEMISC_SIMPLEFRAME | OLEMISC_NOUIACTIVATE | OLEMISC_ACTSLIKELABEL | OLEMISC_INVISIBLEATRUNTIME));
}

void QXOLEDATAOBJECT::eatsKey(DWORD key, uint32_t& eats) const {
    if (!isControl_) {
        eats = 0;
    } else if (const auto& info = custom_.info()) {
        // With only CTRLINFO_EATS_ESCAPE set, EatsEscape gives 1 and EatsReturn 0.
        eats = (info->dwFlags & key) != 0;
    }
}

int32_t QXOLEDATAOBJECT::GetClassIdString(std::string& text) const {
    CLSID classId;
    LPOLESTR wide = nullptr;
    if (!object_ || FAILED(object()->GetUserClassID(&classId))) return code::NoClassId;
    if (FAILED(StringFromCLSID(classId, &wide))) return code::NoClassIdText;
    text = narrow(takeText(wide));
    return code::Ok;
}

int32_t QXOLEDATAOBJECT::PrimeCache(REFCLSID classId) const {
    ComPtr<IOleObject> instance;
    CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, instance.putVoid());
    if (!object_ || FAILED(OleRun(object().get()))) return code::RunFailed;

    const auto cache = oleQueryInterface<IOleCache>(instance.get());
    FORMATETC format = formatEtc(0, TYMED_NULL);
    DWORD connection;
    if (!cache || FAILED(cache->Cache(&format, ADVF_PRIMEFIRST, &connection))) return code::CacheFailed;
    const auto data = oleQueryInterface<IDataObject>(instance.get());
    return data && SUCCEEDED(cache->InitCache(data.get())) ? code::Ok : code::CacheInitFailed;
}

bool oleRunIfNeeded(IOleObject& object) {
    if (OleIsRunning(&object)) return false;
    const support::WaitCursor wait;
    OleRun(&object);
    // Tells that the object was not running before, whatever came of OleRun.
    return true;
}

}  // namespace ole
