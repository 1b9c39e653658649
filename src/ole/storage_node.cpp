/*
 * Keeps a tree of storage nodes, each with a COM storage, the controls stored in it and its child
 * nodes. Saving and closing walk down this tree. Each listed control and child holds one reference
 * on the node, and the node owns itself through self_ until the count reaches 0. SaveAs first
 * writes a complete copy, then moves the objects and the node over to it.
 */
#include "ole/storage_node.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "ole/codes.h"
#include "ole/control.h"
#include "ole/file_in_memory.h"

using namespace ole;

namespace {

using Access = OleStorageOpenParams::Access;
using Sharing = OleStorageOpenParams::Sharing;

// The value comes from the host and may lie outside the enumeration; then there is no mode and
// Open refuses.
std::optional<DWORD> accessMode(Access access) {
    switch (access) {
    case Access::Default:
    case Access::ReadWrite: return STGM_READWRITE;
    case Access::Read: return STGM_READ;
    case Access::Write: return STGM_WRITE;
    }
    return std::nullopt;
}

std::optional<DWORD> sharingMode(Sharing sharing) {
    switch (sharing) {
    case Sharing::Default:
    case Sharing::Exclusive: return STGM_SHARE_EXCLUSIVE;
    case Sharing::DenyNone: return STGM_SHARE_DENY_NONE;
    case Sharing::DenyRead: return STGM_SHARE_DENY_READ;
    case Sharing::DenyWrite: return STGM_SHARE_DENY_WRITE;
    }
    return std::nullopt;
}

int32_t saveAsError(HRESULT result) {
    switch (result) {
    case STG_E_TOOMANYOPENFILES: return code::SaveAsTooManyFiles;
    case STG_E_ACCESSDENIED: return code::SaveAsAccessDenied;
    case STG_E_INSUFFICIENTMEMORY: return code::SaveAsNoMemory;
    case STG_E_FILEALREADYEXISTS: return code::SaveAsExists;
    case STG_E_INVALIDNAME: return code::SaveAsInvalidName;
    default: return code::StorageCreateFailed;
    }
}

ComPtr<IStorage> memberOf(IStorage& storage, const std::string& name) {
    ComPtr<IStorage> member;
    if (FAILED(storage.OpenStorage(widen(name).c_str(), nullptr, openMode, nullptr, 0, member.put()))) member.reset();
    return member;
}

// Success codes other than S_OK also become Ok, and failures not listed become
// StorageUnknownError.
int32_t memberCode(HRESULT result) {
    switch (result) {
    case STG_E_FILENOTFOUND: return code::MemberNotFound;
    case STG_E_TOOMANYOPENFILES:
    case STG_E_INSUFFICIENTMEMORY: return code::StorageResources;
    case STG_E_ACCESSDENIED: return code::StorageAccessDenied;
    case STG_E_INVALIDPOINTER:
    case STG_E_INVALIDPARAMETER:
    case STG_E_INVALIDNAME: return code::StorageParameter;
    case STG_E_REVERTED: return code::StorageReverted;
    default: return FAILED(result) ? code::StorageUnknownError : code::Ok;
    }
}

struct Member {
    std::wstring name;
    DWORD type;
};

// No value means that the listing could not start, which callers report as an error; an empty
// storage gives an empty vector.
std::optional<std::vector<Member>> membersOf(IStorage& storage) {
    ComPtr<IEnumSTATSTG> elements;
    if (FAILED(storage.EnumElements(0, nullptr, 0, elements.put()))) return std::nullopt;
    std::vector<Member> members;
    for (STATSTG element{}; elements->Next(1, &element, nullptr) == S_OK;) {
        if (element.pwcsName) members.push_back({takeText(element.pwcsName), element.type});
    }
    return members;
}

// The list as it is now, safe to walk while the host changes it.
template <class T>
std::vector<std::shared_ptr<T>> held(const std::list<T*>& items) {
    std::vector<std::shared_ptr<T>> result;
    // The items must already be owned by a shared_ptr, or shared_from_this throws.
    for (T* item : items) result.push_back(item->shared_from_this());
    return result;
}

}  // namespace

