// The site: the container's side of one OLE object or custom control.
//
// Any call to the object or the host may end with the site closed. So whoever calls in holds a reference, and the
// site uses the object's interfaces through copies of its references, checked where a call came in between.
#pragma once

#include <zentable/ole.h>

#include <memory>
#include <optional>
#include <string>

#include "ole/com.h"
#include "ole/host.h"
#include "ole/site/custom_control.h"
#include "ole/site/data_block.h"
#include "ole/site/focus_hook.h"
#include "ole/site/interfaces.h"
#include "ole/site/shared_menu.h"

namespace ole {

class QXOLEDATAOBJECT;
using SiteRef = ComPtr<QXOLEDATAOBJECT>;
using HostRef = std::shared_ptr<QXROICONTROL>;

// Where an object is stored: in a member of a storage, or without one in a temporary file.
struct StorageHome {
    IStorage* parent = nullptr;
    std::string member;
};

enum class VerbUnits { LoMetric, Pixels };

class QXOLEDATAOBJECT final {
public:
    // ---- Making sites: `site` is set only on success (creation.cpp) ----
    static int32_t CreateFromClass(HostRef host, REFCLSID classId, const StorageHome& home, SiteRef& site);
    static int32_t CreateFromFile(HostRef host, const std::string& file, const std::string& item, bool link,
                                  SiteRef& site);
    static int32_t CreateFromClipboard(HostRef host, bool link, SiteRef& site);
    static int32_t CreateFromData(HostRef host, IDataObject* data, bool link, SiteRef& site);
    static int32_t CreateCopy(HostRef host, QXOLEDATAOBJECT& source, SiteRef& site);
    static int32_t OpenFile(HostRef host, const std::string& file, bool convert, SiteRef& site);
    static int32_t OpenMember(HostRef host, const StorageHome& home, SiteRef& site);
    static int32_t LoadFromGlobal(HostRef host, HGLOBAL handle, SiteRef& site);
    static int32_t LoadFromMemory(HostRef host, const OleDataBlock& block, SiteRef& site);

    // ---- Life (site.cpp) ----
    HRESULT QueryInterface(REFIID iid, void** out);
    ULONG AddRef() { return ++references_; }
    ULONG Release();
    // Lets go of the object and of the host. A server that still holds the site finds nobody at home.
    void Close();

    bool hasHost() const { return host_ != nullptr; }
    // Once the site is closed, a host that answers nothing.
    HostRef host() const;
    ComPtr<IOleObject> object() const { return object_; }
    ComPtr<IOleLink> link() const { return link_; }
    const SiteInterfaces& interfaces() const { return *interfaces_; }
    CustomControl& custom() { return custom_; }
    SharedMenu& sharedMenu() { return sharedMenu_; }
    FocusHook& focusHook() { return focusHook_; }
    bool IsControl() const { return isControl_; }
    bool designMode() const { return designMode_; }

    void SetPendingRecord(const OlePendingRecord& record);
    bool HasPendingRecord() const { return pendingRecord_.has_value(); }
    uint32_t IsInvisibleAtRuntime() const { return isControl_ ? miscStatus_ & OLEMISC_INVISIBLEATRUNTIME : 0; }
    uint32_t ActsLikeButton() const { return miscStatus_ & OLEMISC_ACTSLIKEBUTTON; }
    bool CanTakeFocus() const;
    // These two leave the answer alone for a custom control that has not told.
    void EatsReturn(uint32_t& eats) const { eatsKey(CTRLINFO_EATS_RETURN, eats); }
    void EatsEscape(uint32_t& eats) const { eatsKey(CTRLINFO_EATS_ESCAPE, eats); }
    int32_t GetClassIdString(std::string& text) const;
    int32_t PrimeCache(REFCLSID classId) const;

    // ---- Saving (saving.cpp) ----
    // Without a target, into the site's own storage.
    int32_t Save(bool sameAsLoad, IStorage* target = nullptr);
    // The handle may be null; a block made here is freed again on failure.
    int32_t SaveToGlobal(HGLOBAL& handle);
    int32_t SaveToBlock(const BlockOwner& owner, OleDataBlock*& block);
    bool CopyStorageTo(IStorage* target) const;
    // Makes a storage that the object was just saved into its home.
    void AdoptStorage(IStorage* storage);

