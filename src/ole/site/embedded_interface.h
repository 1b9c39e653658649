// The common frame of a site's interfaces: the site's identity, and the site's reference count.
#pragma once

#include "ole/site/site.h"

namespace ole {

template <class Interface>
class OleEmbeddedInterface : public Interface {
public:
    explicit OleEmbeddedInterface(QXOLEDATAOBJECT& site) : site_{site} {}

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return site_.QueryInterface(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return site_.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return site_.Release(); }

protected:
    ~OleEmbeddedInterface() = default;

    // The host may close the site inside any notification; this reference keeps it, and this object, in being.
    SiteRef site() const { return retain(&site_); }

    int32_t notify(OleNotifyCode code, intptr_t first = 0, intptr_t second = 0) const {
        return site()->host()->AppNotify(code, first, second);
    }

private:
    QXOLEDATAOBJECT& site_;
};

}  // namespace ole