int32_t QXROISTORAGE::Create(QXROISTORAGE*& node) try {
    TaskRef task = QXROI_TaskCurrent();
    if (!task) return code::NoTask;
    const auto fresh = std::make_shared<QXROISTORAGE>(std::move(task));
    // The node owns itself, since the host gets only a plain pointer. Release breaks this circle.
    fresh->self_ = fresh;
    node = fresh.get();
    return code::Ok;
} catch (const std::bad_alloc&) {
    return code::NoMemoryForStorage;
}

int32_t QXROISTORAGE::Release() {
    if (--references_ != 0) return references_;
    // Holds the node until Close has returned; it is destroyed on the way out. No control or child
    // is listed any more at this point, as each would still hold a reference.
    const auto last = std::move(self_);
    return Close();
}

int32_t QXROISTORAGE::Open(OleStorageOpenParams& params) {
    // An open node is closed before the parameters are checked, so a refused Open leaves it closed
    // too.
    if (storage_) Close();
    if (params.kind == OleStorageOpenParams::Kind::Temporary) return OpenTemporary();
    if (params.kind != OleStorageOpenParams::Kind::Named) return code::InvalidOpenKind;
    const auto access = accessMode(params.access);
    if (!access) return code::InvalidAccess;
    const auto sharing = sharingMode(params.sharing);
    if (!sharing) return code::InvalidSharing;
    // The parent and name are taken over only after this has succeeded, so a failed open does not
    // tie the node to a parent.
    if (const int32_t result = openNamed(params, *access | *sharing); result < 0) return result;

    setParent(params.parent);
    name_ = params.name;
    // A node opened for reading still passes Save on to its controls and children but does not
    // commit.
    commits_ = params.access != Access::Read;
    // Matched by StorageClosed in Close, which is reported only while a storage is held.
    task_->application().StorageOpened();
    return code::Ok;
}

int32_t QXROISTORAGE::openNamed(OleStorageOpenParams& params, DWORD mode) {
    const std::wstring name = widen(params.name);
    IStorage* const parent = params.parent ? params.parent->GetIStorage() : nullptr;
    if (params.parent && !parent) return code::ParentNotOpen;
    if (!parent) {
        // An existing file must be a compound file, whatever the access. A missing one is refused
        // for reading and otherwise created: with ReadWrite, STG_E_FILENOTFOUND sets create, which
        // the caller sees in its parameters.
        const HRESULT found = StgIsStorageFile(name.c_str());
        if (found != S_OK && (found != STG_E_FILENOTFOUND || params.access == Access::Read)) return code::NotAStorage;
        if (found != S_OK) params.create = true;
    }
    if (params.create) mode |= STGM_CREATE;
    if (params.transacted) mode |= STGM_TRANSACTED;
    if (params.convert) mode |= STGM_CONVERT;

    HRESULT result;
    if (parent) {
        result = parent->OpenStorage(name.c_str(), nullptr, mode, nullptr, 0, storage_.put());
        // A missing member is created even without the create flag, provided the mode holds every
        // bit of openMode.
        if (result == STG_E_FILENOTFOUND && (mode & openMode) == openMode) {
            result = parent->CreateStorage(name.c_str(), mode, 0, 0, storage_.put());
        }
    } else if (params.create) {
        result = StgCreateDocfile(name.c_str(), mode, 0, storage_.put());
    } else {
        result = StgOpenStorage(name.c_str(), nullptr, mode, nullptr, 0, storage_.put());
    }
    return FAILED(result) ? code::StorageOpenFailed : code::Ok;
}

// The name stays empty and commits_ false, so Save does not commit a temporary storage.
int32_t QXROISTORAGE::OpenTemporary() {
    if (storage_) Close();
    if (FAILED(StgCreateDocfile(nullptr, temporaryMode, 0, storage_.put()))) return code::StorageCreateFailed;
    task_->application().StorageOpened();
    return code::Ok;
}

