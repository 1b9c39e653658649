/*
 * Carries out a control's operations by making or saving through the object's site and then
 * updating what the control remembers: site, storage node, member name and file name. Operations
 * that bring an object make a new site first and pass it to takeObject, which installs it through
 * replaceObject and tells the host. Calls into the host or the object can come back and release
 * the control or change its object, so state is switched before such calls and compared again
 * after them. The control owns itself through self_ from Create until Release, and an empty self_
 * marks it as released.
 */
#include "ole/control.h"

#include <cstring>
#include <utility>

#include "ole/codes.h"
#include "ole/file_in_memory.h"
#include "ole/storage_node.h"
#include "ole/transfer/transfer_data.h"
#include "support/os/scope.h"

using namespace ole;

namespace {

// At most 127 characters are read, so a field that is filled without a terminating null does not
// run over.
std::string nameIn(const char (&field)[128]) { return {field, strnlen(field, sizeof field - 1)}; }

bool clipboardOffers(bool link) {
    ComPtr<IDataObject> data;
    return SUCCEEDED(OleGetClipboard(data.put())) && canCreateFrom(data.get(), link);
}

}  // namespace

OLECONTROL::OLECONTROL(TaskRef task, const OleCreateParams& params)
    : task_{std::move(task)}, host_{std::make_shared<QXROICONTROL>()} {
    host_->SetNotify(params.notify, params.context);
    host_->settings.objectName = nameIn(params.objectName);
    host_->settings.applicationName = nameIn(params.applicationName);
    option_ = params.option;
    initialValue_ = params.initialValue ? *params.initialValue : 0;
}

OLECONTROL::~OLECONTROL() {
    // Null when creation failed before the window was found; then there is no registration to
    // undo.
    if (!docWindow_) return;
    docWindow_->RemoveControl(this);
    // The control has to be taken off first, or the count could not reach zero. The last control
    // to leave takes the window's entry in the task with it.
    if (docWindow_->ControlCount() == 0) task_->RemoveDocWindow(docWindow_->window());
}

int32_t OLECONTROL::Create(const OleCreateParams& params, OLECONTROL*& control) try {
    const TaskRef task = QXROI_TaskCurrent();
    if (!task) return code::NoTask;
    // Until self_ is set at the end, this local pointer is the sole owner, so an exception on the
    // way destroys the half-made control.
    const auto fresh = std::make_shared<OLECONTROL>(task, params);
    bool design = false;
    HWND window = nullptr;
    fresh->host_->IsDesignMode(design);
    // The hook runs only outside design mode and for a nonzero creation value. Otherwise both
    // fields keep 65535.
    if (!design && fresh->initialValue_ != 0) {
        QXROI_HookInitialValue(*fresh, fresh->option_, fresh->initialValue_, fresh->secondValueField_,
                               fresh->firstValueField_);
    }
    fresh->host_->GetDoc(window);
    fresh->docWindow_ = task->GetDocWindow(task->AddDocWindow(window));
    fresh->docWindow_->AddControl(fresh.get());
    // From here the control keeps itself alive, and the raw pointer handed out stays valid until
    // Release breaks the cycle.
    fresh->self_ = fresh;
    control = fresh.get();
    return code::Ok;
} catch (const std::bad_alloc&) {
    return code::NoMemoryForControl;
}

int32_t OLECONTROL::QueryValue(intptr_t first, intptr_t second, intptr_t third) const {
    QXROI_HookQueryValue(option_, initialValue_, secondValueField_, first, second, third);
    return 1;
}

int32_t QXROI_HookInitialValue(OLECONTROL&, uintptr_t, uint32_t, uint16_t&, uint16_t&) { return 0; }

int32_t QXROI_HookQueryValue(uintptr_t, uint32_t, uint16_t, intptr_t, intptr_t, intptr_t) { return 1; }

