// The test server's object.
#include "ole_server/server_parts.h"

#include <ocidl.h>
#include <olectl.h>

#include <algorithm>
#include <fstream>

#include "support/gdi/owners.h"

namespace fixtures::served {
namespace {

using Mode = OleServer::Mode;

// Each wide character is converted to one char on its own, so only plain ASCII text comes through
// unchanged.
std::string narrow(std::wstring_view text) { return {text.begin(), text.end()}; }

// The caller owns the text and frees it with CoTaskMemFree. The extra character is for the
// terminator: L"c:\\source" has 9 characters, so 10 are allocated.
HRESULT giveText(const std::wstring& text, LPOLESTR* out) {
    *out = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    lstrcpyW(*out, text.c_str());
    return S_OK;
}

// Puts a counted reference into a raw pointer field; null empties it. The new value is counted
// before the old one is released, so storing the same pointer again cannot destroy it. The field
// already has its new value when Release runs, in case that call comes back here.
template <class T>
void hold(T*& field, T* value) {
    if (value) value->AddRef();
    if (T* old = std::exchange(field, value)) old->Release();
}

// Takes one sink, and lives inside its object.
class ConnectionPoint final : public IConnectionPoint {
public:
    // The sink is a reference to a pointer field of the owning object, so Advise and Unadvise
    // change that field directly and the object's Release sees the connection.
    ConnectionPoint(IUnknown& owner, REFIID iid, IUnknown*& sink) : owner_{owner}, iid_{iid}, sink_{sink} {}

    STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The point is a member of its object and has no lifetime of its own. Whoever holds the point
    // holds the whole object.
    STDMETHODIMP_(ULONG) AddRef() override { return owner_.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return owner_.Release(); }
    STDMETHODIMP GetConnectionInterface(IID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override {
        *cookie = ownCookie;
        // The query checks that the sink has the wanted interface and also takes the reference
        // that Unadvise later gives up.
        return sink->QueryInterface(iid_, reinterpret_cast<void**>(&sink_));
    }
    STDMETHODIMP Unadvise(DWORD cookie) override {
        if (cookie == ownCookie) hold<IUnknown>(sink_, nullptr);
        return S_OK;
    }
    STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

private:
    static constexpr DWORD ownCookie = 7;
    IUnknown& owner_;
    IID iid_;
    IUnknown*& sink_;
};

// One class plays an embedded object, a link and a control; the server's mode decides which of the
// interfaces QueryInterface admits to. Calls from the container are noted in the server's log,
// while edit and saveAndClose act from the server's side.
class Object final : public ServedObject,
                     public IOleObject,
                     public IPersistStorage,
                     public IPersistFile,
                     public IViewObject2,
                     public IDataObject,
                     public IOleInPlaceObject,
                     public IOleInPlaceActiveObject,
                     public IOleLink,
                     public IOleControl,
                     public IConnectionPointContainer,
                     public IProvideClassInfo,
                     public IDispatch {
public:
    // The count starts at zero, so the pointer made in makeObject holds the first reference. The
    // server's list does not own the object; Release takes it out again.
    explicit Object(OleServer& server) : server_{server} { server.objects.push_back(this); }

    void edit(const std::string& newState) override {
        // A listener may drop the container's last reference while it is being told, so the object
        // holds itself until the method ends.
        const ComPtr<IOleObject> alive{this};
        state = newState;
        // The local copy keeps the sink alive even if the callback cancels the advise and empties
        // the field.
        if (const auto listener = dataSink_) listener->OnDataChange(nullptr, nullptr);
        if (const auto listener = viewSink_) listener->OnViewChange(DVASPECT_CONTENT, -1);
    }
    void saveAndClose() override {
        const ComPtr<IOleObject> alive{this};
        // The container saves first, then hears that the save is done, then that the object
        // closes. Each field is tested just before its use, because the call before it may have
        // cleared it.
        if (site) site->SaveObject();
        if (sink) sink->OnSave();
        if (sink) sink->OnClose();
    }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        const bool control = server_.mode == Mode::Control;
        // Outside control mode, IDispatch belongs to the server's separate automation object, if
        // there is one. A control answers with its own IDispatch below.
        if (iid == IID_IDispatch && !control && server_.automation) return server_.automation->QueryInterface(iid, out);
        *out = nullptr;
        // COM identity needs the same pointer for each IUnknown query. The class inherits IUnknown
        // many times, so one base is chosen, the same one that makeObject hands out.
        if (iid == IID_IUnknown) *out = static_cast<IOleObject*>(this);
        // offer compares exact interface ids, so the base interface of IViewObject2 needs a test
        // of its own.
        if (iid == IID_IViewObject) *out = static_cast<IViewObject2*>(this);
        // IOleInPlaceActiveObject is not among these; the frame gets that pointer from
        // SetActiveObject in mergeMenus.
        offer<IOleObject, IPersistStorage, IPersistFile, IViewObject2, IDataObject, IOleInPlaceObject>(iid, out);
        if (server_.mode == Mode::Link) offer<IOleLink>(iid, out);
        if (control) offer<IOleControl, IConnectionPointContainer, IProvideClassInfo, IDispatch>(iid, out);
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    // A container that leaves an advise, a connection or its site behind keeps the object among the living.
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --references_;
        // A count of zero is not enough: with a site still set, the last Release returns 0 but the
        // object stays in the server's list. Clearing the site afterwards does not delete it
        // either, as only Release does that. A container must therefore let go of everything
        // before its last Release.
        if (left > 0 || site || sink || viewSink_ || dataSink_ || eventSink || propertySink) return left;
        // The entry goes before the object does, so the list never points to a deleted one.
        std::erase(server_.objects, this);
        delete this;
        return 0;
    }

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* newSite) override {
        hold(site, newSite);
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite**) override { return E_NOTIMPL; }
    STDMETHODIMP SetHostNames(LPCOLESTR application, LPCOLESTR name) override {
        return note("SetHostNames " + narrow(application) + "/" + narrow(name));
    }
    STDMETHODIMP Close(DWORD) override { return note("Close"); }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, const RECT* place) override {
        note("DoVerb " + std::to_string(verb));
        // The rectangle is read for every verb, so the caller must pass one even where the verb
        // does not use it.
        position = *place;
        // A result set by the test ends the verb here, after the call is noted and the position
        // kept but before anything is activated.
        if (server_.verbResult != S_OK) return server_.verbResult;
        if (verb == OLEIVERB_INPLACEACTIVATE) return activate(false);
        // These three verbs also bring up the menus, while OLEIVERB_INPLACEACTIVATE above opens
        // the window alone. Other verbs, such as OLEIVERB_HIDE, are noted and succeed without
        // effect.
        return verb == OLEIVERB_PRIMARY || verb == OLEIVERB_SHOW || verb == OLEIVERB_UIACTIVATE ? activate(true) : S_OK;
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return note("Update"); }
    STDMETHODIMP IsUpToDate() override { return S_FALSE; }
    STDMETHODIMP GetUserClassID(CLSID* id) override { return GetClassID(id); }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR* name) override { return giveText(server_.userType, name); }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override { return GetExtent(aspect, -1, nullptr, size); }
    STDMETHODIMP Advise(IAdviseSink* newSink, DWORD* cookie) override {
        // There is room for one sink, so a second Advise replaces the first and the fixed cookie
        // stays valid.
        hold(sink, newSink);
        *cookie = 1;
        return S_OK;
    }
    STDMETHODIMP Unadvise(DWORD cookie) override {
        if (cookie == 1) hold<IAdviseSink>(sink, nullptr);
        return S_OK;
    }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override { return give(status, server_.miscStatus); }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IPersistStorage. As real servers do, it saves "as loaded" into the storage that it holds.
    STDMETHODIMP GetClassID(CLSID* id) override { return give(id, OleServer::classId); }
    // S_OK means "changed" here, so a container that asks is always told to save.
    STDMETHODIMP IsDirty() override { return S_OK; }
    STDMETHODIMP InitNew(IStorage* storage) override { return SaveCompleted(storage); }
    STDMETHODIMP Load(IStorage* storage) override {
        state = readStream(*storage, stateStream);
        return SaveCompleted(storage);
    }
    STDMETHODIMP Save(IStorage* storage, BOOL sameAsLoad) override {
        note("Save");
        // The call is noted even when the test wants it to fail, and a failing save leaves the
        // storage as it was.
        if (FAILED(server_.saveResult)) return server_.saveResult;
        // A control writes nothing here, since its state travels through GetDataHere and SetData.
        // For the others, saving "as loaded" uses the held storage, which must have come from
        // InitNew, Load or SaveCompleted and not been handed off since.
        return server_.mode == Mode::Control ? S_OK
                                             : writeStream(sameAsLoad ? *storage_ : *storage, stateStream, state);
    }
    STDMETHODIMP SaveCompleted(IStorage* storage) override {
        // Null means that the storage has not changed, so the held one stays.
        if (storage) storage_ = ComPtr<IStorage>{storage};
        return S_OK;
    }
    STDMETHODIMP HandsOffStorage() override {
        storage_.reset();
        return S_OK;
    }

    // IPersistFile
    STDMETHODIMP Load(LPCOLESTR path, DWORD) override {
        std::ifstream file{narrow(path)};
        // The state is the file's first line without its line break. An empty file gives the same
        // error as a missing one.
        return std::getline(file, state) ? S_OK : STG_E_FILENOTFOUND;
    }
    STDMETHODIMP Save(LPCOLESTR, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP SaveCompleted(LPCOLESTR) override { return E_NOTIMPL; }
    STDMETHODIMP GetCurFile(LPOLESTR*) override { return E_NOTIMPL; }

    // IViewObject2
    STDMETHODIMP Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, const RECTL* bounds, const RECTL*,
                      BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override {
        // Locals end in reverse order, so the selection ends before the brush does; GDI does not
        // delete a brush properly while a device context still has it selected.
        const support::Brush brush{OleServer::color};
        const support::Selected selected{dc, brush};
        // PatBlt wants a size, not a corner: bounds from 10 to 110 give a width of 100.
        PatBlt(dc, bounds->left, bounds->top, bounds->right - bounds->left, bounds->bottom - bounds->top, PATCOPY);
        return note("Draw " + std::to_string(aspect));
    }
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink* newSink) override {
        // SetAdvise has no cookie; the container cancels by passing null, which empties the field
        // that Release checks.
        return give(&viewSink_, ComPtr<IAdviseSink>{newSink});
    }
    STDMETHODIMP GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtent(DWORD, LONG, DVTARGETDEVICE*, SIZEL* size) override { return give(size, OleServer::extent); }

    // IDataObject: the state as text, or as a control's property stream
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (format->cfFormat != CF_TEXT) return DV_E_FORMATETC;
        *medium = {TYMED_HGLOBAL, {}, nullptr};
        // GHND fills the block with zeros, so the one extra byte already ends the text as CF_TEXT
        // needs: the state "abc" takes 4 bytes. The receiver frees the block.
        medium->hGlobal = GlobalAlloc(GHND, state.size() + 1);
        std::ranges::copy(state, support::Locked{medium->hGlobal}.get());
        return S_OK;
    }
    STDMETHODIMP GetDataHere(FORMATETC* format, STGMEDIUM* medium) override {
        if (!isPropertySet(*format)) return DV_E_FORMATETC;
        medium->pstm->Write(state.data(), static_cast<ULONG>(state.size()), nullptr);
        // The bytes are written first, so a failure set by the test reaches the container after
        // the stream has been filled.
        return server_.saveResult;
    }
    STDMETHODIMP QueryGetData(FORMATETC* format) override {
        return format->cfFormat == CF_TEXT ? S_OK : DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override {
        if (isPropertySet(*format)) {
            state = readAll(*medium->pstm);
        } else if (medium->tymed == TYMED_HGLOBAL) {
            const support::Locked bytes{medium->hGlobal};
            // Data in global memory is only recorded for the test, with its format; the state
            // stays as it is.
            server_.received.emplace_back(format->cfFormat, std::string{bytes.get(), bytes.size()});
        } else {
            return DV_E_FORMATETC;
        }
        // With release set, the medium now belongs to this object. The refusal above returns
        // earlier, so there the caller still owns it.
        if (release) ReleaseStgMedium(medium);
        return note("SetData");
    }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink* newSink, DWORD* cookie) override {
        *cookie = 2;
        return give(&dataSink_, ComPtr<IAdviseSink>{newSink});
    }
    STDMETHODIMP DUnadvise(DWORD cookie) override {
        if (cookie == 2) dataSink_.reset();
        return S_OK;
    }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

    // IOleInPlaceObject and IOleInPlaceActiveObject
    STDMETHODIMP GetWindow(HWND* out) override { return give(out, window); }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override {
        // A refusal comes before any change, so the window, the menus and the site all stay in
        // place.
        if (server_.refusesDeactivation) return E_FAIL;
        // The menus go first because their removal needs the frame and the site, which are dropped
        // below.
        UIDeactivate();
        if (window) DestroyWindow(std::exchange(window, nullptr));
        frame_.reset();
        // The field is emptied before the site is told, so a second deactivation from inside this
        // callback finds no site to tell again.
        if (const auto inPlace = std::exchange(inPlaceSite_, {})) inPlace->OnInPlaceDeactivate();
        return note("InPlaceDeactivate");
    }
    STDMETHODIMP UIDeactivate() override {
        // Taking the menu out of its field first makes a nested call return early. The frame is
        // copied because a callback may deactivate the object and reset the field.
        const HMENU menu = std::exchange(menu_, nullptr);
        const auto frame = frame_;
        if (!menu) return S_OK;
        frame->SetActiveObject(nullptr, nullptr);
        if (const auto inPlace = inPlaceSite_) inPlace->OnUIDeactivate(FALSE);
        // The container takes its own popups out before DestroyMenu, which destroys every submenu
        // still attached.
        frame->RemoveMenus(menu);
        OleDestroyMenuDescriptor(descriptor_);
        DestroyMenu(menu);
        return S_OK;
    }
    STDMETHODIMP SetObjectRects(const RECT* place, const RECT*) override { return give(&position, *place); }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
    // S_OK says that the key is used up, so F5 stops here and other keys go back to the container.
    STDMETHODIMP TranslateAccelerator(MSG* message) override { return message->wParam == VK_F5 ? S_OK : S_FALSE; }
    STDMETHODIMP OnFrameWindowActivate(BOOL on) override { return note("OnFrameWindowActivate " + std::to_string(on)); }
    STDMETHODIMP OnDocWindowActivate(BOOL on) override { return note("OnDocWindowActivate " + std::to_string(on)); }
    STDMETHODIMP ResizeBorder(const RECT*, IOleInPlaceUIWindow*, BOOL) override { return note("ResizeBorder"); }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    // IOleLink
    STDMETHODIMP SetUpdateOptions(DWORD option) override { return give(&updateOption_, option); }
    STDMETHODIMP GetUpdateOptions(DWORD* option) override { return give(option, updateOption_); }
    STDMETHODIMP SetSourceMoniker(IMoniker* source, REFCLSID) override {
        ComPtr<IBindCtx> context;
        LPOLESTR name = nullptr;
        // The name stays null without a moniker or a bind context, and the log then says "none". A
        // name that is returned comes from the task allocator and is freed below.
        if (source && SUCCEEDED(CreateBindCtx(0, context.put()))) source->GetDisplayName(context.get(), nullptr, &name);
        note("SetSourceMoniker " + narrow(name ? name : L"none"));
        CoTaskMemFree(name);
        return S_OK;
    }
    STDMETHODIMP GetSourceMoniker(IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP SetSourceDisplayName(LPCOLESTR name) override { return note("SetSourceDisplayName " + narrow(name)); }
    STDMETHODIMP GetSourceDisplayName(LPOLESTR* name) override { return giveText(L"c:\\source", name); }
    STDMETHODIMP BindToSource(DWORD, IBindCtx*) override { return E_NOTIMPL; }
    STDMETHODIMP BindIfRunning() override { return E_NOTIMPL; }
    STDMETHODIMP GetBoundSource(IUnknown**) override { return E_NOTIMPL; }
    STDMETHODIMP UnbindSource() override { return E_NOTIMPL; }
    STDMETHODIMP Update(IBindCtx*) override { return Update(); }

    // The custom control: it eats Return, and F6 is its mnemonic
    STDMETHODIMP GetControlInfo(CONTROLINFO* info) override {
        static ACCEL key{FVIRTKEY, VK_F6, 1};
        // The table is made on the first call and shared by later ones, so containers get the same
        // handle and must not destroy it.
        static const HACCEL table = CreateAcceleratorTableA(&key, 1);
        return give(info, {sizeof *info, table, 1, CTRLINFO_EATS_RETURN});
    }
    STDMETHODIMP OnMnemonic(MSG*) override { return note("OnMnemonic"); }
    STDMETHODIMP OnAmbientPropertyChange(DISPID id) override { return note("Ambient " + std::to_string(id)); }
    STDMETHODIMP FreezeEvents(BOOL freeze) override { return note("FreezeEvents " + std::to_string(freeze)); }
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
        if (iid != eventInterface && iid != IID_IPropertyNotifySink) return CONNECT_E_NOCONNECTION;
        // A reference to the point is a reference to the object, so it is counted here and given
        // back through the point's Release.
        AddRef();
        return give<IConnectionPoint*>(point, iid == eventInterface ? &events_ : &propertyNotices_);
    }
    STDMETHODIMP GetClassInfo(ITypeInfo** type) override { return give(type, classType().release()); }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return give(count, 1u); }
    // This describes the properties, while GetClassInfo describes the class with its event source.
    // In both, release() passes the reference on to the caller.
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** type) override { return give(type, propertiesType().release()); }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

