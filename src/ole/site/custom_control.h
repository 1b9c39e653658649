// What a site does for an OLE custom control beyond embedding it: connections, keys, ambient properties, pages.
#pragma once

#include <cstdint>
#include <optional>

#include "ole/com.h"
#include "support/gdi/owners.h"

namespace ole {

class QXOLEDATAOBJECT;

// For any other object, the calls to the control do nothing.
class CustomControl {
public:
    explicit CustomControl(QXOLEDATAOBJECT& site) : site_{site} {}

    int32_t ConnectControl();
    void disconnect();
    const IID& eventInterface() const { return eventInterface_; }
    void FreezeEvents(bool freeze) const;

    int32_t ScanControlType();
    bool IsOptionButton() const { return optionButton_; }
    bool IsTriState() const { return triState_; }

    void OnControlInfoChanged();
    const std::optional<CONTROLINFO>& info() const { return info_; }
    bool TranslateMnemonic(MSG& message) const;

    HRESULT ShowPropertyFrame() const;

    // ambient.cpp
    HRESULT GetAmbientProperty(DISPID property, VARIANT& result);
    void OnAttributeChanged(uint32_t change) const;
    void OnReportAttributeChanged(uint32_t change) const;
    void SetDisplayAsDefault(uint32_t value);

private:
    struct Connection {
        ComPtr<IConnectionPoint> point;
        DWORD cookie = 0;

        bool make(IConnectionPointContainer& points, REFIID iid, IUnknown* sink);
        void end();
    };

    int32_t FindEventInterface();
    void RefreshAmbientFont();
    void announce(DISPID property) const;

    QXOLEDATAOBJECT& site_;
    ComPtr<IOleControl> control_;
    std::optional<CONTROLINFO> info_;
    IID eventInterface_{};
    Connection events_;
    Connection propertyNotices_;
    bool optionButton_ = false;
    bool triState_ = false;
    uint32_t displayAsDefault_ = 0;
    support::Font font_;
};

}  // namespace ole