void OLECONTROL::Release() {
    // Empties self_ at once, so that calls coming back in see a released control, while the local
    // reference keeps the control alive to the end of this function.
    const auto last = std::move(self_);
    replaceObject({}, nullptr);
    if (const auto target = std::exchange(dropTarget_, {})) target->Revoke();
    // Last, because closing the object and revoking the drop target may still need the host.
    host_->SetNotify(nullptr, nullptr);
}

int32_t OLECONTROL::GetStorage(IStorage*& storage) const {
    if (!node_) return code::NotAttached;
    storage = node_->GetIStorage();
    return code::Ok;
}

int32_t OLECONTROL::SetHostNames() {
    if (!site_) return code::NoObject;
    const auto object = site_->object();
    if (!object) return code::NoObjectToName;
    object->SetHostNames(widen(host_->settings.applicationName).c_str(), widen(host_->settings.objectName).c_str());
    return code::Ok;
}

void OLECONTROL::SetDisplayType(uint32_t type) {
    // An object that is a custom control keeps the display type it has.
    if (site_ && site_->IsControl()) return;
    // The new type is stored even when the control is empty; the repaint needs both a real change
    // and an object to show.
    if (std::exchange(host_->settings.displayType, type) != type && site_) host_->NotifyRepaint();
}

int32_t OLECONTROL::SetDropTarget(bool wanted) {
    // Asking for the state that already holds succeeds without registering or revoking twice.
    if (wanted == static_cast<bool>(dropTarget_)) return code::Ok;
    if (!wanted) {
        std::exchange(dropTarget_, {})->Revoke();
        return code::Ok;
    }
    HWND window = nullptr;
    // A released control is refused too: it could no longer take a drop, and Release has already
    // revoked its target.
    if (host_->Window(window) < 0 || !self_) return code::DropTargetFailed;
    dropTarget_ = OleDropTarget::Register(weak_from_this(), window);
    return dropTarget_ ? code::Ok : code::DropTargetFailed;
}

// ---- The object's coming and going ----

void OLECONTROL::replaceObject(const SiteRef& site, QXROISTORAGE* node) {
    // The control is in its new state before closing the old object lets the host in; the old node, which may end
    // when it is left, outlasts the old object.
    if (node) node->AddControl(*this);
    QXROISTORAGE* const oldNode = std::exchange(node_, node);
    // The new object does not live in the old file. Open sets the name again once its object is in
    // place.
    fileName_.clear();
    // The new site is in place before Close runs, so a call coming back in finds the new object
    // and cannot close the old one a second time through the control.
    if (const SiteRef old = std::exchange(site_, site)) old->Close();
    // When old and new node are the same, the control was added before it is removed here, so the
    // node never loses its last user in between.
    if (oldNode) oldNode->RemoveControl(*this);
}

int32_t OLECONTROL::takeObject(int32_t made, const SiteRef& site, const Arrival& arrival) {
    // The old object and all remembered names stay untouched when making the new one failed.
    if (made < 0) return made;
    if (!self_) {  // released while the object was being made
        // The fresh site has no owner left to close it later. The release was the host's own wish,
        // so this counts as success.
        site->Close();
        return code::Ok;
    }
    memberName_ = arrival.member;
    replaceObject(site, arrival.node);
    if (arrival.named) SetHostNames();
    host_->NotifyRepaint();
    host_->NotifyNewObject();
    return code::Ok;
}

// With a node both the node and the member name have to match, since different nodes may hold
// members of the same name.
bool OLECONTROL::livesIn(const QXROISTORAGE* node, const std::string& name) const {
    return node ? node == node_ && sameName(name, memberName_) : sameFile(fileName_, name);
}

bool OLECONTROL::Clear() {
    const bool wasEmpty = !site_;
    replaceObject({}, nullptr);
    if (!wasEmpty) host_->NotifyRepaint();
    return wasEmpty;
}