    // ---- Pictures and data (data_exchange.cpp) ----
    int32_t Draw(const OleDrawRequest& request) const;
    void OnViewChange();
    void RequestRepaint() const;
    int32_t GetDataObject(IDataObject*& data) const;
    int32_t GetGlobalData(CLIPFORMAT format, STGMEDIUM& medium, uint32_t& size) const;
    int32_t GetDataBlock(const BlockOwner& owner, CLIPFORMAT format, OleDataBlock*& block) const;
    int32_t SetData(CLIPFORMAT format, const void* bytes, uint32_t size) const;
    int32_t SetDataFromBlock(CLIPFORMAT format, const OleDataBlock& block) const;
    int32_t SetDataFromText(CLIPFORMAT format, const char* text) const;
    // A copy of the object as it is now, for the clipboard or a drag; empty when none can be made.
    ComPtr<IDataObject> Snapshot() const;
    int32_t DoDragDrop();

    // ---- What the host asks of an active object (activation.cpp) ----
    int32_t Activate(OleVerbRequest& request, VerbUnits units);
    int32_t Deactivate();
    // False only for a point beside the active object.
    bool HitTest(POINT point) const;
    void WindowActivate(bool isFrame, bool activate) const;
    void ResizeBorder(const RECT& border) const;
    int32_t GetObjectRects(RECT& position, RECT& clip) const;
    HRESULT SetObjectRects(const RECT& position, const RECT& clip) const;
    bool TranslateAccelerator(MSG& message) const;

    // ---- What an active object asks of its container (in_place.cpp) ----
    HRESULT CanInPlaceActivate() const;
    HRESULT OnInPlaceActivate();
    HRESULT OnUIActivate();
    HRESULT OnUIDeactivate(bool undoable);
    HRESULT OnInPlaceDeactivate();
    HRESULT GetWindowContext(IOleInPlaceFrame*& frame, IOleInPlaceUIWindow*& document, RECT& position, RECT& clip,
                             OLEINPLACEFRAMEINFO& info) const;
    void SetActiveObject(IOleInPlaceActiveObject* active);
    HRESULT SetMenu(HMENU menu, HOLEMENU descriptor, HWND activeWindow);
    HRESULT RequestNewObjectLayout() const;

private:
    explicit QXOLEDATAOBJECT(HostRef host);
    ~QXOLEDATAOBJECT() = default;

    template <class Fill>
    static int32_t Make(HostRef host, SiteRef& site, Fill fill);
    int32_t MakeObjectStorage(const StorageHome& home);
    int32_t LoadObject();
    int32_t LoadControl();
    void SetUpLink();
    int32_t ObjectReady(bool isNew);
    void SetUpAdvises();
    void SetUpAspect();
    void activateWhenVisible();
    void endAdvises();
    void eatsKey(DWORD key, uint32_t& eats) const;
    int32_t saveControl(IOleObject& object, IStorage& storage, bool sameAsLoad);
    void UpdateObjectRects();
    bool usesOwnWindow() const;
    void unlockRunning(bool mayClose);

    ULONG references_ = 0;
    HostRef host_;
    std::unique_ptr<SiteInterfaces> interfaces_;
    bool designMode_ = true;
    bool busy_ = false;  // saving, or already passing on a view change
    std::optional<OlePendingRecord> pendingRecord_;

    ComPtr<IStorage> storage_;
    ComPtr<IOleObject> object_;
    ComPtr<IOleLink> link_;
    bool linked_ = false;
    DWORD miscStatus_ = 0;
    FORMATETC format_ = formatEtc(0, TYMED_NULL);  // of the cache and the data advise; its aspect is the one drawn
    ComPtr<IViewObject> advisedView_;
    std::optional<DWORD> objectAdvise_;
    std::optional<DWORD> dataAdvise_;

    bool isControl_ = false;
    bool controlMissing_ = false;  // its class is not registered: the default handler stands in
    ComPtr<IStorage> controlStorage_;
    CustomControl custom_{*this};

    ComPtr<IOleInPlaceObject> inPlaceObject_;
    ComPtr<IOleInPlaceActiveObject> activeObject_;
    HWND activeWindow_ = nullptr;
    RECT objectRect_{};
    bool uiActive_ = false;
    bool deactivating_ = false;
    bool lockedRunning_ = false;
    SharedMenu sharedMenu_{*this};
    FocusHook focusHook_{*this};
};

// Starts the object's server, under the wait cursor; answers whether it had to.
bool oleRunIfNeeded(IOleObject& object);

// Whether the data holds something to embed, or to link to.
bool canCreateFrom(IDataObject* data, bool link);

}  // namespace ole
