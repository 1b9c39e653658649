// Saving a site's object.
#include "ole/codes.h"
#include "ole/global_block.h"
#include "ole/site/control_state.h"
#include "ole/site/site.h"
#include "ole/transfer/rendering.h"
#include "support/os/scope.h"

namespace ole {
namespace {

int32_t commit(IStorage& storage) { return FAILED(storage.Commit(STGC_DEFAULT)) ? code::SaveFailed : code::Ok; }

int32_t saveObject(IOleObject& object, IStorage& target, bool sameAsLoad) {
    const auto persist = oleQueryInterface<IPersistStorage>(&object);
    if (!persist) return code::SaveNotSupported;
    const HRESULT saved = OleSave(persist.get(), &target, sameAsLoad);
    persist->SaveCompleted(nullptr);  // also after a failure, or the object may never write again
    // E_NOTIMPL from the object does not count as a failure; the target is committed all the same.
    return FAILED(saved) && saved != E_NOTIMPL ? code::SaveFailed : commit(target);
}

// A storage gets the control's image only once; from then on the state stream carries the changes.
ComPtr<IStorage> controlStorageIn(IStorage& storage, IOleObject& control) {
    if (auto existing = OpenControlStorage(storage)) return existing;
    auto created = CreateControlStorage(storage);
    if (!created) return created;
    if (const auto persist = oleQueryInterface<IPersistStorage>(&control)) {
        persist->Save(created.get(), FALSE);
        persist->SaveCompleted(nullptr);
    }
    // Stays null when the control does not tell its class.
    CLSID classId = CLSID_NULL;
    control.GetUserClassID(&classId);
    WriteClassStg(created.get(), classId);
    return created;
}

}  // namespace

// Without a target the site must have a storage of its own. The references are copied first
// because the object may close the site during the save.
int32_t QXOLEDATAOBJECT::Save(bool sameAsLoad, IStorage* target) {
    const auto object = object_;
    const auto own = storage_;
    if (!object) return code::SaveNotSupported;
    IStorage& storage = target ? *target : *own;
    const support::Restore saving{busy_, true};

    if (controlMissing_) return &storage == own.get() || CopyStorageTo(target) ? commit(storage) : code::SaveFailed;
    if (isControl_) return saveControl(*object, storage, sameAsLoad);
    if (&storage != own.get() && !carryDormantContent(*object, *own, storage)) return code::SaveFailed;
    return saveObject(*object, storage, sameAsLoad);
}

int32_t QXOLEDATAOBJECT::saveControl(IOleObject& object, IStorage& storage, bool sameAsLoad) {
    // The control's storage that is already open is used again, as a child storage cannot be
    // opened twice through the same parent.
    const auto own = &storage == storage_.get() ? controlStorage_ : ComPtr<IStorage>{};
    const int32_t state = SaveControlState(object, storage);
    const auto image = own ? own : controlStorageIn(storage, object);
    if (!image) return code::ControlStorageFailed;
    if (state == code::Ok) return commit(*image);

    // The image is brought up to date instead. Loading does not read it, so this is still a failure.
    const int32_t result = saveObject(object, *image, sameAsLoad);
    // A failed image hides the error of the state; a saved image still leaves the state's code as
    // the answer.
    return result < 0 ? result : state;
}

int32_t QXOLEDATAOBJECT::SaveToGlobal(HGLOBAL& handle) {
    ComPtr<ILockBytes> bytes;
    // FALSE keeps the memory block alive when the ILockBytes goes. With a null handle a new block
    // is allocated.
    if (FAILED(CreateILockBytesOnHGlobal(handle, FALSE, bytes.put()))) return code::SaveBytesFailed;
    ComPtr<IStorage> storage;
    const bool created = SUCCEEDED(StgCreateDocfileOnILockBytes(bytes.get(), createMode, 0, storage.put()));
    const int32_t result = created ? Save(false, storage.get()) : code::SaveStorageFailed;
    // The storage must let go of the bytes before the handle is fetched and perhaps freed.
    storage.reset();

    // Has to be read before the next call fills in the handle.
    const bool madeHere = !handle;
    GetHGlobalFromILockBytes(bytes.get(), &handle);
    bytes.reset();
    // GlobalFree answers null on success, so the caller gets a null handle back. A handle that the
    // caller brought is left to the caller.
    if (result < 0 && madeHere) handle = GlobalFree(handle);
    return result;
}

int32_t QXOLEDATAOBJECT::SaveToBlock(const BlockOwner& owner, OleDataBlock*& block) {
    HGLOBAL handle = nullptr;
    if (const int32_t result = SaveToGlobal(handle); result < 0) return result;
    const support::OnExit discard{[&] { GlobalFree(handle); }};
    // Declared after the guard and so destroyed before it: the block is unlocked, then freed.
    const support::Locked bytes{handle};
    return bytes ? owner.makeBlock(bytes.get(), static_cast<uint32_t>(bytes.size()), block) : code::SaveLockFailed;
}

bool QXOLEDATAOBJECT::CopyStorageTo(IStorage* target) const {
    return storage_ && SUCCEEDED(copyStorage(*storage_, target));
}

void QXOLEDATAOBJECT::AdoptStorage(IStorage* storage) {
    if (!object_) return;
    // Keeps the former storage open until the object, or the control's child storage, has let go
    // of it.
    const auto old = std::exchange(storage_, retain(storage));
    if (isControl_) {
        controlStorage_ = OpenControlStorage(*storage);
    } else if (const auto persist = oleQueryInterface<IPersistStorage>(object_.get())) {
        // After HandsOffStorage the object has no storage until SaveCompleted names one. Nothing
        // is written here, so the new storage must already hold the object's data.
        persist->HandsOffStorage();
        persist->SaveCompleted(storage);
    }
}

}  // namespace ole