int32_t OLECONTROL::InsertClassName(const std::string& className, QXROISTORAGE* node, const std::string& member) {
    CLSID classId;
    if (FAILED(CLSIDFromProgID(widen(className).c_str(), &classId))) return code::InvalidClassName;
    // Clear can make the node lose this control, perhaps its last user; the extra reference keeps
    // it usable for the creation below.
    const auto reference = retain(node);
    // The old object must let go of a member that is about to be made anew. In this one case a
    // failure afterwards leaves the control empty.
    if (node && livesIn(node, member)) Clear();
    SiteRef site;
    const StorageHome home{node ? node->GetIStorage() : nullptr, member};
    // The site goes to takeObject by reference, so what counts is its value after the creation
    // call has filled it.
    return takeObject(QXOLEDATAOBJECT::CreateFromClass(host_, classId, home, site), site, {node, member});
}

int32_t OLECONTROL::InsertFile(const std::string& fileName) {
    SiteRef site;
    return takeObject(QXOLEDATAOBJECT::CreateFromFile(host_, fileName, {}, false, site), site, {});
}

int32_t OLECONTROL::Open(const OleControlOpenParams& params) {
    SiteRef site;
    if (QXROISTORAGE* const node = params.storage) {
        const auto reference = retain(node);
        // Storages are opened for exclusive use, so an object still open in the same member would
        // block its own reopening.
        if (livesIn(node, params.name)) Clear();
        const StorageHome home{node->GetIStorage(), params.name};
        return takeObject(QXOLEDATAOBJECT::OpenMember(host_, home, site), site, {node, params.name});
    }
    if (livesIn(nullptr, params.name)) Clear();
    const int32_t result = takeObject(QXOLEDATAOBJECT::OpenFile(host_, params.name, params.convert, site), site, {});
    // During takeObject the host may have released the control or put in another object. Then the
    // file is not recorded, as it would belong to the wrong object.
    if (result == code::Ok && site_.get() == site.get()) fileName_ = params.name;
    return result;
}

int32_t OLECONTROL::LoadFromMemory(const OleDataBlock* block) {
    // No data means an empty control, so a null or empty block takes the path of a null handle,
    // which clears.
    if (!block || block->size == 0) return LoadFromGlobal(nullptr);
    SiteRef site;
    return takeObject(QXOLEDATAOBJECT::LoadFromMemory(host_, *block, site), site, {});
}

int32_t OLECONTROL::LoadFromGlobal(HGLOBAL handle) {
    if (!handle) {
        Clear();
        return code::Ok;
    }
    SiteRef site;
    return takeObject(QXOLEDATAOBJECT::LoadFromGlobal(host_, handle, site), site, {.named = false});
}

// ---- Saving ----

int32_t OLECONTROL::Save(bool sameAsLoad) { return site_ ? site()->Save(sameAsLoad) : code::NoObject; }

int32_t OLECONTROL::SaveAs(QXROISTORAGE* node, const std::string& name) {
    // Keeps the site alive through the save, even if the host replaces the object meanwhile.
    const SiteRef site = site_;
    if (!site) return code::NothingToSaveAs;
    // Creating the member or file that the object lives in would destroy it before it is copied.
    if (livesIn(node, name)) return site->Save(true);
    const auto reference = retain(node);
    const int32_t result = node ? SaveToStorage(*site, *node, name) : SaveToFile(*site, name);
    // If the object was replaced during the save, the names and node now describe the new one and
    // must not be overwritten.
    if (result < 0 || site_.get() != site.get()) return result;
    memberName_ = name;
    fileName_ = node ? "" : name;
    moveToNode(node);
    return code::Ok;
}

int32_t OLECONTROL::SaveToStorage(QXOLEDATAOBJECT& site, QXROISTORAGE& node, const std::string& member) {
    IStorage* const parent = node.GetIStorage();
    if (!parent) return code::TargetNotOpen;
    ComPtr<IStorage> target;
    // createMode contains STGM_CREATE, so an existing member of that name is replaced.
    if (FAILED(parent->CreateStorage(widen(member).c_str(), createMode, 0, 0, target.put()))) {
        return code::MemberCreateFailed;
    }
    if (!site.CopyStorageTo(target.get())) return code::MemberCopyFailed;
    if (const int32_t result = site.Save(false, target.get()); result < 0) return result;
    // Reached only after copy and save have both succeeded; before that the site goes on using its
    // old storage.
    site.AdoptStorage(target.get());
    return code::Ok;
}

