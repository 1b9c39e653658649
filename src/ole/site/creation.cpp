// The ways in which a site comes by its object.
#include "ole/codes.h"
#include "ole/global_block.h"
#include "ole/monikers.h"
#include "ole/site/control_state.h"
#include "ole/site/ole1_file.h"
#include "ole/site/site.h"
#include "support/os/scope.h"

namespace ole {
namespace {

int32_t embedFile(const std::wstring& file, IStorage* storage, ComPtr<IOleObject>& object) {
    const HRESULT result = OleCreateFromFile(CLSID_NULL, file.c_str(), IID_IOleObject, OLERENDER_DRAW, nullptr, nullptr,
                                             storage, object.putVoid());
    if (SUCCEEDED(result)) return code::Ok;
    const bool missing = result == STG_E_FILENOTFOUND || GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES;
    return missing ? code::FileNotFound : code::CreateFailed;
}

int32_t linkToFile(const std::wstring& file, const std::wstring& item, IStorage* storage, ComPtr<IOleObject>& object) {
    if (item.empty()) {
        const HRESULT result = OleCreateLinkToFile(file.c_str(), IID_IOleObject, OLERENDER_DRAW, nullptr, nullptr,
                                                   storage, object.putVoid());
        return FAILED(result) ? code::FileNotFound : code::Ok;
    }
    const auto source = itemMoniker(file, L"!", item);
    if (!source) return code::CreateFailed;
    const HRESULT result =
        OleCreateLink(source.get(), IID_IOleObject, OLERENDER_DRAW, nullptr, nullptr, storage, object.putVoid());
    if (result == OLE_E_CANT_BINDTOSOURCE) return code::ItemNotFound;
    return FAILED(result) ? code::CreateFailed : code::Ok;
}

}  // namespace

bool canCreateFrom(IDataObject* data, bool link) {
    return (link ? OleQueryLinkFromData(data) : OleQueryCreateFromData(data)) == S_OK;
}

template <class Fill>
int32_t QXOLEDATAOBJECT::Make(HostRef host, SiteRef& site, Fill fill) {
    const SiteRef fresh = retain(new (std::nothrow) QXOLEDATAOBJECT{std::move(host)});
    if (!fresh) return code::NoMemoryForSite;
    const support::OnExit discard{[&] {
        if (site.get() != fresh.get()) fresh->Close();
    }};
    if (const int32_t result = fill(*fresh); result < 0) return result;
    site = fresh;
    return code::Ok;
}

int32_t QXOLEDATAOBJECT::MakeObjectStorage(const StorageHome& home) {
    if (!home.parent) {
        return FAILED(StgCreateDocfile(nullptr, temporaryMode, 0, storage_.put())) ? code::ObjectFileFailed : code::Ok;
    }
    const HRESULT result = home.parent->CreateStorage(widen(home.member).c_str(), createMode, 0, 0, storage_.put());
    return FAILED(result) ? code::ObjectMemberFailed : code::Ok;
}

// ---- New objects ----

int32_t QXOLEDATAOBJECT::CreateFromClass(HostRef host, REFCLSID classId, const StorageHome& home, SiteRef& site) {
    const auto parent = retain(home.parent);
    return Make(host, site, [&](QXOLEDATAOBJECT& s) -> int32_t {
        if (const int32_t result = s.MakeObjectStorage(home); result < 0) return result;
        if (FAILED(OleCreate(classId, IID_IOleObject, OLERENDER_DRAW, &s.format_, s.interfaces_->clientSite,
                             s.storage_.get(), s.object_.putVoid()))) {
            return code::CreateFailed;
        }
        return s.ObjectReady(true);
    });
}

int32_t QXOLEDATAOBJECT::CreateFromFile(HostRef host, const std::string& file, const std::string& item, bool link,
                                        SiteRef& site) {
    if (file.empty()) return code::FileNotFound;
    return Make(host, site, [&](QXOLEDATAOBJECT& s) -> int32_t {
        s.linked_ = link;
        if (const int32_t result = s.MakeObjectStorage({}); result < 0) return result;
        const int32_t result = link ? linkToFile(widen(file), widen(item), s.storage_.get(), s.object_)
                                    : embedFile(widen(file), s.storage_.get(), s.object_);
        if (result < 0) return result;
        if (link) s.link_ = oleQueryInterface<IOleLink>(s.object_.get());
        s.object_->SetClientSite(s.interfaces_->clientSite);
        return s.ObjectReady(true);
    });
}

int32_t QXOLEDATAOBJECT::CreateFromClipboard(HostRef host, bool link, SiteRef& site) {
    ComPtr<IDataObject> data;
    if (FAILED(OleGetClipboard(data.put()))) return code::ClipboardUnreadable;
    const HRESULT offered = link ? OleQueryLinkFromData(data.get()) : OleQueryCreateFromData(data.get());
    if (FAILED(offered) || offered == S_FALSE) return code::NothingToPaste;  // a static picture may be pasted
    return CreateFromData(host, data.get(), link, site);
}

int32_t QXOLEDATAOBJECT::CreateFromData(HostRef host, IDataObject* data, bool link, SiteRef& site) {
    return Make(host, site, [&](QXOLEDATAOBJECT& s) -> int32_t {
        s.linked_ = link;
        if (const int32_t result = s.MakeObjectStorage({}); result < 0) return result;
        const auto create = link ? OleCreateLinkFromData : OleCreateFromData;
        if (FAILED(create(data, IID_IOleObject, OLERENDER_DRAW, nullptr, s.interfaces_->clientSite, s.storage_.get(),
                          s.object_.putVoid()))) {
            return code::CreateFromDataFailed;
        }
        s.link_ = oleQueryInterface<IOleLink>(s.object_.get());
        if (link && !s.link_) return code::NotALink;
        s.linked_ = static_cast<bool>(s.link_);
        return s.ObjectReady(true);
    });
}

// ---- Stored objects ----

int32_t QXOLEDATAOBJECT::CreateCopy(HostRef host, QXOLEDATAOBJECT& source, SiteRef& site) {
    return Make(host, site, [&](QXOLEDATAOBJECT& s) -> int32_t {
        if (s.MakeObjectStorage({}) < 0) return code::CopyStorageFailed;
        if (!source.CopyStorageTo(s.storage_.get()) || source.Save(false, s.storage_.get()) < 0)
            return code::CopyFailed;
        return s.LoadObject();
    });
}

int32_t QXOLEDATAOBJECT::OpenFile(HostRef host, const std::string& file, bool convert, SiteRef& site) {
    const std::wstring name = widen(file);
    if (StgIsStorageFile(name.c_str()) != S_OK) {
        const int32_t result = convert ? QXROI_ConvertOle1File(name) : code::InvalidFileFormat;
        if (result < 0) return result;
    }
    return Make(host, site, [&](QXOLEDATAOBJECT& s) {
        const HRESULT result = StgOpenStorage(name.c_str(), nullptr, openMode, nullptr, 0, s.storage_.put());
        return FAILED(result) ? code::FileOpenFailed : s.LoadObject();
    });
}

int32_t QXOLEDATAOBJECT::OpenMember(HostRef host, const StorageHome& home, SiteRef& site) {
    const auto parent = retain(home.parent);
    if (!parent) return code::MemberStorageNotOpen;
    const std::wstring name = widen(home.member);
    return Make(host, site, [&](QXOLEDATAOBJECT& s) {
        const HRESULT result = parent->OpenStorage(name.c_str(), nullptr, openMode, nullptr, 0, s.storage_.put());
        return FAILED(result) ? code::MemberOpenFailed : s.LoadObject();
    });
}

int32_t QXOLEDATAOBJECT::LoadFromGlobal(HostRef host, HGLOBAL handle, SiteRef& site) {
    ComPtr<ILockBytes> bytes;
    ComPtr<IStorage> storage;
    if (FAILED(CreateILockBytesOnHGlobal(handle, TRUE, bytes.put()))) {
        GlobalFree(handle);
        return code::LoadBytesFailed;
    }
    if (StgIsStorageILockBytes(bytes.get()) != S_OK) return code::LoadNotAStorage;  // S_FALSE: other bytes
    if (FAILED(StgOpenStorageOnILockBytes(bytes.get(), nullptr, openMode, nullptr, 0, storage.put()))) {
        return code::LoadOpenFailed;
    }
    return Make(host, site, [&](QXOLEDATAOBJECT& s) {
        s.storage_ = storage;
        return s.LoadObject();
    });
}

int32_t QXOLEDATAOBJECT::LoadFromMemory(HostRef host, const OleDataBlock& block, SiteRef& site) {
    HGLOBAL handle = globalCopy(block.bytes, block.size);
    if (!handle) return code::LoadAllocFailed;
    const int32_t first = LoadFromGlobal(host, handle, site);
    if (first == code::Ok) return first;

    const std::optional<int32_t> converted = convertOle1Block(block, handle);
    if (!converted) return first;
    return *converted < 0 ? *converted : LoadFromGlobal(host, handle, site);
}

int32_t QXOLEDATAOBJECT::LoadObject() {
    isControl_ = holdsControlState(*storage_);
    if (isControl_) return LoadControl();
    if (FAILED(OleLoad(storage_.get(), IID_IOleObject, interfaces_->clientSite, object_.putVoid()))) {
        return code::LoadFailed;
    }
    SetUpLink();
    return ObjectReady(false);
}

int32_t QXOLEDATAOBJECT::LoadControl() {
    controlStorage_ = OpenControlStorage(*storage_);
    if (!controlStorage_) return code::ControlStorageFailed;
    CLSID classId;
    if (FAILED(OleDoAutoConvert(controlStorage_.get(), &classId))) {
        STATSTG status;
        if (FAILED(controlStorage_->Stat(&status, STATFLAG_NONAME))) return code::ControlClassUnknown;
        classId = status.clsid;
    }

    const HRESULT created = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, object_.putVoid());
    controlMissing_ = created == REGDB_E_CLASSNOTREG;
    if (controlMissing_) {
        if (FAILED(OleCreateDefaultHandler(classId, nullptr, IID_IOleObject, object_.putVoid()))) {
            return code::ControlHandlerFailed;
        }
    } else if (FAILED(created)) {
        return code::ControlCreateFailed;
    }
    object_->GetMiscStatus(DVASPECT_CONTENT, &miscStatus_);
    object_->SetClientSite(interfaces_->clientSite);

