// A data object that puts a live object on the clipboard, together with a saved copy and a descriptor of it.
#pragma once

#include <array>

#include "ole/com.h"

namespace ole {

// Part of the application object. Its references count only for the offer, which ends with the last of them.
class OleClipboardData final : public IDataObject {
public:
    OleClipboardData();
    OleClipboardData(const OleClipboardData&) = delete;
    OleClipboardData& operator=(const OleClipboardData&) = delete;
    ~OleClipboardData() { withdraw(); }

    // On success the source's reference, the storage's and the descriptor are no longer the caller's.
    HRESULT Offer(IDataObject* source, IStorage* storage, HGLOBAL descriptor, bool linkable);
    bool HasSource() const { return source_ != nullptr; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) override;
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
    STDMETHODIMP DUnadvise(DWORD connection) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** advises) override;

private:
    enum class Rendering { Descriptor, Object, TypeName, BySource };

    static Rendering renderingOf(const FORMATETC& format);
    HRESULT copyObject(STGMEDIUM& medium) const;
    HRESULT renderTypeName(HGLOBAL reused, STGMEDIUM& medium) const;
    void withdraw();

    std::array<FORMATETC, 7> formats_;  // the last two are for links
    ULONG references_ = 0;
    IDataObject* source_ = nullptr;
    IStorage* storage_ = nullptr;
    HGLOBAL descriptor_ = nullptr;
    bool linkable_ = false;
};

}  // namespace ole
