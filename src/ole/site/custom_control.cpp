#include "ole/site/custom_control.h"

#include <olectl.h>

#include <utility>

#include "ole/codes.h"
#include "ole/site/site.h"
#include "resources/ole_ids.h"
#include "support/os/module.h"

namespace ole {
namespace {

// A copy, good for its counts and its GUID.
std::optional<TYPEATTR> attributesOf(ITypeInfo& type) {
    TYPEATTR* lent = nullptr;
    if (FAILED(type.GetTypeAttr(&lent))) return std::nullopt;
    const TYPEATTR attributes = *lent;
    type.ReleaseTypeAttr(lent);
    return attributes;
}

ComPtr<ITypeInfo> referredType(ITypeInfo& type, HREFTYPE reference) {
    ComPtr<ITypeInfo> referred;
    type.GetRefTypeInfo(reference, referred.put());
    return referred;
}

}  // namespace

bool CustomControl::Connection::make(IConnectionPointContainer& points, REFIID iid, IUnknown* sink) {
    ComPtr<IConnectionPoint> found;
    if (FAILED(points.FindConnectionPoint(iid, found.put())) || FAILED(found->Advise(sink, &cookie))) return false;
    point = found;
    return true;
}

void CustomControl::Connection::end() {
    if (const auto connected = std::exchange(point, {})) connected->Unadvise(cookie);
}

int32_t CustomControl::ConnectControl() {
    control_ = oleQueryInterface<IOleControl>(site_.object().get());
    if (!control_) return code::Ok;
    OnControlInfoChanged();
    site_.host()->settings.displayType = OLE_DISPLAY_CONTENT;  // a control is never shown as an icon
    if (const int32_t result = FindEventInterface(); result < 0) return result;

    const auto points = oleQueryInterface<IConnectionPointContainer>(control_.get());
    if (!points) return code::NoConnectionPoints;
    if (!events_.make(*points, eventInterface_, site_.interfaces().events)) return code::EventConnectionFailed;
    const bool connected = propertyNotices_.make(*points, IID_IPropertyNotifySink, site_.interfaces().propertySink);
    return connected ? code::Ok : code::PropertyConnectionFailed;
}

void CustomControl::disconnect() {
    events_.end();
    propertyNotices_.end();
    control_.reset();
    info_.reset();
    font_ = {};
}

int32_t CustomControl::FindEventInterface() {
    const auto provider = oleQueryInterface<IProvideClassInfo>(control_.get());
    if (!provider) return code::NoClassInfoProvider;
    ComPtr<ITypeInfo> classInfo;
    if (FAILED(provider->GetClassInfo(classInfo.put()))) return code::NoClassInfo;
    const auto attributes = attributesOf(*classInfo);
    if (!attributes) return code::NoClassAttributes;

    constexpr INT defaultSource = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
    for (UINT index = 0; index < attributes->cImplTypes; ++index) {
        INT flags = 0;
        if (FAILED(classInfo->GetImplTypeFlags(index, &flags)) || (flags & defaultSource) != defaultSource) continue;
        HREFTYPE reference = 0;
        if (FAILED(classInfo->GetRefTypeOfImplType(index, &reference))) return code::NoEventTypeInfo;
        const auto events = referredType(*classInfo, reference);
        if (!events) return code::NoEventTypeInfo;
        const auto eventAttributes = attributesOf(*events);
        if (!eventAttributes) return code::NoEventAttributes;
        eventInterface_ = eventAttributes->guid;
        break;
    }
    return code::Ok;
}

void CustomControl::FreezeEvents(bool freeze) const {
    if (const auto control = control_) control->FreezeEvents(freeze);
}

int32_t CustomControl::ScanControlType() {
    const auto dispatch = oleQueryInterface<IDispatch>(site_.object().get());
    if (!dispatch) return code::NoDispatch;
    ComPtr<ITypeInfo> type;
    const HRESULT found = dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, type.put());
    if (found == TYPE_E_LIBNOTREGISTERED) return code::Ok;
    if (FAILED(found) || !type) return code::NoTypeInfo;
    const auto attributes = attributesOf(*type);
    if (!attributes) return code::NoTypeAttributes;

    for (UINT index = 0; index < attributes->cVars; ++index) {
        VARDESC* variable = nullptr;
        if (FAILED(type->GetVarDesc(index, &variable))) break;
        const bool isValue = variable->memid == DISPID_VALUE;
        const TYPEDESC declared = variable->elemdescVar.tdesc;
        type->ReleaseVarDesc(variable);
        if (!isValue || declared.vt != VT_USERDEFINED) continue;

        const auto valueType = referredType(*type, declared.hreftype);
        if (!valueType) break;
        if (const auto value = attributesOf(*valueType)) {
            optionButton_ = optionButton_ || value->guid == GUID_OPTIONVALUEEXCLUSIVE;
            triState_ = triState_ || value->guid == GUID_TRISTATE;
        }
    }
    return code::Ok;
}

void CustomControl::OnControlInfoChanged() {
    CONTROLINFO info{sizeof info, nullptr, 0, 0};
    if (const auto control = control_; control && SUCCEEDED(control->GetControlInfo(&info))) info_ = info;
}

bool CustomControl::TranslateMnemonic(MSG& message) const {
    const auto control = control_;
    if (!control || !info_ || !IsAccelerator(info_->hAccel, info_->cAccel, &message, nullptr)) return false;
    control->OnMnemonic(&message);
    return true;
}

HRESULT CustomControl::ShowPropertyFrame() const try {
    const std::wstring caption = widen(support::loadString(IDS_OLE_PROPERTIES_CAPTION));
    const auto object = site_.object();
    const auto specifier = oleQueryInterface<ISpecifyPropertyPages>(object.get());
    CAUUID pages{};
    if (!specifier || FAILED(specifier->GetPages(&pages))) return E_FAIL;
    const TaskMemory<GUID> pageIds{pages.pElems};

    HWND owner = nullptr;
    site_.host()->GetDoc(owner);
    IUnknown* shown = object.get();
    OleCreatePropertyFrame(owner ? owner : GetActiveWindow(), 0, 0, caption.c_str(), 1, &shown, pages.cElems,
                           pages.pElems, LOCALE_USER_DEFAULT, 0, nullptr);
    return S_OK;
} catch (const std::bad_alloc&) {
    return E_FAIL;
}

}  // namespace ole
