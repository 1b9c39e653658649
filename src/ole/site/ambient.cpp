// The ambient properties that a custom control takes from its surroundings.
#include <olectl.h>

#include <utility>

#include "ole/site/site.h"

namespace ole {
namespace {

// A host's colour may name a system colour by one of its high bits.
COLORREF resolveColor(uint32_t value) {
    constexpr std::pair<uint32_t, int> named[] = {
        {0x80000000, COLOR_BACKGROUND}, {0x02000000, COLOR_WINDOWTEXT}, {0x10000000, COLOR_APPWORKSPACE},
        {0x40000000, COLOR_WINDOW},     {0x04000000, COLOR_BTNFACE},
    };
    constexpr uint32_t byIndex = 0x08000000;
    for (const auto& [bit, index] : named) {
        if (value & bit) return GetSysColor(index);
    }
    return value & byIndex ? GetSysColor(static_cast<int16_t>(value)) : value;
}

HRESULT answerLong(VARIANT& result, LONG value) {
    result.vt = VT_I4;
    result.lVal = value;
    return S_OK;
}

HRESULT answerShort(VARIANT& result, VARTYPE type, int value) {
    result.vt = type;
    result.iVal = static_cast<SHORT>(value);
    return S_OK;
}

// Controls written for this container compare with 1, not with VARIANT_TRUE.
HRESULT answerFlag(VARIANT& result, bool value) { return answerShort(result, VT_BOOL, value); }

HRESULT answerColor(VARIANT& result, const HostRef& host, OleNotifyCode question) {
    OleNotifyBlock block = notifyBlock(question);
    if (host->AppNotify(block) != 0) return DISP_E_MEMBERNOTFOUND;
    return answerLong(result, resolveColor(static_cast<uint32_t>(block.data[0])) & 0xFFFFFF);
}

HRESULT answerAlignment(VARIANT& result, const HostRef& host) {
    enum { Left = 1, Center = 2, Right = 3 };
    OleNotifyBlock block = notifyBlock(OLE_ASK_TEXT_ALIGN);
    if (host->AppNotify(block) < 0) return DISP_E_MEMBERNOTFOUND;
    return answerShort(result, VT_I2, block.data[0] == 1 ? Center : block.data[0] == 2 ? Right : Left);
}

// The host's attribute numbers, and the property that each range changes.
struct Change {
    uint32_t first, last;
    DISPID property;
};
constexpr Change objectChanges[] = {
    {16, 16, DISPID_AMBIENT_BACKCOLOR},
    {25, 32, DISPID_AMBIENT_FONT},
    {33, 33, DISPID_AMBIENT_FORECOLOR},
    {34, 34, DISPID_AMBIENT_TEXTALIGN},
};
constexpr Change reportChanges[] = {
    {9, 9, DISPID_AMBIENT_DISPLAYNAME},
    {22, 22, DISPID_AMBIENT_BACKCOLOR},
    {25, 28, DISPID_AMBIENT_SCALEUNITS},
};

}  // namespace

HRESULT CustomControl::GetAmbientProperty(DISPID property, VARIANT& result) {
    switch (property) {
    case DISPID_AMBIENT_BACKCOLOR: return answerColor(result, site_.host(), OLE_ASK_BACK_COLOR);
    case DISPID_AMBIENT_FORECOLOR: return answerColor(result, site_.host(), OLE_ASK_FORE_COLOR);
    case DISPID_AMBIENT_FONT: RefreshAmbientFont(); return answerLong(result, HandleToLong(font_.get()));
    case DISPID_AMBIENT_LOCALEID: return answerLong(result, LOCALE_USER_DEFAULT);
    case DISPID_AMBIENT_TEXTALIGN: return answerAlignment(result, site_.host());
    case DISPID_AMBIENT_USERMODE: return answerFlag(result, !site_.designMode());
    case DISPID_AMBIENT_UIDEAD: return answerFlag(result, site_.designMode());
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_SHOWHATCHING: return answerFlag(result, false);
    case DISPID_AMBIENT_DISPLAYASDEFAULT: return answerShort(result, VT_BOOL, static_cast<int16_t>(displayAsDefault_));
    case DISPID_AMBIENT_SUPPORTSMNEMONICS: return answerFlag(result, true);
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

void CustomControl::RefreshAmbientFont() {
    OleNotifyBlock block = notifyBlock(OLE_ASK_FONT);
    site_.host()->AppNotify(block);
    if (block.data[0]) font_ = support::Font{*reinterpret_cast<const LOGFONTA*>(block.data[0])};
}

void CustomControl::announce(DISPID property) const {
    if (const auto control = control_) control->OnAmbientPropertyChange(property);
}

void CustomControl::OnAttributeChanged(uint32_t change) const {
    for (const Change& row : objectChanges) {
        if (change >= row.first && change <= row.last) announce(row.property);
    }
}

void CustomControl::OnReportAttributeChanged(uint32_t change) const {
    for (const Change& row : reportChanges) {
        if (change >= row.first && change <= row.last) announce(row.property);
    }
}

void CustomControl::SetDisplayAsDefault(uint32_t value) {
    if (!site_.IsControl()) return;
    displayAsDefault_ = value;
    announce(DISPID_AMBIENT_DISPLAYASDEFAULT);
}

}  // namespace ole