int32_t QXROISTORAGE::Close() {
    // What hangs below goes first, while its storages are still valid.
    for (const auto& control : held(controls_)) {
        // Clearing one control may move or clear another in the copied list, so each is checked
        // for still being here.
        if (control->storageNode() == this) control->Clear();
    }
    for (const auto& child : held(children_)) child->Close();
    if (storage_) task_->application().StorageClosed();
    storage_.reset();
    name_.clear();
    commits_ = false;
    // Comes last because it gives up the reference on the parent, which may end the parent.
    setParent(nullptr);
    return code::Ok;
}

int32_t QXROISTORAGE::Save() {
    // Keeps the storage alive if a control closes the node during the save.
    const ComPtr<IStorage> storage = storage_;
    if (!storage) return code::StorageNotOpen;
    int32_t first = code::Ok;
    // The first failure is kept while the rest is still saved: results 0, -5, -3 answer -5.
    const auto note = [&first](int32_t result) { first = first < 0 ? first : result; };
    for (const auto& control : held(controls_)) note(control->Save(true));
    for (const auto& child : held(children_)) note(child->Save());
    // Follows the controls and children, because the commit of a transacted parent takes in only
    // what they have already committed.
    if (commits_ && FAILED(storage->Commit(STGC_DEFAULT))) note(code::StorageCommitFailed);
    return first;
}

int32_t QXROISTORAGE::SaveAs(QXROISTORAGE* parent, const std::string& name) {
    if (!storage_) return code::StorageNotOpen;
    if (name.empty()) return code::SaveAsInvalidName;
    if (parent && !parent->storage_) return code::SaveAsParentNotOpen;
    // Creating the member or file that the node already is would destroy it before it is copied.
    if (parent == parent_ && (parent ? sameName(name_, name) : sameFile(name_, name))) return Save();

    // Calls to the objects below may make others let go of the parent.
    const auto heldParent = retain(parent);
    // A new file is made in memory and takes the place of the one of that name only once it is whole, so that a save
    // that fails part way leaves the file that was there.
    std::optional<FileInMemory> file;
    // Declared after the file so that, on an early return, the storage is released before the file
    // it lives in.
    ComPtr<IStorage> target;
    HRESULT created;
    if (parent) {
        created = parent->storage_->CreateStorage(widen(name).c_str(), createMode, 0, 0, target.put());
    } else {
        created = file.emplace(name).made();
        target = retain(file->get());
    }
    if (FAILED(created)) return saveAsError(created);
    // Copies everything stored, including members without a loaded control. The live objects then
    // write their present state over their own members.
    if (FAILED(copyStorage(*storage_, target.get()))) return code::SaveAsCopyFailed;

    std::vector<std::pair<SiteRef, std::string>> members;
    for (const auto& control : held(controls_)) {
        const SiteRef site = control->site();
        if (!site) continue;
        const ComPtr<IStorage> member = memberOf(*target, control->memberName());
        if (!member) return code::ReopenFailed;
        // Saved as a copy, since the object still lives in its old storage. A failure up to the
        // moves leaves the node and its objects where they were.
        if (const int32_t result = site->Save(false, member.get()); result < 0) return result;
        members.emplace_back(site, control->memberName());
    }
    if (file) {
        // The storage in memory is let go before it is written out; save answers the one to go on
        // with.
        target.reset();
        target = file->save();
        if (!target) return code::SaveAsCommitFailed;
    } else if (FAILED(target->Commit(STGC_DEFAULT))) {
        return code::SaveAsCommitFailed;
    }

    // The objects move into their members of the new storage; in a file only now in place, they are opened again.
    std::vector<std::pair<SiteRef, ComPtr<IStorage>>> moves;
    // All members are opened before any object moves, so a failure here cannot leave the objects
    // split between two storages.
    for (const auto& [site, memberName] : members) {
        ComPtr<IStorage> member = memberOf(*target, memberName);
        if (!member) return code::ReopenFailed;
        moves.emplace_back(site, std::move(member));
    }
    for (const auto& [site, member] : moves) site->AdoptStorage(member.get());
    name_ = name;
    // The old storage is dropped only now that the objects have adopted their new ones.
    storage_ = target;
    setParent(parent);
    return code::Ok;
}