    // A missing control cannot take its state, which stays in the storage for a machine that has the control.
    const int32_t result = controlMissing_ ? code::Ok : LoadControlState(*object_, *storage_);
    SetUpLink();
    ObjectReady(false);  // a control that refuses its connections is kept all the same
    return result;
}

void QXOLEDATAOBJECT::SetUpLink() {
    link_ = oleQueryInterface<IOleLink>(object_.get());
    if (!link_) return;
    linked_ = true;
    const DWORD wanted = host_->settings.linkUpdateOption == OLE_LINK_AUTOMATIC ? OLEUPDATE_ALWAYS : OLEUPDATE_ONCALL;
    DWORD current = 0;
    link_->GetUpdateOptions(&current);
    if (current != wanted) link_->SetUpdateOptions(wanted);
}

// ---- Making the object ready. No control holds the site yet, so nothing closes it meanwhile. ----

int32_t QXOLEDATAOBJECT::ObjectReady(bool isNew) {
    object_->GetMiscStatus(DVASPECT_CONTENT, &miscStatus_);
    if (const int32_t result = isControl_ ? custom_.ConnectControl() : code::Ok; result < 0) return result;
    if (const int32_t result = custom_.ScanControlType(); result < 0 && isControl_) return result;
    SetUpAdvises();
    if (isNew) UpdateObjectRects();
    SetUpAspect();
    if ((miscStatus_ & OLEMISC_ACTIVATEWHENVISIBLE) && !designMode_) activateWhenVisible();
    return code::Ok;
}

