// Verbs, and keeping an object that is active in place in step with the host.
#include <olectl.h>

#include <utility>

#include "ole/codes.h"
#include "ole/site/site.h"
#include "ole/site/units.h"
#include "support/os/scope.h"

namespace ole {
namespace {

std::optional<LONG> verbOf(const OleVerbRequest& request) {
    switch (request.kind) {
    case OLE_VERB_OPEN: return OLEIVERB_OPEN;
    case OLE_VERB_SHOW: return OLEIVERB_SHOW;
    case OLE_VERB_HIDE: return OLEIVERB_HIDE;
    case OLE_VERB_UI_ACTIVATE: return OLEIVERB_UIACTIVATE;
    case OLE_VERB_DEFAULT:
    case OLE_VERB_PRIMARY: return OLEIVERB_PRIMARY;
    case OLE_VERB_DISCARD_UNDO: return OLEIVERB_DISCARDUNDOSTATE;
    case OLE_VERB_NUMBERED: return LONG{request.verb};
    default: return std::nullopt;
    }
}

int32_t verbCode(HRESULT result) {
    switch (result) {
    case OLEOBJ_S_CANNOT_DOVERB_NOW: return code::VerbNotNow;
    case E_NOTIMPL: return code::VerbNotImplemented;
    case DV_E_LINDEX: return code::InvalidVerb;
    case OLEOBJ_E_NOVERBS: return code::NoVerbs;
    default: return FAILED(result) ? code::VerbFailed : code::Ok;
    }
}

RECT atOrigin(const RECT& rect) { return {0, 0, rect.right - rect.left, rect.bottom - rect.top}; }

}  // namespace

int32_t QXOLEDATAOBJECT::Activate(OleVerbRequest& request, VerbUnits units) {
    if (request.kind == OLE_VERB_DEACTIVATE) return Deactivate();
    std::optional<LONG> verb = verbOf(request);
    if (!verb) return code::InvalidVerbKind;
    if (isControl_) {
        if (SUCCEEDED(custom_.ShowPropertyFrame())) return code::Ok;
        verb = OLEIVERB_PROPERTIES;
    }

    RECT position = request.position;
    if (units == VerbUnits::LoMetric) request.position = position = loMetricToPixels(position);
    UpdateObjectRects();
    const auto object = object_;
    if (!object) return code::NoObject;
    const int32_t result =
        verbCode(object->DoVerb(*verb, request.message, interfaces_->clientSite, -1, request.parent, &position));
    if (result == code::Ok && verb == OLEIVERB_INPLACEACTIVATE && object_ && !std::exchange(lockedRunning_, true)) {
        OleLockRunning(object.get(), TRUE, FALSE);
    }
    return result;
}

int32_t QXOLEDATAOBJECT::Deactivate() {
    const auto inPlace = inPlaceObject_;  // the object has the site forget it on the way
    if (!inPlace || isControl_ || deactivating_) return code::Ok;
    const support::Restore deactivating{deactivating_, true};
    focusHook_.remove();
    if (FAILED(inPlace->InPlaceDeactivate())) return code::CannotDeactivate;
    inPlaceObject_.reset();
    unlockRunning(true);
    return code::Ok;
}

void QXOLEDATAOBJECT::unlockRunning(bool mayClose) {
    if (std::exchange(lockedRunning_, false)) OleLockRunning(object().get(), FALSE, mayClose);
}

bool QXOLEDATAOBJECT::HitTest(POINT point) const {
    if (!inPlaceObject_ || !activeWindow_) return true;
    RECT active{};
    GetWindowRect(activeWindow_, &active);
    HWND document = nullptr;
    host()->GetDoc(document);
    MapWindowPoints(nullptr, document, reinterpret_cast<POINT*>(&active), 2);

    RECT clip;
    if (host()->ClippingRectangle(clip) == code::Ok &&
        (point.x < clip.left || point.x > clip.right || point.y < clip.top || point.y > clip.bottom)) {
        return true;
    }
    return PtInRect(&active, point);
}

void QXOLEDATAOBJECT::WindowActivate(bool isFrame, bool activate) const {
    if (const auto active = activeObject_) {
        isFrame ? active->OnFrameWindowActivate(activate) : active->OnDocWindowActivate(activate);
    }
}

void QXOLEDATAOBJECT::ResizeBorder(const RECT& border) const {
    const auto active = activeObject_;
    if (!active) return;
    active->ResizeBorder(&border, interfaces_->document, TRUE);
    if (RECT position{}; host()->ScrolledRectangle(position) == code::Ok) SetObjectRects(position, border);
}

// A custom control sits in the host's window itself, unless the host asks for the document window.
bool QXOLEDATAOBJECT::usesOwnWindow() const {
    bool inDocument = false;
    host()->GetWindowContextFlag(inDocument);
    return isControl_ && !inDocument;
}

int32_t QXOLEDATAOBJECT::GetObjectRects(RECT& position, RECT& clip) const {
    if (const int32_t result = host()->ScrolledRectangle(position); result < 0) return result;
    if (const int32_t result = host()->ClippingRectangle(clip); result < 0) return result;
    if (isControl_ && usesOwnWindow()) {
        position = atOrigin(position);
        clip = atOrigin(clip);
    }
    return code::Ok;
}

HRESULT QXOLEDATAOBJECT::SetObjectRects(const RECT& position, const RECT& clip) const {
    const auto inPlace = inPlaceObject_;
    if (!inPlace) return S_OK;
    if (RECT hostPosition, hostClip; GetObjectRects(hostPosition, hostClip) < 0) return E_FAIL;
    inPlace->SetObjectRects(&position, &clip);
    return S_OK;
}

void QXOLEDATAOBJECT::UpdateObjectRects() {
    RECT position, clip;
    if (!(miscStatus_ & OLEMISC_RECOMPOSEONRESIZE) || GetObjectRects(position, clip) < 0) return;
    const RECT newSize = atOrigin(position);
    const RECT oldSize = atOrigin(objectRect_);
    if (!EqualRect(&newSize, &oldSize)) objectRect_ = position;
}

bool QXOLEDATAOBJECT::TranslateAccelerator(MSG& message) const {
    const auto active = activeObject_;
    return active && active->TranslateAccelerator(&message) == S_OK;
}

}  // namespace ole