int32_t QXROISTORAGE::MemberExists(const char* name, uint32_t* found) {
    if (!storage_) return code::StorageNotOpen;
    if (!name) return code::NullMemberName;
    if (!found) return code::NullMemberAnswer;
    const auto members = membersOf(*storage_);
    if (!members) return code::MembersNotSearched;
    // Names are compared without regard to case, as compound files do: Sheet1 is found when SHEET1
    // is asked for.
    const std::wstring wanted = widen(name);
    *found = std::ranges::any_of(*members, [&](auto& m) { return lstrcmpiW(m.name.c_str(), wanted.c_str()) == 0; });
    return code::Ok;
}

int32_t QXROISTORAGE::MemberDelete(const char* name) {
    if (!storage_) return code::StorageNotOpen;
    if (!name) return code::StorageParameter;
    return memberCode(storage_->DestroyElement(widen(name).c_str()));
}

int32_t QXROISTORAGE::MemberRename(const char* oldName, const char* newName) {
    if (!storage_) return code::StorageNotOpen;
    if (!oldName || !newName) return code::StorageParameter;
    const HRESULT result = storage_->RenameElement(widen(oldName).c_str(), widen(newName).c_str());
    // Picked out first because memberCode would report it as StorageUnknownError.
    return result == STG_E_FILEALREADYEXISTS ? code::DuplicateMember : memberCode(result);
}

int32_t QXROISTORAGE::MemberList(OleMemberListRequest request) {
    if (!storage_) return code::StorageNotOpen;
    const auto members = membersOf(*storage_);
    if (!members) return code::MembersNotListed;
    // Used only when the filter is not OLE_MEMBERS_ALL; anything but OLE_MEMBERS_STORAGES then
    // means streams.
    const DWORD wanted = request.filter == OLE_MEMBERS_STORAGES ? STGTY_STORAGE : STGTY_STREAM;
    // The list is emptied only once the members are known, so a failed listing leaves the old
    // entries showing.
    SendMessageA(request.list, request.isComboBox ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
    for (const Member& member : *members) {
        if (request.filter != OLE_MEMBERS_ALL && member.type != wanted) continue;
        SendMessageA(request.list, request.isComboBox ? CB_ADDSTRING : LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(narrow(member.name).c_str()));
    }
    return code::Ok;
}

void QXROISTORAGE::AddControl(OLECONTROL& control) {
    // Newest first, which RemoveControl relies on to find the older of two entries.
    controls_.push_front(&control);
    AddRef();
}

void QXROISTORAGE::RemoveControl(OLECONTROL& control) {
    // A control that moves within one node is listed twice for a moment; the older entry goes.
    const auto last = std::find(controls_.rbegin(), controls_.rend(), &control);
    // An unlisted control holds no reference, so there is none to give back.
    if (last == controls_.rend()) return;
    // base() lies one past the entry found. In the list A, B, A it is the end, so the last A goes
    // and A, B remains.
    controls_.erase(std::prev(last.base()));
    // Must be the last step, because the node may be gone afterwards.
    Release();
}

void QXROISTORAGE::RemoveChild(QXROISTORAGE& child) {
    // One release is enough, as setParent lists a child only once under the same parent.
    if (children_.remove(&child) > 0) Release();
}

void QXROISTORAGE::setParent(QXROISTORAGE* parent) {
    if (parent == parent_) return;
    if (parent) {
        // The new parent takes the node in before the old one lets go.
        parent->children_.push_front(this);
        parent->AddRef();
    }
    // parent_ is changed before the old parent is told, as losing this reference may close it.
    if (QXROISTORAGE* old = std::exchange(parent_, parent)) old->RemoveChild(*this);
}
