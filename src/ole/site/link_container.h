// A site's one link, as the standard links dialog edits it.
#pragma once

#include <windows.h>

#include <oledlg.h>

#include "ole/site/embedded_interface.h"

namespace ole {

class QXIOLEUILINKCONTAINER final : public OleEmbeddedInterface<IOleUILinkContainerA> {
public:
    using OleEmbeddedInterface::OleEmbeddedInterface;

    STDMETHODIMP_(DWORD) GetNextLink(DWORD id) override;
    STDMETHODIMP SetLinkUpdateOptions(DWORD id, DWORD option) override;
    STDMETHODIMP GetLinkUpdateOptions(DWORD id, DWORD* option) override;
    STDMETHODIMP SetLinkSource(DWORD id, LPSTR name, ULONG fileLength, ULONG* eaten, BOOL validate) override;
    STDMETHODIMP GetLinkSource(DWORD, LPSTR*, ULONG*, LPSTR*, LPSTR*, BOOL*, BOOL*) override { return S_OK; }
    STDMETHODIMP OpenLinkSource(DWORD id) override;
    STDMETHODIMP UpdateLink(DWORD id, BOOL showErrors, BOOL reserved) override;
    STDMETHODIMP CancelLink(DWORD id) override;

private:
    ComPtr<IOleLink> link(DWORD id) const;
    HRESULT setValidatedSource(IOleLink& link, const std::wstring& name, ULONG* eaten);

    bool validated_ = false;  // some source has been found to exist
};

}  // namespace ole