void QXOLEDATAOBJECT::SetUpAdvises() {
    IAdviseSink* const sink = interfaces_->adviseSink;
    advisedView_ = oleQueryInterface<IViewObject>(object_.get());
    if (advisedView_) {
        format_ = formatEtc(0, TYMED_ISTORAGE);
        advisedView_->SetAdvise(DVASPECT_CONTENT, ADVF_PRIMEFIRST, sink);
    }
    DWORD cookie = 0;
    if (SUCCEEDED(object_->Advise(sink, &cookie))) objectAdvise_ = cookie;
    if (!linked_) OleSetContainedObject(object_.get(), TRUE);
    const auto data = oleQueryInterface<IDataObject>(object_.get());
    if (data && SUCCEEDED(data->DAdvise(&format_, ADVF_NODATA, sink, &cookie))) dataAdvise_ = cookie;
}

void QXOLEDATAOBJECT::SetUpAspect() {
    const bool asIcon = host_->settings.displayType == OLE_DISPLAY_ICON;
    format_.dwAspect = asIcon ? DVASPECT_ICON : DVASPECT_CONTENT;
    format_.tymed = asIcon ? TYMED_MFPICT : TYMED_NULL;
    const auto data = oleQueryInterface<IDataObject>(asIcon ? object_.get() : nullptr);
    if (!data) return;

    FORMATETC icon = formatEtc(CF_METAFILEPICT, TYMED_MFPICT, DVASPECT_ICON);
    STGMEDIUM picture{};
    if (SUCCEEDED(data->GetData(&icon, &picture))) return ReleaseStgMedium(&picture);  // it draws its own icon

    CLSID classId = CLSID_NULL;
    object_->GetUserClassID(&classId);
    picture = {TYMED_MFPICT, {}, nullptr};
    picture.hMetaFilePict = OleGetIconOfClass(classId, nullptr, TRUE);
    if (!picture.hMetaFilePict) return;
    const auto cache = oleQueryInterface<IOleCache>(object_.get());
    DWORD connection;
    if (cache && SUCCEEDED(cache->Cache(&icon, ADVF_NODATA | ADVF_PRIMEFIRST | ADVF_ONLYONCE, &connection))) {
        cache->SetData(&icon, &picture, FALSE);
    }
    ReleaseStgMedium(&picture);
}

void QXOLEDATAOBJECT::activateWhenVisible() {
    const bool ownWindow = usesOwnWindow();
    oleRunIfNeeded(*object_);
    HWND window = nullptr;
    RECT place{};
    if (ownWindow) {
        host_->Window(window);
        GetClientRect(window, &place);
    } else {
        host_->GetDoc(window);
        host_->ScrolledRectangle(place);
    }
    if (window) object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, interfaces_->clientSite, -1, window, &place);
}

}  // namespace ole
