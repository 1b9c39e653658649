// Pictures and data that pass between a site's object and the outside.
#include "ole/codes.h"
#include "ole/global_block.h"
#include "ole/site/site.h"
#include "ole/transfer/transfer_data.h"
#include "support/os/scope.h"

namespace ole {
namespace {

// Has the object running for a while, and leaves it as it found it.
class Running {
public:
    explicit Running(ComPtr<IOleObject> object) : object_{object}, started_{object && oleRunIfNeeded(*object)} {}
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running() {
        if (started_) object_->Close(OLECLOSE_SAVEIFDIRTY);
    }

private:
    ComPtr<IOleObject> object_;
    bool started_;
};

}  // namespace

int32_t QXOLEDATAOBJECT::Draw(const OleDrawRequest& request) const {
    const auto view = oleQueryInterface<IViewObject>(object_.get());
    if (!view) return code::NoView;
    const RECTL bounds{request.rect.left, request.rect.top, request.rect.right, request.rect.bottom};
    const bool metafile = GetDeviceCaps(request.dc, TECHNOLOGY) == DT_METAFILE;
    const HRESULT drawn = view->Draw(format_.dwAspect, -1, nullptr, nullptr, nullptr, request.dc, &bounds,
                                     metafile ? &bounds : nullptr, nullptr, 0);
    return SUCCEEDED(drawn) || drawn == OLE_E_BLANK ? code::Ok : code::NoView;
}

void QXOLEDATAOBJECT::OnViewChange() {
    if (busy_) return;
    const support::Restore passing{busy_, true};
    if (host()->AppNotify(OLE_NOTIFY_VIEW_CHANGE) >= 0) RequestRepaint();
}

void QXOLEDATAOBJECT::RequestRepaint() const {
    if (!uiActive_) host()->NotifyRepaint();
}

int32_t QXOLEDATAOBJECT::GetDataObject(IDataObject*& data) const {
    data = oleQueryInterface<IDataObject>(object_.get()).release();
    return data ? code::Ok : code::DataObjectRefused;
}

int32_t QXOLEDATAOBJECT::GetGlobalData(CLIPFORMAT format, STGMEDIUM& medium, uint32_t& size) const {
    const auto data = oleQueryInterface<IDataObject>(object_.get());
    if (!data) return code::NoDataObject;
    const Running running{object_};
    FORMATETC request = formatEtc(format, TYMED_HGLOBAL);
    medium = globalMedium(nullptr);
    if (FAILED(data->GetData(&request, &medium))) return code::GetDataFailed;
    size = static_cast<uint32_t>(GlobalSize(medium.hGlobal));
    return code::Ok;
}

int32_t QXOLEDATAOBJECT::GetDataBlock(const BlockOwner& owner, CLIPFORMAT format, OleDataBlock*& block) const {
    STGMEDIUM medium{};
    uint32_t size = 0;
    if (const int32_t result = GetGlobalData(format, medium, size); result < 0) return result;
    const support::OnExit release{[&] { ReleaseStgMedium(&medium); }};
    const support::Locked bytes{medium.hGlobal};
    return bytes ? owner.makeBlock(bytes.get(), size, block) : code::BlockLockFailed;
}

int32_t QXOLEDATAOBJECT::SetData(CLIPFORMAT format, const void* bytes, uint32_t size) const {
    const auto object = object_;
    const Running running{object};
    const auto data = oleQueryInterface<IDataObject>(object.get());
    if (!data) return code::SetDataUnsupported;
    STGMEDIUM medium = globalMedium(globalCopy(bytes, size));
    if (!medium.hGlobal) return code::SetDataAllocFailed;
    const support::OnExit release{[&] { ReleaseStgMedium(&medium); }};
    if (size == 0) return code::SetDataLockFailed;  // an empty block cannot be locked

    FORMATETC request = formatEtc(format, TYMED_HGLOBAL);
    if (FAILED(data->SetData(&request, &medium, FALSE))) return code::SetDataFailed;
    object->Update();
    return code::Ok;
}

int32_t QXOLEDATAOBJECT::SetDataFromBlock(CLIPFORMAT format, const OleDataBlock& block) const {
    return SetData(format, block.bytes, block.size);
}

int32_t QXOLEDATAOBJECT::SetDataFromText(CLIPFORMAT format, const char* text) const {
    return SetData(format, text, static_cast<uint32_t>(std::strlen(text) + 1));
}

ComPtr<IDataObject> QXOLEDATAOBJECT::Snapshot() const {
    const auto storage = storage_;
    return storage ? oleTransferDataCreate(object().get(), *storage, {}, {}) : ComPtr<IDataObject>{};
}

int32_t QXOLEDATAOBJECT::DoDragDrop() {
    const auto data = Snapshot();
    if (!data) return code::TransferFailed;
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result =
        ::DoDragDrop(data.get(), interfaces_->dropSource, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    if (FAILED(result)) return code::TransferFailed;
    if (result == DRAGDROP_S_CANCEL) return code::DragCancelled;
    return result == DRAGDROP_S_DROP && effect == DROPEFFECT_MOVE ? code::DragMoved : code::Ok;
}

}  // namespace ole