private:
    // Compares the id with each interface in turn and keeps the earlier result where it differs.
    // The cast to the matching base must come before the pointer becomes void*, since each base
    // has its own address within the object.
    template <class... Interfaces>
    void offer(REFIID iid, void** out) {
        ((*out = iid == __uuidof(Interfaces) ? static_cast<Interfaces*>(this) : *out), ...);
    }
    // T is deduced from both arguments and must agree, hence 1u for a UINT and the explicit type
    // in FindConnectionPoint.
    template <class T>
    static HRESULT give(T* out, const T& value) {
        *out = value;
        return S_OK;
    }
    // Returns S_OK so that a method can note its call and succeed in one statement.
    HRESULT note(std::string call) {
        server_.log.push_back(std::move(call));
        return S_OK;
    }
    static bool isPropertySet(const FORMATETC& format) {
        // The text of a GUID is 38 characters and a terminator, so 40 is enough. Registering the
        // same name again returns the same format number.
        wchar_t name[40];
        StringFromGUID2(CLSID_PersistPropset, name, 40);
        return format.cfFormat == RegisterClipboardFormatW(name) && format.tymed == TYMED_ISTREAM;
    }

    // The container may close the object at any step.
    HRESULT activate(bool withUi) {
        const auto inPlace = ComPtr<IOleClientSite>{site}.as<IOleInPlaceSite>();
        // Without an in-place site, or when the site declines, the verb still succeeds and only
        // the log tells the difference.
        if (!inPlace || inPlace->CanInPlaceActivate() != S_OK) return note("Opened in a window");
        if (!window) {
            // Kept before the first callback, so that a deactivation from inside it finds the site
            // to notify.
            inPlaceSite_ = inPlace;
            HWND parent = nullptr;
            ComPtr<IOleInPlaceUIWindow> document;
            RECT at, clip;
            OLEINPLACEFRAMEINFO info{sizeof info};
            if (FAILED(inPlace->OnInPlaceActivate()) || FAILED(inPlace->GetWindow(&parent)) ||
                FAILED(inPlace->GetWindowContext(frame_.put(), document.put(), &at, &clip, &info))) {
                return E_FAIL;
            }
            window = CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, at.left, at.top, at.right - at.left,
                                   at.bottom - at.top, parent, nullptr, nullptr, nullptr);
        }
        // A menu means that the UI is already active, so repeating the verb does not merge the
        // menus twice.
        if (!withUi || menu_) return S_OK;
        // The frame is gone if the container deactivated the object during OnUIActivate.
        if (FAILED(inPlace->OnUIActivate()) || !frame_) return E_FAIL;
        mergeMenus();
        return S_OK;
    }

    void mergeMenus() {
        const auto frame = frame_;
        frame->SetActiveObject(this, nullptr);
        // The local copy outlives a reset of the field. If InsertMenus leads to a deactivation,
        // menu_ is null afterwards and the menu destroyed, so the test below stops any further
        // use.
        const HMENU menu = menu_ = CreateMenu();
        // Groups 0, 2 and 4 are the container's to fill in, and the object claims one popup in
        // group 1. A 9 that is left alone shows in the log: counts of 1, 0 and 2 read "Widths
        // 102", none at all "Widths 999".
        OLEMENUGROUPWIDTHS widths{{9, 1, 9, 0, 9, 0}};
        frame->InsertMenus(menu, &widths);
        if (!menu_) return;
        note("Widths " + std::to_string(widths.width[0]) + std::to_string(widths.width[2]) +
             std::to_string(widths.width[4]));
        // The object's popup follows the container's first group: with one popup there, it goes to
        // position 1.
        InsertMenuA(menu, widths.width[0], MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()),
                    "Server");
        descriptor_ = OleCreateMenuDescriptor(menu, &widths);
        frame->SetMenu(menu, descriptor_, window);
    }

    OleServer& server_;
    ULONG references_ = 0;
    ComPtr<IStorage> storage_;
    ComPtr<IAdviseSink> viewSink_;
    ComPtr<IAdviseSink> dataSink_;
    ComPtr<IOleInPlaceSite> inPlaceSite_;
    ComPtr<IOleInPlaceFrame> frame_;
    // Also the sign that the UI is active: null means that there is nothing to take down.
    HMENU menu_ = nullptr;
    HOLEMENU descriptor_ = nullptr;
    DWORD updateOption_ = OLEUPDATE_ONCALL;
    // The cast picks one of the many IUnknown bases; without it the conversion would be ambiguous.
    ConnectionPoint events_{*static_cast<IOleObject*>(this), eventInterface, eventSink};
    ConnectionPoint propertyNotices_{*static_cast<IOleObject*>(this), IID_IPropertyNotifySink, propertySink};
};

}  // namespace

ComPtr<IUnknown> makeObject(OleServer& server) {
    return ComPtr<IUnknown>{static_cast<IOleObject*>(new Object{server})};
}

}  // namespace fixtures::served
