#include "ole/site/link_container.h"

#include "ole/monikers.h"

namespace ole {
namespace {

constexpr DWORD onlyLink = 1;

// The dialog's names are in the user's code page.
std::wstring fromAnsi(const char* text) {
    const int length = lstrlenA(text);
    std::wstring wide(length, L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), length));
    return wide;
}

HRESULT setUncheckedSource(IOleLink& link, const std::wstring& name, size_t fileLength) {
    if (name.size() <= fileLength) return link.SetSourceDisplayName(name.c_str());
    const auto source = itemMoniker(name.substr(0, fileLength), L"\\", name.substr(fileLength + 1));
    return source ? link.SetSourceMoniker(source.get(), CLSID_NULL) : E_FAIL;
}

}  // namespace

ComPtr<IOleLink> QXIOLEUILINKCONTAINER::link(DWORD id) const {
    return id == onlyLink ? site()->link() : ComPtr<IOleLink>{};
}

STDMETHODIMP_(DWORD) QXIOLEUILINKCONTAINER::GetNextLink(DWORD id) { return id == 0 ? onlyLink : 0; }

STDMETHODIMP QXIOLEUILINKCONTAINER::SetLinkUpdateOptions(DWORD id, DWORD option) {
    const auto target = link(id);
    return target ? target->SetUpdateOptions(option) : E_FAIL;
}

STDMETHODIMP QXIOLEUILINKCONTAINER::GetLinkUpdateOptions(DWORD id, DWORD* option) {
    const auto target = link(id);
    return target ? target->GetUpdateOptions(option) : E_FAIL;
}

STDMETHODIMP QXIOLEUILINKCONTAINER::SetLinkSource(DWORD id, LPSTR name, ULONG fileLength, ULONG* eaten,
                                                  BOOL validate) try {
    const SiteRef alive = site();
    const auto target = link(id);
    if (!target) return E_FAIL;
    const HRESULT result = validate ? setValidatedSource(*target, fromAnsi(name), eaten)
                                    : setUncheckedSource(*target, fromAnsi(name), fileLength);
    if (FAILED(result)) return result;
    return validated_ ? S_OK : S_FALSE;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

HRESULT QXIOLEUILINKCONTAINER::setValidatedSource(IOleLink& link, const std::wstring& name, ULONG* eaten) {
    ComPtr<IBindCtx> context;
    ComPtr<IMoniker> source;
    ULONG unused = 0;
    if (SUCCEEDED(CreateBindCtx(0, context.put()))) {
        MkParseDisplayName(context.get(), name.c_str(), eaten ? eaten : &unused, source.put());
    }
    if (!source) return link.SetSourceDisplayName(name.c_str());

    CLSID classId = CLSID_NULL;
    if (ComPtr<IOleObject> bound;
        SUCCEEDED(source->BindToObject(context.get(), nullptr, IID_IOleObject, bound.putVoid()))) {
        bound->GetUserClassID(&classId);
    }
    if (classId != CLSID_NULL) validated_ = true;
    return link.SetSourceMoniker(source.get(), classId);
}

STDMETHODIMP QXIOLEUILINKCONTAINER::OpenLinkSource(DWORD) {
    OleVerbRequest open{};
    site()->Activate(open, VerbUnits::Pixels);
    return S_OK;
}

STDMETHODIMP QXIOLEUILINKCONTAINER::UpdateLink(DWORD id, BOOL, BOOL) {
    if (!link(id)) return E_FAIL;
    const auto object = site()->object();
    const HRESULT result = object->IsUpToDate() == S_OK ? S_OK : object->Update();
    return FAILED(result) ? result : S_OK;
}

STDMETHODIMP QXIOLEUILINKCONTAINER::CancelLink(DWORD id) {
    const auto target = link(id);
    return target ? target->SetSourceMoniker(nullptr, CLSID_NULL) : E_FAIL;
}

}  // namespace ole
