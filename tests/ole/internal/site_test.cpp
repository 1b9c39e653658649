/*
 * Tests the parts behind the C interface: the site of an object, its link container, data
 * transfer, clipboard offers and the task's list of document windows. Most tests fill the
 * container by insert or load and then call the site or one of its interfaces directly. What comes
 * of it is read from the server's log, the codes the container heard, or the returned media.
 * Results here are plain codes such as -4057, without the user code that the outer functions fold
 * in. Several tests end with a release, to show that hooks, window entries and references go with
 * their owner.
 */
#include <olectl.h>

#include <tuple>

#include "fixtures/heap.h"
#include "ole/class_list.h"
#include "ole/container.h"
#include "ole/control.h"
#include "ole/global_block.h"
#include "ole/pixel_activation.h"
#include "ole/site/link_container.h"
#include "ole/transfer/formats.h"
#include "ole/task.h"

namespace {

using namespace fixtures;
using support::ComPtr;
using testing::ElementsAre;

class Site : public OleTest {
protected:
    // Goes through the container's control, which is null after release(), so a test has to finish
    // with the site before that.
    ole::QXOLEDATAOBJECT& site() const { return *container.control->site(); }

    Container container;
};

TEST_F(Site, OwnVerbRequestsStayInPixels) {
    container.insert();
    EXPECT_EQ(ole::activateInPixels(container, {OLE_VERB_OPEN, 0, nullptr, Container::place, nullptr}), 0);
    EXPECT_EQ(edges(server.last().position), edges(Container::place));
}

TEST_F(Site, LinkIsEditedThroughTheLinkContainer) {
    server.mode = OleServer::Mode::Link;
    container.load(server.image("link"));
    IOleUILinkContainerA& links = *site().interfaces().linkContainer;
    // A writable array, because SetLinkSource takes its text without const. The file part,
    // c:\doc.dat, has 10 characters, and the whole name has 16.
    char name[] = "c:\\doc.dat!Part1";
    DWORD option = 0;
    server.log.clear();

    EXPECT_EQ(links.GetLinkUpdateOptions(1, &option), S_OK);
    EXPECT_EQ(option, DWORD{OLEUPDATE_ALWAYS});
    EXPECT_EQ(site().CanInPlaceActivate(), S_FALSE);
    // Length 10 ends at the exclamation mark, so file and part are set as a moniker. Length 16
    // leaves no part over, and the whole name goes in as a display name. Neither is validated,
    // which gives S_FALSE.
    EXPECT_EQ(links.SetLinkSource(1, name, 10, nullptr, FALSE), S_FALSE);
    EXPECT_EQ(links.SetLinkSource(1, name, 16, nullptr, FALSE), S_FALSE);
    // The object is the one link and has the number 1; another number fails before the server
    // hears of it, so the log holds a single "Update".
    EXPECT_EQ(links.UpdateLink(2, FALSE, FALSE), E_FAIL);
    EXPECT_EQ(links.UpdateLink(1, FALSE, FALSE), S_OK);
    EXPECT_EQ(links.CancelLink(1), S_OK);
    EXPECT_THAT(server.log, ElementsAre("SetSourceMoniker c:\\doc.dat\\Part1", "SetSourceDisplayName c:\\doc.dat!Part1",
                                        "Update", "SetSourceMoniker none"));

    std::string source = folder / "source.ztobject";
    writeFile(source, "there");
    // This source exists and is validated, so the answer is S_OK. The unvalidated call after it,
    // which gave S_FALSE above, then succeeds too.
    EXPECT_EQ(links.SetLinkSource(1, source.data(), 0, nullptr, TRUE), S_OK);
    EXPECT_EQ(links.SetLinkSource(1, name, 16, nullptr, FALSE), S_OK);
}

TEST_F(Site, Ole1ObjectsAreConverted) {
    const auto number = [](uint32_t value) { return std::string{reinterpret_cast<char*>(&value), sizeof value}; };
    // Built with sizeof to keep the terminating zero, which the length in front of the name counts
    // as well.
    const std::string className{OleServer::progId, sizeof OleServer::progId};
    // Each text follows its own length, so the two zeros are empty texts and the 6 belongs to
    // "native".
    const std::string ole1 = number(0x501) + number(2) + number(className.size()) + className + number(0) + number(0) +
                             number(6) + "native" + number(0x501) + number(0);
    const std::string path = folder / "old";

    writeFile(path, "damaged");
    EXPECT_EQ(container.control->Open({path}), -4057);
    // The third member asks for conversion. Damaged input has a different code with and without
    // it, and the file must survive the failed attempt byte for byte.
    EXPECT_EQ(container.control->Open({path, nullptr, true}), -4058);
    EXPECT_EQ(readFile(path), "damaged");

    writeFile(path, ole1);
    EXPECT_EQ(container.control->Open({path, nullptr, true}), 0);
    EXPECT_EQ(container.load(ole1), 0);
    // The four bytes are the signature of a compound file: the old file was rewritten in place,
    // with its native data carried over.
    EXPECT_THAT(readFile(path), testing::AllOf(testing::StartsWith("\xD0\xCF\x11\xE0"), testing::HasSubstr("native")));
}

TEST_F(Site, DataPassesBothWays) {
    container.load(server.image("text"));
    Heap heap;
    OleDataBlock* block = nullptr;
    ASSERT_EQ(site().GetDataBlock({heap, 0}, CF_TEXT, block), 0);
    // Four letters and the terminating zero, which also travels back to the server below.
    EXPECT_EQ(block->size, 5u);
    // A failed request must leave block alone, as the next line still sends the text from it.
    EXPECT_EQ(site().GetDataBlock({heap, 0}, CF_DIB, block), -6194);
    EXPECT_EQ(site().SetDataFromBlock(CF_SYLK, *block), 0);
    EXPECT_THAT(server.received, ElementsAre(testing::Pair(CF_SYLK, std::string{"text", 5})));
    EXPECT_EQ(server.log.back(), "Update");

    ASSERT_EQ(container.control->SaveToBlock({heap, 0}, block), 0);
    EXPECT_EQ(container.control->LoadFromMemory(block), 0);
    EXPECT_EQ(container.state(), "text");
}

TEST_F(Site, FocusHookLastsUntilTheObjectCloses) {
    container.insert();
    // The procedure is remembered before hooking. If the release left the hook in place, the frame
    // would go on calling into a site that is gone.
    const LONG_PTR procedure = GetWindowLongPtrA(container.frame, GWLP_WNDPROC);
    EXPECT_EQ(site().focusHook().HookFrameWindow(container.frame), 0);
    container.heard.clear();
    SendMessageA(container.frame, WM_SETFOCUS, 0, 0);
    SendMessageA(container.frame, WM_KILLFOCUS, 0, 0);
    EXPECT_THAT(container.heard, ElementsAre(80, 81));
    container.release();
    EXPECT_EQ(GetWindowLongPtrA(container.frame, GWLP_WNDPROC), procedure);
}

TEST_F(Site, ControlLeavesTheDocumentWindowItJoined) {
    const ole::TaskRef task = ole::QXROI_TaskCurrent();
    // Controls in a document window are numbered from 1. The window entry lives as long as a
    // control is in it, so releasing its single control turns the lookup into an error code.
    EXPECT_EQ(task->GetDocWindow(task->FindDocWindow(container.frame))->FindControl(container), 1);
    container.release();
    EXPECT_EQ(task->FindDocWindow(container.frame), -4158);
}

TEST_F(Site, ClipboardOfferEndsWithItsLastReference) {
    container.insert();
    IDataObject* source = nullptr;
    QXROI_ControlGetDataObject(container, &source);
    ole::OleClipboardData& offer = ole::QXROI_TaskCurrent()->application().clipboardData();
    ASSERT_EQ(offer.Offer(source, nullptr, nullptr, false), S_OK);

    // Three elements for the later Next call; until then just the first is used, as the request.
    FORMATETC formats[3] = {ole::formatEtc(CF_TEXT, TYMED_HGLOBAL)};
    STGMEDIUM medium{};
    ASSERT_EQ(offer.GetData(formats, &medium), S_OK);
    // The text is read as wide characters although CF_TEXT was requested.
    EXPECT_EQ(support::Locked<wchar_t>{medium.hGlobal}.get(), server.userType);
    ReleaseStgMedium(&medium);
    formats[0] = ole::formatEtc(ole::clipboardFormats().embeddedObject, TYMED_ISTORAGE);
    EXPECT_EQ(offer.GetData(formats, &medium), E_FAIL);  // it was offered without a saved copy
    EXPECT_EQ(offer.GetDataHere(formats, &medium), E_FAIL);

    ComPtr<IEnumFORMATETC> all;
    ULONG fetched = 0;
    offer.EnumFormatEtc(DATADIR_GET, all.put());
    // Five formats are on offer. A skip that is too long must not move the position, or the next
    // one would fail: after 3 are skipped, asking for 3 more fetches the remaining 2.
    EXPECT_EQ(all->Skip(6), S_FALSE);
    EXPECT_EQ(all->Skip(3), S_OK);
    EXPECT_EQ(all->Next(3, formats, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(formats[0].cfFormat, CF_BITMAP);

    // The clipboard gives up its reference here, but the enumerator still holds the offer. The
    // source is let go when that last reference ends.
    OleSetClipboard(nullptr);
    EXPECT_TRUE(offer.HasSource());
    all.reset();
    EXPECT_FALSE(offer.HasSource());
}

TEST_F(Site, ClassListHoldsTheRegisteredProgIds) {
    const HWND list = CreateWindowA("LISTBOX", "", 0, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(ole::QXROI_ClassNameList(list, false), 0);
    // A missing string gives LB_ERR, which is -1, so an index of 0 or more means found.
    EXPECT_GE(SendMessageA(list, LB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>(OleServer::progId)), 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
    DestroyWindow(list);
}

TEST_F(Site, EachInterfaceAnswersForItself) {
    container.insert();
    const auto frame = siteAs<IOleInPlaceFrame>();
    const auto document = siteAs<IOleInPlaceUIWindow>();
    const auto inPlace = siteAs<IOleInPlaceSite>();
    // IOleWindow is a base of all three interfaces, so each object must answer with its own
    // pointer and not with a neighbour's. The frame must likewise return itself as
    // IOleInPlaceUIWindow and not the document's object.
    EXPECT_EQ(static_cast<void*>(frame.as<IOleWindow>().get()), static_cast<void*>(frame.get()));
    EXPECT_EQ(static_cast<void*>(frame.as<IOleInPlaceUIWindow>().get()), static_cast<void*>(frame.get()));
    EXPECT_EQ(static_cast<void*>(document.as<IOleWindow>().get()), static_cast<void*>(document.get()));
    EXPECT_EQ(static_cast<void*>(inPlace.as<IOleWindow>().get()), static_cast<void*>(inPlace.get()));
    // The drop source exists, as used further down, but it can't be reached by a query on the
    // site.
    EXPECT_FALSE(siteAs<IDropSource>());

    VARIANT value{};
    EXPECT_EQ(siteAs<IDispatch>()->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, 0, DISPATCH_METHOD, nullptr, &value,
                                          nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(siteAs<IDispatch>()->Invoke(DISPID_AMBIENT_USERMODE, IID_IDispatch, 0, DISPATCH_PROPERTYGET, nullptr,
                                          &value, nullptr, nullptr),
              E_INVALIDARG);
    // A caller may leave out the result; the property is then accepted without storing a value.
    EXPECT_EQ(siteAs<IDispatch>()->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, nullptr,
                                          nullptr, nullptr),
              S_OK);
    // The event sink is the reverse of the ambients: it takes method calls and rejects property
    // reads, and it leaves the result empty.
    IDispatch& events = *site().interfaces().events;
    EXPECT_EQ(events.Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, &value, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(events.Invoke(1, IID_NULL, 0, DISPATCH_METHOD, nullptr, &value, nullptr, nullptr), S_OK);
    EXPECT_EQ(value.vt, VT_EMPTY);

    container.heard.clear();
    IDropSource& source = *site().interfaces().dropSource;
    // Two effects at once still give a single notice. The usual answer 0 asks for the default
    // cursors, while a host that returns 1 has set its own.
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_MOVE | DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
    container.on[OLE_NOTIFY_FEEDBACK_LINK] = [](intptr_t*) { return 1; };
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_LINK), S_OK);
    // Escape cancels even with the button held; without Escape, a released button means drop.
    // Neither question is passed on to the host.
    EXPECT_EQ(source.QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL);
    EXPECT_EQ(source.QueryContinueDrag(FALSE, 0), DRAGDROP_S_DROP);
    EXPECT_THAT(container.heard, ElementsAre(26, 27));
}

TEST_F(Site, SnapshotOffersItsFourFormatsOnly) {
    container.load(server.image("snap"));
    const auto snapshot = site().Snapshot();
    ASSERT_TRUE(snapshot);
    const CLIPFORMAT embedded = ole::clipboardFormats().embeddedObject;
    const CLIPFORMAT descriptor = ole::clipboardFormats().objectDescriptor;
    // A row that fails differs from an accepted one in a single respect, the medium or the aspect,
    // or names a format the snapshot lacks.
    const std::tuple<CLIPFORMAT, DWORD, DWORD, HRESULT> requests[] = {
        {embedded, DVASPECT_CONTENT, TYMED_ISTORAGE, S_OK},
        {embedded, DVASPECT_CONTENT, TYMED_HGLOBAL, DV_E_FORMATETC},
        {descriptor, DVASPECT_CONTENT, TYMED_HGLOBAL, S_OK},
        {CF_METAFILEPICT, DVASPECT_DOCPRINT, TYMED_MFPICT, S_OK},
        {CF_METAFILEPICT, DVASPECT_ICON, TYMED_MFPICT, DV_E_FORMATETC},
        {CF_TEXT, DVASPECT_CONTENT, TYMED_HGLOBAL, DV_E_FORMATETC},
    };
    for (const auto& [format, aspect, medium, answer] : requests) {
        FORMATETC request = ole::formatEtc(format, medium, aspect);
        EXPECT_EQ(snapshot->QueryGetData(&request), answer) << format << ' ' << aspect << ' ' << medium;
    }
    // Starts as a non-null value to show that the refusal also clears the caller's pointer.
    IEnumFORMATETC* formats = reinterpret_cast<IEnumFORMATETC*>(1);
    EXPECT_EQ(snapshot->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
    EXPECT_EQ(formats, nullptr);

    FORMATETC request = ole::formatEtc(embedded, TYMED_ISTORAGE);
    STGMEDIUM copy{};
    ASSERT_EQ(snapshot->GetData(&request, &copy), S_OK);
    support::ComPtr<IOleObject> loaded;
    // Loading the copy creates a new object in the server, so last() is now that object and not
    // the container's.
    ASSERT_EQ(OleLoad(copy.pstg, IID_IOleObject, nullptr, loaded.putVoid()), S_OK);
    EXPECT_EQ(server.last().state, "snap");
    // The object works on the storage in copy, so it is closed and released before the medium is.
    loaded->Close(OLECLOSE_NOSAVE);
    loaded.reset();
    ReleaseStgMedium(&copy);
}

TEST_F(Site, ApplicationRendersTheTypeNameAndRefusesTheRest) {
    container.insert();
    const CLIPFORMAT embedded = ole::clipboardFormats().embeddedObject;
    const CLIPFORMAT source = ole::clipboardFormats().embedSource;
    const CLIPFORMAT descriptor = ole::clipboardFormats().objectDescriptor;
    // The third column is the result of GetData, which makes a new medium, and the fourth that of
    // GetDataHere, which fills the given one. An embedded object in a storage shows the
    // difference: -6042 when fresh, 0 when written into the caller's storage.
    const std::tuple<CLIPFORMAT, DWORD, int32_t, int32_t> requests[] = {
        {CF_TEXT, TYMED_GDI, -6038, -6043},      {descriptor, TYMED_HGLOBAL, -6037, -6047},
        {descriptor, TYMED_NULL, -6038, -6043},  {embedded, TYMED_ISTORAGE, -6042, 0},
        {embedded, TYMED_HGLOBAL, -6038, -6043}, {source, TYMED_ISTORAGE, -6042, -6046},
        {CF_BITMAP, TYMED_GDI, -6041, -6046},
    };
    const ole::ComPtr<IStorage> target = [] {
        ole::ComPtr<IStorage> made;
        StgCreateDocfile(nullptr, ole::temporaryMode, 0, made.put());
        return made;
    }();
    for (const auto& [format, medium, fresh, here] : requests) {
        SCOPED_TRACE(format);
        STGMEDIUM given{};
        EXPECT_EQ(ole::OleApplication::GetData(site(), ole::formatEtc(format, medium), given), fresh);
        given = ole::storageMedium(target.get());
        EXPECT_EQ(ole::OleApplication::GetDataHere(site(), ole::formatEtc(format, medium), given), here);
    }

    STGMEDIUM text{};
    ASSERT_EQ(ole::OleApplication::GetData(site(), ole::formatEtc(CF_TEXT, TYMED_HGLOBAL), text), 0);
    EXPECT_EQ(support::Locked<wchar_t>{text.hGlobal}.get(), server.userType);
    ReleaseStgMedium(&text);
    // Twelve bytes hold six wide characters, so five letters of the name and the terminator fit.
    text = ole::globalMedium(GlobalAlloc(GHND, 12));
    ASSERT_EQ(ole::OleApplication::GetDataHere(site(), ole::formatEtc(CF_TEXT, TYMED_HGLOBAL), text), 0);
    EXPECT_EQ(support::Locked<wchar_t>{text.hGlobal}.get(), server.userType.substr(0, 5));
    ReleaseStgMedium(&text);
    // Changed after the insertion, so the name has to be read on each request. Of 600 letters 511
    // remain, which leaves one place of 512 for the terminator.
    server.userType = std::wstring(600, L'y');
    ASSERT_EQ(ole::OleApplication::GetData(site(), ole::formatEtc(CF_TEXT, TYMED_HGLOBAL), text), 0);
    EXPECT_EQ(support::Locked<wchar_t>{text.hGlobal}.get(), server.userType.substr(0, 511));  // the block's room
    ReleaseStgMedium(&text);
}

int32_t ZTAPI neverCalled(OleNotifyBlock*, void*) {
    ADD_FAILURE() << "a callback with context 0 was called";
    return 0;
}

TEST_F(Site, ControlWithoutAnyoneToAskFailsEachQuestionWithItsOwnCode) {
    // With a null context the control has nobody to ask, even though a callback is given.
    const OleCreateParams params{0, "deaf", "app", neverCalled, nullptr};
    OLECONTROL* deaf = nullptr;
    ASSERT_EQ(QXROI_ControlCreate(&params, &deaf), 0);
    ole::QXROICONTROL& host = deaf->host();
    HWND window = nullptr;
    RECT rect{};
    bool flag = true;
    HACCEL table = nullptr;
    int16_t count = 0;
    // The questions are asked while the table is built, from left to right. Their codes tell a
    // caller which answer was missing, except that the two notifications share -4018.
    const std::pair<int32_t, int32_t> answers[] = {
        {host.GetDoc(window), -4104},          {host.Window(window), -4019},
        {host.FrameWindow(window), -4020},     {host.Rectangle(rect), -4021},
        {host.ScrolledRectangle(rect), -4022}, {host.IsMDI(flag), -4023},
        {host.ClippingRectangle(rect), -4024}, {host.InPlaceAccelerators(table, count), -4025},
        {host.FrameRectangle(rect), -4026},    {host.WindowRectangle(rect), -4027},
        {host.CheckFrameBorder(rect), -4028},  {host.CheckWindowBorder(rect), -4029},
        {host.SetFrameBorder(rect), -4030},    {host.SetWindowBorder(), -4031},
        {host.IsDesignMode(flag), -4154},      {host.GetWindowContextFlag(flag), -4163},
        {host.NotifyRepaint(), -4018},         {host.NotifyInPlaceDeactivated(), -4018},
    };
    for (const auto& [answer, expected] : answers) EXPECT_EQ(answer, expected);
    EXPECT_FALSE(flag);  // the window context flag is cleared before it is asked

    const ole::TaskRef task = ole::QXROI_TaskCurrent();
    // Without an answer for its window the control was entered under the null handle, and its
    // release has to remove that entry too.
    EXPECT_GT(task->FindDocWindow(nullptr), 0);
    QXROI_ControlRelease(deaf);
    EXPECT_EQ(task->FindDocWindow(nullptr), -4158);
}

}  // namespace
