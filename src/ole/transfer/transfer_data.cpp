#include "ole/transfer/transfer_data.h"

#include <algorithm>
#include <array>

#include "ole/global_block.h"
#include "ole/transfer/descriptor.h"
#include "ole/transfer/formats.h"
#include "ole/transfer/rendering.h"

namespace ole {
namespace {

constexpr wchar_t sourceOfCopy[] = L"Tandemorplex";

const std::array<FORMATETC, 4>& OleTransferDataFormats() {
    static const std::array formats{
        formatEtc(clipboardFormats().embeddedObject, TYMED_ISTORAGE),
        formatEtc(clipboardFormats().objectDescriptor, TYMED_HGLOBAL),
        formatEtc(CF_METAFILEPICT, TYMED_MFPICT),
        formatEtc(CF_METAFILEPICT, TYMED_MFPICT, DVASPECT_DOCPRINT),
    };
    return formats;
}

// Saves the object, whose own storage is `own`, into the storage of the medium.
HRESULT saveCopy(IOleObject& object, IStorage& own, STGMEDIUM& medium) {
    const auto persist = oleQueryInterface<IPersistStorage>(&object);
    if (!persist || medium.tymed != TYMED_ISTORAGE) return DV_E_FORMATETC;
    if (!carryDormantContent(object, own, *medium.pstg)) return STG_E_WRITEFAULT;
    return oleRenderStorage(*persist, formatEtc(0, TYMED_ISTORAGE), medium);
}

class OleTransferData final : public ComObject<IDataObject> {
public:
    OleTransferData(SIZEL extent, POINTL point) : extent_{extent}, point_{point} {}

    bool takeSnapshot(IOleObject* object, IStorage& own) {
        if (FAILED(StgCreateDocfile(nullptr, temporaryMode, 0, storage_.put()))) return false;
        STGMEDIUM medium = storageMedium(storage_.get());
        return SUCCEEDED(object ? saveCopy(*object, own, medium) : copyStorage(own, storage_.get())) &&
               SUCCEEDED(OleLoad(storage_.get(), IID_IOleObject, nullptr, object_.putVoid()));
    }

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override try {
        *medium = {};
        if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
        if (format->tymed == TYMED_ISTORAGE) return renderNewStorage(*medium);
        medium->hGlobal =
            format->tymed == TYMED_MFPICT
                ? oleRenderMetafile(*object_, format->dwAspect, std::nullopt, format->ptd)
                : oleObjectDescriptorFromObject(*object_, sourceOfCopy, DVASPECT_CONTENT, point_, extent_);
        if (!medium->hGlobal) return E_OUTOFMEMORY;
        medium->tymed = format->tymed;
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    STDMETHODIMP GetDataHere(FORMATETC* format, STGMEDIUM* medium) override {
        if (QueryGetData(format) != S_OK || format->tymed != TYMED_ISTORAGE) return DV_E_FORMATETC;
        return medium->tymed == TYMED_NULL ? renderNewStorage(*medium) : saveCopy(*object_, *storage_, *medium);
    }
    STDMETHODIMP QueryGetData(FORMATETC* format) override {
        const auto matches = [format](const FORMATETC& own) {
            return own.cfFormat == format->cfFormat && own.dwAspect == format->dwAspect && own.tymed == format->tymed;
        };
        return std::ranges::any_of(OleTransferDataFormats(), matches) ? S_OK : DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical) override {
        if (canonical) canonical->ptd = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
        *formats = nullptr;
        if (direction != DATADIR_GET) return E_NOTIMPL;
        *formats = oleCreateFormatEnumerator(nullptr, OleTransferDataFormats());
        return *formats ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    HRESULT renderNewStorage(STGMEDIUM& medium) {
        ComPtr<IStorage> copy;
        if (FAILED(StgCreateDocfile(nullptr, temporaryMode | STGM_TRANSACTED, 0, copy.put()))) return E_OUTOFMEMORY;
        STGMEDIUM filled = storageMedium(copy.get());
        const HRESULT result = saveCopy(*object_, *storage_, filled);
        if (SUCCEEDED(result)) medium = storageMedium(copy.release());
        return result;
    }

    SIZEL extent_;
    POINTL point_;
    ComPtr<IStorage> storage_;
    ComPtr<IOleObject> object_;  // loaded from storage_, and released before it
};

}  // namespace

ComPtr<IDataObject> oleTransferDataCreate(IOleObject* object, IStorage& storage, SIZEL extent, POINTL point) {
    const auto data = retain(new (std::nothrow) OleTransferData{extent, point});
    return retain<IDataObject>(data && data->takeSnapshot(object, storage) ? data.get() : nullptr);
}

}  // namespace ole
