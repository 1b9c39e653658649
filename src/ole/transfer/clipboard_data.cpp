#include "ole/transfer/clipboard_data.h"

#include <algorithm>
#include <utility>

#include "ole/global_block.h"
#include "ole/transfer/formats.h"

namespace ole {

OleClipboardData::OleClipboardData()
    : formats_{formatEtc(clipboardFormats().objectDescriptor, TYMED_HGLOBAL),
               formatEtc(clipboardFormats().embeddedObject, TYMED_ISTORAGE),
               formatEtc(CF_METAFILEPICT, TYMED_MFPICT),
               formatEtc(CF_BITMAP, TYMED_GDI),
               formatEtc(CF_TEXT, TYMED_HGLOBAL),
               formatEtc(clipboardFormats().linkSource, TYMED_ISTORAGE),
               formatEtc(clipboardFormats().linkSourceDescriptor, TYMED_HGLOBAL)} {}

HRESULT OleClipboardData::Offer(IDataObject* source, IStorage* storage, HGLOBAL descriptor, bool linkable) {
    if (source_) OleSetClipboard(nullptr);
    withdraw();
    source_ = source;
    storage_ = storage;
    descriptor_ = descriptor;
    linkable_ = linkable;
    references_ = 1;  // until the clipboard has taken its own
    const HRESULT result = OleSetClipboard(this);
    if (FAILED(result)) {
        source_ = nullptr;
        storage_ = nullptr;
        descriptor_ = nullptr;
    }
    Release();
    return result;
}

void OleClipboardData::withdraw() {
    if (source_) std::exchange(source_, nullptr)->Release();
    if (storage_) std::exchange(storage_, nullptr)->Release();
    if (descriptor_) GlobalFree(std::exchange(descriptor_, nullptr));
}

STDMETHODIMP OleClipboardData::QueryInterface(REFIID iid, void** out) {
    if (!source_) return E_FAIL;
    return iid == IID_IUnknown || iid == IID_IDataObject ? answerInterface(this, out)
                                                         : source_->QueryInterface(iid, out);
}

STDMETHODIMP_(ULONG) OleClipboardData::AddRef() { return source_ ? ++references_ : 0; }

STDMETHODIMP_(ULONG) OleClipboardData::Release() {
    if (source_ && --references_ == 0) withdraw();
    return 0;
}

OleClipboardData::Rendering OleClipboardData::renderingOf(const FORMATETC& format) {
    const auto is = [&format](CLIPFORMAT id, DWORD medium) { return format.cfFormat == id && format.tymed == medium; };
    if (is(clipboardFormats().objectDescriptor, TYMED_HGLOBAL)) return Rendering::Descriptor;
    if (is(clipboardFormats().embeddedObject, TYMED_ISTORAGE)) return Rendering::Object;
    return is(CF_TEXT, TYMED_HGLOBAL) ? Rendering::TypeName : Rendering::BySource;
}

HRESULT OleClipboardData::copyObject(STGMEDIUM& medium) const {
    if (!storage_) return E_FAIL;  // offered without a saved copy
    ComPtr<IStorage> copy;
    HRESULT result = StgCreateDocfile(nullptr, temporaryMode, 0, copy.put());
    if (SUCCEEDED(result)) result = copyStorage(*storage_, copy.get());
    if (SUCCEEDED(result)) medium = storageMedium(copy.release());
    return result;
}

// In 16-bit characters, although the format is CF_TEXT.
HRESULT OleClipboardData::renderTypeName(HGLOBAL reused, STGMEDIUM& medium) const {
    const auto object = oleQueryInterface<IOleObject>(source_);
    LPOLESTR text = nullptr;
    if (!object || FAILED(object->GetUserType(USERCLASSTYPE_FULL, &text)) || !text) return E_FAIL;
    const TaskMemory<OLECHAR> name{text};
    const size_t size = (lstrlenW(text) + 1) * sizeof(wchar_t);
    const HGLOBAL block = reused ? GlobalReAlloc(reused, size, GHND) : GlobalAlloc(GHND | GMEM_DDESHARE, size);
    const support::Locked bytes{block};
    if (!bytes) return E_FAIL;
    std::memcpy(bytes.get(), text, size);
    medium = globalMedium(block);
    return S_OK;
}

STDMETHODIMP OleClipboardData::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (!source_) return E_FAIL;
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    switch (renderingOf(*format)) {
    case Rendering::Descriptor: {
        const support::Locked descriptor{descriptor_};
        *medium = globalMedium(descriptor ? globalCopy(descriptor.get(), descriptor.size()) : nullptr);
        return medium->hGlobal ? S_OK : E_FAIL;
    }
    case Rendering::Object: return copyObject(*medium);
    case Rendering::TypeName: return renderTypeName(nullptr, *medium);
    case Rendering::BySource: break;
    }
    const bool picture = format->cfFormat == CF_METAFILEPICT || format->cfFormat == CF_BITMAP;
    return picture ? source_->GetData(format, medium) : E_FAIL;
}

STDMETHODIMP OleClipboardData::GetDataHere(FORMATETC* format, STGMEDIUM* medium) {
    if (!source_) return E_FAIL;
    switch (renderingOf(*format)) {
    case Rendering::Descriptor: {
        const support::Locked from{descriptor_};
        const support::Locked to{medium->hGlobal};
        if (!from || !to) return E_FAIL;
        std::memcpy(to.get(), from.get(), std::min(from.size(), to.size()));
        return S_OK;
    }
    case Rendering::Object: return storage_ ? copyStorage(*storage_, medium->pstg) : E_FAIL;
    case Rendering::TypeName: return medium->hGlobal ? renderTypeName(medium->hGlobal, *medium) : E_FAIL;
    case Rendering::BySource: break;
    }
    return source_->GetDataHere(format, medium);
}

STDMETHODIMP OleClipboardData::QueryGetData(FORMATETC* format) {
    if (!source_) return E_FAIL;
    return renderingOf(*format) == Rendering::BySource ? source_->QueryGetData(format) : S_OK;
}

STDMETHODIMP OleClipboardData::GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) {
    return source_ ? source_->GetCanonicalFormatEtc(format, canonical) : E_FAIL;
}

STDMETHODIMP OleClipboardData::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return source_ ? DV_E_FORMATETC : E_FAIL; }

STDMETHODIMP OleClipboardData::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
    *formats = nullptr;
    if (!source_ || direction != DATADIR_GET) return E_FAIL;
    *formats = oleCreateFormatEnumerator(this, std::span{formats_}.first(linkable_ ? 7 : 5));
    return *formats ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP OleClipboardData::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) {
    return source_ ? source_->DAdvise(format, flags, sink, connection) : E_FAIL;
}

STDMETHODIMP OleClipboardData::DUnadvise(DWORD connection) { return source_ ? source_->DUnadvise(connection) : E_FAIL; }

STDMETHODIMP OleClipboardData::EnumDAdvise(IEnumSTATDATA** advises) {
    return source_ ? source_->EnumDAdvise(advises) : E_FAIL;
}

}  // namespace ole