// A save that fails part way leaves the file that was there. The object then lives in the file.
int32_t OLECONTROL::SaveToFile(QXOLEDATAOBJECT& site, const std::string& fileName) {
    FileInMemory target{fileName};
    if (FAILED(target.made())) return code::FileCreateFailed;
    if (!site.CopyStorageTo(target.get())) return code::FileCopyFailed;
    if (const int32_t result = site.Save(false, target.get()); result < 0) return result;
    // The file is written only here, after everything has gone well in memory. The storage that
    // comes back is the one the site then works on.
    const ComPtr<IStorage> saved = target.save();
    if (!saved) return code::FileCommitFailed;
    site.AdoptStorage(saved.get());
    return code::Ok;
}

void OLECONTROL::moveToNode(QXROISTORAGE* node) {
    // Added before leaving the old node, as in replaceObject, so that staying in the same node is
    // harmless.
    if (node) node->AddControl(*this);
    if (QXROISTORAGE* const old = std::exchange(node_, node)) old->RemoveControl(*this);
}

int32_t OLECONTROL::SaveToGlobal(HGLOBAL& handle) {
    if (site_) return site()->SaveToGlobal(handle);
    // An empty control saves as a null handle with success, and LoadFromGlobal turns that back
    // into an empty control.
    handle = nullptr;
    return code::Ok;
}

int32_t OLECONTROL::SaveToBlock(const BlockOwner& owner, OleDataBlock*& block) {
    return site_ ? site()->SaveToBlock(owner, block) : owner.makeBlock(nullptr, 0, block);
}

// ---- Clipboard and dragging ----

bool OLECONTROL::CanPaste() const {
    // A control that may hold only links refuses before the clipboard is opened. CanPasteLink does
    // the reverse for embedded contents.
    return host_->settings.contentsAllowed != OLE_CONTENTS_LINKED && clipboardOffers(false);
}

bool OLECONTROL::CanPasteLink() const {
    return host_->settings.contentsAllowed != OLE_CONTENTS_EMBEDDED && clipboardOffers(true);
}

bool OLECONTROL::CanPasteAny() const { return CanPaste() || CanPasteLink(); }

int32_t OLECONTROL::Copy() {
    if (!site_) return code::NoObject;
    const auto snapshot = site()->Snapshot();
    return snapshot && SUCCEEDED(OleSetClipboard(snapshot.get())) ? code::Ok : code::TransferFailed;
}

int32_t OLECONTROL::Cut() {
    const int32_t result = Copy();
    // Only a successful copy clears the control, so a failed Cut loses nothing.
    if (result == code::Ok) Clear();
    return result;
}

int32_t OLECONTROL::Paste(bool link) {
    SiteRef site;
    // A pasted link is not told the host's names, an embedded object is.
    return takeObject(QXOLEDATAOBJECT::CreateFromClipboard(host_, link, site), site, {.named = !link});
}

int32_t OLECONTROL::Drop(IDataObject* data, bool link) {
    SiteRef site;
    return takeObject(QXOLEDATAOBJECT::CreateFromData(host_, data, link, site), site, {});
}

int32_t OLECONTROL::DoDragDrop() {
    const SiteRef site = site_;
    if (!site) return code::NoObject;
    // isDragSource() answers true for the length of the drag, and the old value returns on leaving
    // the function.
    const support::Restore dragging{dragSource_, true};
    const int32_t result = site->DoDragDrop();
    // After a move the source is emptied, unless the control's object changed during the drag;
    // clearing then would destroy the newcomer.
    if (result == code::DragMoved && site_.get() == site.get()) Clear();
    return result;
}
