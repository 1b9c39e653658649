#include "ole/site/control_state.h"

#include "ole/codes.h"
#include "resources/ole_ids.h"
#include "support/os/module.h"

namespace ole {
namespace {

// The leading 3 marks an element that belongs to the container.
std::wstring streamName() { return L'\3' + widen(support::loadString(IDS_OLE_CONTROL_STREAM)); }

std::wstring storageName() { return widen(support::loadString(IDS_OLE_CONTROL_STORAGE)); }

ComPtr<IStream> openStream(IStorage& storage) {
    ComPtr<IStream> stream;
    storage.OpenStream(streamName().c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put());
    return stream;
}

FORMATETC propertySetFormat() {
    // Named after CLSID_PersistPropset.
    const UINT format = RegisterClipboardFormatA("{FB8F0821-0164-101B-84ED-08002B2EC713}");
    return formatEtc(static_cast<CLIPFORMAT>(format), TYMED_ISTREAM);
}

// Tries the property set, then the first format that the control can pass in a stream.
template <class Attempt>
bool exchangeState(IDataObject& data, DWORD direction, Attempt attempt) {
    FORMATETC format = propertySetFormat();
    if (attempt(format)) return true;
    ComPtr<IEnumFORMATETC> formats;
    if (FAILED(data.EnumFormatEtc(direction, formats.put())) || !formats) return false;
    while (formats->Next(1, &format, nullptr) == S_OK) {
        const TaskMemory<DVTARGETDEVICE> device{format.ptd};
        if (!(format.tymed & TYMED_ISTREAM)) continue;
        format.tymed = TYMED_ISTREAM;
        return attempt(format);
    }
    return false;
}

STGMEDIUM fromTheStart(IStream* stream) {
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    STGMEDIUM medium{};
    medium.tymed = TYMED_ISTREAM;
    medium.pstm = stream;
    return medium;
}

}  // namespace

bool holdsControlState(IStorage& storage) { return static_cast<bool>(openStream(storage)); }

int32_t SaveControlState(IUnknown& control, IStorage& storage) {
    const auto data = oleQueryInterface<IDataObject>(&control);
    if (!data) return code::NoDataObject;
    ComPtr<IStream> state;
    const bool written = exchangeState(*data, DATADIR_GET, [&](FORMATETC& format) {
        state.reset();
        if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, state.put()))) return false;
        STGMEDIUM medium = fromTheStart(state.get());
        return SUCCEEDED(data->GetDataHere(&format, &medium));
    });

    ComPtr<IStream> stream;
    STATSTG status;
    if (!written || FAILED(state->Stat(&status, STATFLAG_NONAME)) ||
        FAILED(storage.CreateStream(streamName().c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                    stream.put()))) {
        return code::StateNotSaved;
    }
    state->Seek({}, STREAM_SEEK_SET, nullptr);
    return FAILED(state->CopyTo(stream.get(), status.cbSize, nullptr, nullptr)) ? code::StateNotSaved : code::Ok;
}

int32_t LoadControlState(IUnknown& control, IStorage& storage) {
    const auto stream = openStream(storage);
    if (!stream) return code::StateNotLoaded;
    const auto data = oleQueryInterface<IDataObject>(&control);
    if (!data) return code::Ok;
    const bool taken = exchangeState(*data, DATADIR_SET, [&](FORMATETC& format) {
        STGMEDIUM medium = fromTheStart(stream.get());
        return SUCCEEDED(data->SetData(&format, &medium, FALSE));
    });
    return taken ? code::Ok : code::StateNotLoaded;
}

ComPtr<IStorage> OpenControlStorage(IStorage& storage) {
    ComPtr<IStorage> opened;
    storage.OpenStorage(storageName().c_str(), nullptr, openMode, nullptr, 0, opened.put());
    return opened;
}

ComPtr<IStorage> CreateControlStorage(IStorage& storage) {
    ComPtr<IStorage> created;
    storage.CreateStorage(storageName().c_str(), createMode, 0, 0, created.put());
    return created;
}

}  // namespace ole
