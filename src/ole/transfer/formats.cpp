#include "ole/transfer/formats.h"

#include <algorithm>
#include <cstring>

namespace ole {
namespace {

class OleEnumFormatEtc final : public ComObject<IEnumFORMATETC> {
public:
    static IEnumFORMATETC* make(IUnknown* outer, std::span<const FORMATETC> formats, size_t index) {
        return retain(new (std::nothrow) OleEnumFormatEtc{outer, formats, index}).release();
    }

    STDMETHODIMP Next(ULONG wanted, FORMATETC* out, ULONG* fetched) override {
        if (fetched) *fetched = 0;
        if (!out || left() == 0) return S_FALSE;
        const ULONG count = std::min(wanted, left());
        std::ranges::copy(formats_.subspan(index_, count), out);
        index_ += count;
        if (fetched) *fetched = count;
        return count == wanted ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG count) override {
        if (count > left()) return S_FALSE;
        index_ += count;
        return S_OK;
    }
    STDMETHODIMP Reset() override {
        index_ = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnumFORMATETC** copy) override {
        if (!copy) return E_POINTER;
        *copy = make(outer_.get(), formats_, index_);
        return *copy ? S_OK : E_OUTOFMEMORY;
    }

private:
    OleEnumFormatEtc(IUnknown* outer, std::span<const FORMATETC> formats, size_t index)
        : outer_{retain(outer)}, formats_{formats}, index_{index} {}

    ULONG left() const { return static_cast<ULONG>(formats_.size() - index_); }

    ComPtr<IUnknown> outer_;
    std::span<const FORMATETC> formats_;
    size_t index_;
};

CLIPFORMAT registered(const char* name) { return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(name)); }

}  // namespace

const ClipboardFormats& clipboardFormats() {
    static const ClipboardFormats formats{registered("Embedded Object"), registered("Embed Source"),
                                          registered("Object Descriptor"), registered("Link Source"),
                                          registered("Link Source Descriptor")};
    return formats;
}

IEnumFORMATETC* oleCreateFormatEnumerator(IUnknown* outer, std::span<const FORMATETC> formats) {
    return OleEnumFormatEtc::make(outer, formats, 0);
}

DVTARGETDEVICE* oleCopyTargetDevice(const DVTARGETDEVICE* device) {
    void* const copy = device ? CoTaskMemAlloc(device->tdSize) : nullptr;
    return static_cast<DVTARGETDEVICE*>(copy ? std::memcpy(copy, device, device->tdSize) : nullptr);
}

bool oleCopyFormatEtc(FORMATETC* destination, const FORMATETC* source) {
    if (!destination || !source) return false;
    *destination = *source;
    destination->ptd = oleCopyTargetDevice(source->ptd);
    return true;
}

HGLOBAL oleDuplicateGlobalData(IDataObject& data, CLIPFORMAT format, DVTARGETDEVICE* device, DWORD aspect,
                               STGMEDIUM& medium) {
    const DWORD kind = format == CF_BITMAP ? TYMED_GDI : format == CF_METAFILEPICT ? TYMED_MFPICT : TYMED_HGLOBAL;
    FORMATETC request{format, device, aspect, -1, kind};
    STGMEDIUM given{};
    medium = {};
    if (FAILED(data.GetData(&request, &given))) return nullptr;

    const bool readable = given.tymed == kind && given.hGlobal && (kind == TYMED_GDI || GlobalSize(given.hGlobal) > 0);
    if (readable && !given.pUnkForRelease) {
        medium = given;
        return medium.hGlobal;
    }
    if (readable) medium.hGlobal = OleDuplicateData(given.hGlobal, format, GHND | GMEM_DDESHARE);
    if (medium.hGlobal) medium.tymed = kind;
    ReleaseStgMedium(&given);
    return medium.hGlobal;
}

}  // namespace ole
