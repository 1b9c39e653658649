/*
 * Loads reports that carry an object of a fake OLE server, paints them, and checks both sides: the
 * pixels and events of the report, and the calls and data recorded by the server. Most tests
 * follow one path: build a definition, load it with a saved object state, paint, then read
 * server.received, server.calls or pixels. An object in the foreground band with a target gets its
 * rows at the first paint after ztOleReset(report, 0), so tests of that transfer reset before they
 * paint. Activation tests paint first and then send mouse messages to the window. The server
 * belongs to the fixture and outlives the reports, so settings made on it last until the test
 * ends.
 */
#include <zentable/printing.h>

#include "fixtures/canvas.h"
#include "ole_report.h"

namespace {

using namespace fixtures;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Rows 1 and 3 share the name 'a' with row 2 between them, so grouping and sorting give results
// that differ from the stored order.
const std::string rows =
    "release 5; zentable(units=1) detail(height=20)"
    " table(column=(type=char(10) name=name dbname='name') column=(type=number name=qty dbname='qty'))"
    " data('a', 1, 'b', 2.5, 'a', 4,)";

// The object covers 120 by 50 units from (40, 60), so (100, 85) is a point near its middle, while
// (300, 150) and (20, 85) lie beside it. binaryindex=1 matches the stream ole_1 that the fixture
// writes.
std::string withObject(const std::string& settings) {
    return rows + " ole(band=foreground name=pic x='40' y='60' width='120' height='50' binaryindex=1 displaytype=1 " +
           settings + ")";
}

// UpdateWindow sends WM_PAINT before it returns, but only if some area is invalid. Hence the
// InvalidateRect first; after this call the pixels and the server's records can be checked at
// once.
void paint(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

class ReportOle : public OleReportTest {};

// Follows one saved object through drawing, a metafile, saving, and release with a later repaint.
// The inner block ends the first report before the reports without a shown object are tried.
TEST_F(ReportOle, SavedObjectIsDrawnAndSavedAgain) {
    {
        const Report report{loadWithObject(withObject("activation=1"), "kept")};
        paint(report);
        EXPECT_EQ(pixelAt(report, 100, 85), OleServer::color);
        EXPECT_EQ(pixelAt(report, 20, 85), pixelAt(report, 300, 150));
        ASSERT_NE(ztOleGetControlInfo(report), nullptr);

        const HGLOBAL block = ztMetaFile(report, nullptr, 0, 0);
        ASSERT_NE(block, nullptr);
        // The METAFILEPICT is copied out because the block is freed two lines on. Freeing the
        // block does not delete the metafile whose handle it holds; that takes the DeleteMetaFile
        // below.
        const METAFILEPICT picture = *static_cast<METAFILEPICT*>(GlobalLock(block));
        GlobalUnlock(block);
        GlobalFree(block);
        const Canvas played{400, 200};  // one pixel for each of the picture's own units
        // The extents are in hundredths of a millimetre, 2540 to the inch. At 96 pixels per inch
        // an extent of 2540 becomes 96 pixels.
        const int width = MulDiv(picture.xExt, GetDeviceCaps(played.dc(), LOGPIXELSX), 2540);
        const int height = MulDiv(picture.yExt, GetDeviceCaps(played.dc(), LOGPIXELSY), 2540);
        // The mapping mode has to be set before the extents, since Windows ignores window and
        // viewport extents in fixed modes such as MM_TEXT. Equal extents then give a scale of one
        // to one.
        SetMapMode(played.dc(), MM_ANISOTROPIC);
        SetWindowExtEx(played.dc(), width, height, nullptr);
        SetViewportExtEx(played.dc(), width, height, nullptr);
        PlayMetaFile(played.dc(), picture.hMF);
        DeleteMetaFile(picture.hMF);
        EXPECT_EQ(played.extent(OleServer::color).left, 41);
        EXPECT_EQ(played.count(OleServer::color), 120 * 50);

        EXPECT_EQ(ztSaveOle(path.c_str(), report), 0);
        // The stream starts with a four-byte length, which substr(4) skips to reach the server's
        // own image.
        EXPECT_EQ(OleServer::stateIn(readElement(path, L"olestg", L"ole_1").substr(4)), "kept");

        // With 1 as the second argument the running object is released, not just marked for new
        // data. The next paint must bring it back from the state the report still holds.
        ztOleReset(report, 1);
        EXPECT_THAT(server.objects, IsEmpty());
        paint(report);
        EXPECT_EQ(pixelAt(report, 100, 85), OleServer::color);
    }
    const Report plain{rows};
    EXPECT_EQ(ztOleGetControlInfo(plain), nullptr);
    // Freed without a paint, so the object is never drawn. The fixture's destructor then checks
    // that neither an object nor a temporary file remains.
    ztFree(loadWithObject(withObject(""), "never shown"));
}

// The host name of 200 characters must reach the server as its first 127. The second count rules
// out a cut that is one character too late.
TEST_F(ReportOle, LongNamesAreCutForTheServer) {
    const std::string name(200, 'n');
    const Report report{loadWithObject(withObject("clientname='" + name + "'"), "s")};
    paint(report);
    EXPECT_EQ(server.calls("SetHostNames Zentable/" + name.substr(0, 127)), 1);
    EXPECT_EQ(server.calls("SetHostNames Zentable/" + name.substr(0, 128)), 0);
}

// Loading and painting alone send nothing, so the saved picture stays as it was. A reset with 0
// asks for one transfer: the two paints after it yield a single text, with strings in quotes, a
// tab between columns and CRLF after each row.
TEST_F(ReportOle, BoundObjectIsSentItsRowsOnceAfterEachReset) {
    const Report report{loadWithObject(withObject("target='name, qty'"), "s")};
    paint(report);
    EXPECT_THAT(server.received, IsEmpty());

    ztOleReset(report, 0);
    paint(report);
    paint(report);
    EXPECT_THAT(texts(server), ElementsAre("\"a\"\t1\r\n\"b\"\t2.5\r\n\"a\"\t4\r\n"));
    EXPECT_EQ(server.received.front().first, CF_TEXT);
    EXPECT_EQ(pixelAt(report, 100, 85), OleServer::color);

    report.send(ZTM_RETRIEVE);  // no connection: the rows go, and the object is sent none
    server.received.clear();
    paint(report);
    EXPECT_THAT(server.received, IsEmpty());
}

// The 'a' rows add up to 1 + 4 = 5 and 'b' keeps 2.5, one line per group.
TEST_F(ReportOle, GroupsGiveOneLineEachWithTheirTotals) {
    const Report report{loadWithObject(withObject("groupby='name' target='name, sum(qty for object)'"), "s")};
    ztOleReset(report, 0);
    paint(report);
    EXPECT_THAT(texts(server), ElementsAre("\"a\"\t5\r\n\"b\"\t2.5\r\n"));
    EXPECT_EQ(report.text(1, "name"), "a");
    // Sorting by name would have put the second 'a' in row 2. Finding 'b' there shows that
    // grouping for the object leaves the report's own row order as it was.
    EXPECT_EQ(report.text(2, "name"), "b");
}

// In the first case the name decides the order, giving 1, 4, 2.5; ordering by qty would give 1,
// 2.5, 4. In the others the rows with qty over 2 total 2.5 + 4 = 6.5. False sorts before true, so
// 1 comes first there, and dates and times sort from early to late.
TEST_F(ReportOle, GroupsAreOrderedByTheirLastExpressionAndBooleansByValue) {
    const std::pair<std::string, std::string> cases[] = {
        {"groupby='qty, name' target='name, sum(qty for object)'", "\"a\"\t1\r\n\"a\"\t4\r\n\"b\"\t2.5\r\n"},
        {"groupby='qty > 2' target='sum(qty for object)'", "1\r\n6.5\r\n"},
        {"groupby='date(if(qty > 2, \"2000-01-01\", \"2000-02-01\"))' target='sum(qty for object)'", "6.5\r\n1\r\n"},
        {"groupby='time(if(qty > 2, \"10:00:00\", \"09:00:00\"))' target='sum(qty for object)'", "1\r\n6.5\r\n"},
    };
    for (const auto& [settings, expected] : cases) {
        // The server is shared by the cases, so what the previous report sent has to go before the
        // next one paints.
        server.received.clear();
        const Report report{loadWithObject(withObject(settings), "s")};
        ztOleReset(report, 0);
        paint(report);
        EXPECT_THAT(texts(server), ElementsAre(expected)) << settings;
    }
}

// The object sits in the detail band, so one paint draws it three times, each time with the
// quantity of that row alone. No ztOleReset is needed for this range, and the objects are gone
// again once the paint is over.
TEST_F(ReportOle, GivenRowRangeSendsItsRowOnEveryPaint) {
    const Report report{loadWithObject(rows + " ole(band=detail name=pic x='200' y='0' width='40' height='18'"
                                              " binaryindex=1 displaytype=1 range=65534 target='qty')",
                                       "s")};
    server.received.clear();
    paint(report);
    EXPECT_THAT(texts(server), ElementsAre("1\r\n", "2.5\r\n", "4\r\n"));
    EXPECT_THAT(server.objects, IsEmpty());
    // Rows are 20 high, so y=28 falls 8 units into the second row, inside the object's height of
    // 18. This shows that copies after the first are drawn too.
    EXPECT_EQ(pixelAt(report, 220, 28), OleServer::color);
}

// The server's user type selects the format: Word gets RTF instead of tab-separated text. Values
// stand in table cells without quotes, and braces and backslashes, which RTF reserves, each get a
// backslash in front, so 1{\} is written as 1\{\\\}.
TEST_F(ReportOle, WordIsSentAnRtfTableAndSavesIt) {
    server.userType = L"Microsoft Word Document";
    const Report report{loadWithObject(withObject("target='name, string(qty) + \"{\\}\"'"), "s")};
    ztOleReset(report, 0);
    paint(report);
    ASSERT_EQ(server.received.size(), 1u);
    EXPECT_EQ(server.received[0].first, RegisterClipboardFormatA("Rich Text Format"));
    // Going through c_str() drops the terminating zero and anything after it; otherwise the
    // ends_with check below would look at the zero.
    const std::string rtf = server.received[0].second.c_str();
    EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi \\deff4\\deflang1033{\\fonttbl"));
    EXPECT_THAT(rtf, HasSubstr("\\trowd \\trgaph108\\trleft-108  \\cellx1157 \\cellx2657 \\pard\\plain \\intbl "
                               "\\f4\\fs20 a\\cell 1\\{\\\\\\}\\cell \\pard \\intbl \\row \\trowd"));
    EXPECT_TRUE(rtf.ends_with("\\pard \\intbl \\row \\pard \\par }"));
    EXPECT_EQ(server.calls("Update"), 1);
    EXPECT_GE(server.calls("Save"), 1);
}

// Excel's sheet as far as the transfer touches it: Cells(row, column).Value = 99.
class Sheet final : public IDispatch {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = iid == IID_IUnknown || iid == IID_IDispatch ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    // The counts are fixed and Release deletes nothing, because the sheet is a local variable of
    // the test. For the same reason QueryInterface and Invoke can hand out this without counting.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Only the first name is looked up. 0 marks an unknown name here, so the known ones start at
    // 1.
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* id) override {
        *id = std::wstring{names[0]} == L"Cells" ? 1 : std::wstring{names[0]} == L"Value" ? 2 : 0;
        return *id ? S_OK : DISP_E_UNKNOWNNAME;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        if (id == 1) {
            // IDispatch passes arguments in reverse order: for Cells(3, 2), rgvarg[1] holds the
            // row 3 and rgvarg[0] the column 2.
            calls.push_back("Cells(" + std::to_string(parameters->rgvarg[1].lVal) + ", " +
                            std::to_string(parameters->rgvarg[0].lVal) + ")");
            result->vt = VT_DISPATCH;
            // The sheet stands in for the cell as well, so the following Value call arrives in
            // this same Invoke and both land in one list in call order.
            result->pdispVal = this;
            return S_OK;
        }
        // A property put must name its value argument DISPID_PROPERTYPUT. The record ends in "
        // put" if it does, and gains " ?" if the flags are anything but a plain put, so either
        // slip changes the text the test compares.
        const bool named = parameters->cNamedArgs == 1 && parameters->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
        calls.push_back("Value " + std::to_string(parameters->rgvarg[0].dblVal) + (named ? " put" : "") +
                        (flags == DISPATCH_PROPERTYPUT ? "" : " ?"));
        return S_OK;
    }

    std::vector<std::string> calls;
};

// Three rows and two columns make Cells(3, 2) the last cell, and it is set to 99 once. A count of
// zero for InitNew shows that the object in use afterwards was loaded from storage, not created
// empty.
TEST_F(ReportOle, ExcelGetsItsLastCellTouchedAndIsReloaded) {
    Sheet sheet;
    server.automation = &sheet;
    server.userType = L"Microsoft Excel Worksheet";
    const Report report{loadWithObject(withObject("target='name, qty'"), "sheet")};
    ztOleReset(report, 0);
    paint(report);
    EXPECT_THAT(sheet.calls, ElementsAre("Cells(3, 2)", "Value 99.000000 put"));
    EXPECT_EQ(texts(server).size(), 1u);
    EXPECT_EQ(server.objects.size(), 1u);  // the reloaded copy
    EXPECT_EQ(server.calls("InitNew"), 0);
    // The sheet ends with this test while the server lives on in the fixture, so the pointer must
    // not stay behind.
    server.automation = nullptr;
}

// With this user type the text opens with a bare CRLF, so the three rows fill lines two to four.
// The format is otherwise that of the plain text transfer.
TEST_F(ReportOle, GraphTextBeginsWithAnEmptyLine) {
    server.userType = L"Microsoft Graph 97 Chart";
    const Report report{loadWithObject(withObject("target='qty'"), "s")};
    ztOleReset(report, 0);
    paint(report);
    EXPECT_THAT(texts(server), ElementsAre("\r\n1\r\n2.5\r\n4\r\n"));
}

// Runs a whole activation: double click, menu from the host, placement, a refused deactivation,
// and the click beside the object that ends it.
TEST_F(ReportOle, DoubleClickActivatesInPlaceUntilAClickBeside) {
    Report report{loadWithObject(withObject("activation=1"), "s")};
    paint(report);
    const HMENU file = CreatePopupMenu();
    // The host supplies its menus in two steps: the query event sets how many there are, and the
    // value event then fills in the entries.
    report.on(ZT_EVENT_OLE_QUERY, [&](const ZtNotifyArgs&) {
        ztOleGetControlInfo(report)->menuItemCount = 1;
        return 0;
    });
    report.on(ZT_EVENT_OLE_VALUE, [&](const ZtNotifyArgs&) {
        ztOleGetControlInfo(report)->menuItems[0] = {file, 0, "File", OLE_MENU_FILE};
        return 0;
    });
    // These are the four messages Windows sends for a real double click, in their order. The
    // single click at the start must not activate the object, so the activation count stays at 1.
    SendMessageA(report, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 85));
    SendMessageA(report, WM_LBUTTONUP, 0, MAKELPARAM(100, 85));
    SendMessageA(report, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 85));
    SendMessageA(report, WM_LBUTTONUP, 0, MAKELPARAM(100, 85));
    EXPECT_EQ(report.raised(ZT_EVENT_OLE_ACTIVATE), 1);
    EXPECT_EQ(server.calls("DoVerb 0"), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_OLE_INPLACE_ACTIVE), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_OLE_QUERY), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_OLE_VALUE), 1);
    const ZtOleState* state = ztOleGetControlInfo(report);
    ASSERT_NE(state->activeObject, nullptr);
    EXPECT_EQ(state->window, static_cast<HWND>(report));
    char caption[20] = "";
    GetMenuStringA(GetMenu(report.frame()), 0, caption, sizeof caption, MF_BYPOSITION);
    EXPECT_STREQ(caption, "File");
    RECT place{};
    GetWindowRect(server.last().window, &place);
    // Mapping from nullptr converts from screen coordinates, and the count of 2 treats the RECT as
    // its two corner points. The object's x of 40 appears at 41 in the frame.
    MapWindowPoints(nullptr, report.frame(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 41);
    EXPECT_EQ(place.top, 60);

    server.refusesDeactivation = true;
    // A refusal returns 0 in both calls, but only the one with 0 as second argument leaves a
    // ZTM_OLEDEACTIVATE message in the queue for another try. Its lParam carries the third
    // argument, here 7.
    EXPECT_EQ(ztOleDeactivate(report, 1, 0), 0u);
    MSG retry;
    EXPECT_FALSE(PeekMessageA(&retry, report, ZTM_OLEDEACTIVATE, ZTM_OLEDEACTIVATE, PM_NOREMOVE));
    EXPECT_EQ(ztOleDeactivate(report, 0, 7), 0u);
    // PM_REMOVE takes the message out, so no later message loop can act on it.
    ASSERT_TRUE(PeekMessageA(&retry, report, ZTM_OLEDEACTIVATE, ZTM_OLEDEACTIVATE, PM_REMOVE));
    EXPECT_EQ(retry.lParam, 7);
    server.refusesDeactivation = false;

    SendMessageA(report, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 150));
    SendMessageA(report, WM_LBUTTONUP, 0, MAKELPARAM(300, 150));
    EXPECT_EQ(report.raised(ZT_EVENT_OLE_NOTIFY_19), 1);
    EXPECT_EQ(state->activeObject, nullptr);
    // With nothing active the answer is 0 as well, so 0 alone does not tell a refusal from an idle
    // report. A deactivation that succeeds returns 1.
    EXPECT_EQ(ztOleDeactivate(report, 0, 0), 0u);
}

// While an object is active in place, the report tells it and the host when its window is activated or not.
TEST_F(ReportOle, TheActiveObjectFollowsTheWindowsActivation) {
    Report report{loadWithObject(withObject("activation=1"), "s")};
    paint(report);
    SendMessageA(report, WM_ACTIVATE, WA_ACTIVE, 0);
    // The object has been drawn but not activated, so the window's activation raises neither
    // event.
    EXPECT_EQ(report.raised(ZT_EVENT_WINDOW_ACTIVATED) + report.raised(ZT_EVENT_WINDOW_DEACTIVATED), 0);

    SendMessageA(report, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 85));
    SendMessageA(report, WM_LBUTTONUP, 0, MAKELPARAM(100, 85));
    ASSERT_NE(ztOleGetControlInfo(report)->activeObject, nullptr);
    SendMessageA(report, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(report.raised(ZT_EVENT_WINDOW_ACTIVATED), 1);
    SendMessageA(report, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(report.raised(ZT_EVENT_WINDOW_DEACTIVATED), 1);
    // Activated while minimised counts as deactivated.
    SendMessageA(report, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), 0);
    EXPECT_EQ(report.raised(ZT_EVENT_WINDOW_DEACTIVATED), 2);
    EXPECT_EQ(report.raised(ZT_EVENT_WINDOW_ACTIVATED), 1);
    EXPECT_EQ(ztOleDeactivate(report, 0, 0), 1u);
}

// The host destroys the window from inside the event, while the double click is still being
// handled further up the stack. Activation has to return without using the report again, and the
// server's object must have been released.
TEST_F(ReportOle, AHostThatDestroysTheReportInAnEventLosesNothing) {
    Report report{loadWithObject(withObject("activation=1"), "s")};
    paint(report);
    report.on(ZT_EVENT_OLE_INPLACE_ACTIVE, [&](const ZtNotifyArgs&) { return report.destroy(), 0; });
    SendMessageA(report, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 85));
    EXPECT_FALSE(IsWindow(report));
    EXPECT_THAT(server.objects, IsEmpty());
}

}  // namespace

namespace {

using namespace fixtures;

// The value say "hi" is sent as "say ""hi""": each inner quote is doubled, then the whole is put
// in quotes.
TEST_F(ReportOle, QuotesInsideTextValuesAreDoubled) {
    const std::string quoted =
        "release 5; zentable(units=1) detail(height=20)"
        " table(column=(type=char(10) name=name dbname='name'))"
        " data('say \"hi\"',)"
        " ole(band=foreground x='40' y='60' width='120' height='50' binaryindex=1"
        " displaytype=1 target='name')";
    const Report report{loadWithObject(quoted, "s")};
    ztOleReset(report, 0);
    paint(report);
    EXPECT_THAT(texts(server), ElementsAre("\"say \"\"hi\"\"\"\r\n"));
}

TEST_F(ReportOle, NoticesAreAnsweredForTheObjectsPlace) {
    Report report{loadWithObject(withObject("activation=1"), "s")};
    paint(report);
    SendMessageA(report, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 85));
    void* object = ztOleGetControlInfo(report)->activeObject;
    ASSERT_NE(object, nullptr);

    // The slots start at -1, so the result shows which of them the call filled in and which it
    // left alone. The first element is the return value.
    const auto ask = [&](uint32_t code) {
        OleNotifyBlock block{code, 0, {-1, -1, -1, -1}};
        const int32_t answer = ZT_ole_control_notify(&block, object);
        return std::array<intptr_t, 5>{answer, block.data[0], block.data[1], block.data[2], block.data[3]};
    };
    const auto window = [](HWND handle) { return reinterpret_cast<intptr_t>(handle); };
    RECT frame{};
    GetClientRect(report.frame(), &frame);
    EXPECT_EQ(ask(OLE_ASK_WINDOW), (std::array<intptr_t, 5>{0, window(report), -1, -1, -1}));
    EXPECT_EQ(ask(OLE_ASK_FRAME_WINDOW), (std::array<intptr_t, 5>{0, window(report.frame()), -1, -1, -1}));
    // In the frame's coordinates: 41 + 120 = 161 and 60 + 50 = 110.
    EXPECT_EQ(ask(OLE_ASK_RECTANGLE), (std::array<intptr_t, 5>{0, 41, 60, 161, 110}));
    EXPECT_EQ(ask(OLE_ASK_CLIPPING_RECTANGLE), (std::array<intptr_t, 5>{0, 0, 0, frame.right, frame.bottom}));
    EXPECT_EQ(ask(OLE_ASK_MDI), (std::array<intptr_t, 5>{0, 0, -1, -1, -1}));
    EXPECT_EQ(ask(OLE_ASK_WINDOW_CONTEXT), (std::array<intptr_t, 5>{0, 1, -1, -1, -1}));
    EXPECT_EQ(ask(OLE_ASK_FONT)[0], 1);
    EXPECT_EQ(ask(OLE_NOTIFY_STATUS_TEXT), (std::array<intptr_t, 5>{0, -1, -1, -1, -1}));
    // An unknown code is answered with 0 and not treated as an error.
    EXPECT_EQ(ask(200)[0], 0);

    ztOleDeactivate(report, 1, 0);
    OleNotifyBlock borders{OLE_NOTIFY_SET_FRAME_BORDER, 0, {0, 0, 0, 0}};
    EXPECT_EQ(ZT_ole_control_notify(&borders, object), 0);
    // A border of zero width was accepted; 5000 is refused with 1. Without an object the same
    // block gets 0.
    borders.data[0] = 5000;
    EXPECT_EQ(ZT_ole_control_notify(&borders, object), 1);
    EXPECT_EQ(ZT_ole_control_notify(&borders, nullptr), 0);
}

}  // namespace

namespace {

using namespace fixtures;

// A copy of the object stands in each group's header, so one paint sends two texts: rows 1 and 2
// for 'a', row 3 for 'b'. As with the detail range, no reset is needed first.
TEST_F(ReportOle, GroupRangeSendsTheRowsOfEachGroup) {
    const std::string grouped =
        "release 5; zentable(units=1) detail(height=20)"
        " table(column=(type=char(10) name=name dbname='name')"
        " column=(type=number name=qty dbname='qty'))"
        " data('a', 1, 'a', 2, 'b', 3,)"
        " group(level=1 header.height=30 by=('name'))"
        " ole(band=header.1 x='200' y='2' width='40' height='24' binaryindex=1"
        " displaytype=1 range=1 target='qty')";
    const Report report{loadWithObject(grouped, "s")};
    server.received.clear();
    paint(report);
    EXPECT_THAT(texts(server), ElementsAre("1\r\n2\r\n", "3\r\n"));
}

}  // namespace

namespace {

using namespace fixtures;

// Gives the window's outer rectangle in the client coordinates of the other window.
RECT placeIn(HWND window, HWND in) {
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, in, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

TEST_F(ReportOle, AnMdiObjectMovesTheHostsBorderWindow) {
    Report report{loadWithObject(withObject("activation=1"), "s")};
    paint(report);
    SendMessageA(report, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 85));
    // A reference, not a copy: the host sets mdi and borderWindow by writing into the report's own
    // state.
    ZtOleState& state = *ztOleGetControlInfo(report);
    ASSERT_NE(state.activeObject, nullptr);
    const HWND border = CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, report.frame(), nullptr, nullptr, nullptr);
    RECT frame{};
    GetClientRect(report.frame(), &frame);

    state.mdi = 1;
    OleNotifyBlock mdi{OLE_ASK_MDI, 0, {}};
    ZT_ole_control_notify(&mdi, state.activeObject);
    EXPECT_EQ(mdi.data[0], 1);
    OleNotifyBlock borders{OLE_NOTIFY_SET_FRAME_BORDER, 0, {10, 20, 30, 40}};
    EXPECT_EQ(ZT_ole_control_notify(&borders, state.activeObject), 0);  // no border window yet: nothing moves
    // The window was created at 0 with a width of 10, so a right edge of 10 means it has not
    // moved.
    EXPECT_EQ(placeIn(border, report.frame()).right, 10);

    state.borderWindow = border;
    EXPECT_EQ(ZT_ole_control_notify(&borders, state.activeObject), 0);
    // One pixel more on every side, since the object is not a custom control.
    const RECT moved = placeIn(border, report.frame());
    EXPECT_EQ(moved.left, 9);
    EXPECT_EQ(moved.top, 19);
    EXPECT_EQ(moved.right, frame.right - 30 + 1);
    EXPECT_EQ(moved.bottom, frame.bottom - 40 + 1);

    // The state is put back before the border window is destroyed, so that the deactivation below
    // does not find a handle to a dead window.
    state.mdi = 0;
    state.borderWindow = nullptr;
    DestroyWindow(border);
    ztOleDeactivate(report, 1, 0);
}

// A reset with 1 releases the object even while it is active. The state must then hold no pointer
// to it, and the server's refusal has no effect, on closing the window either.
TEST_F(ReportOle, ReleasingTheActiveObjectEndsItsActivation) {
    Report report{loadWithObject(withObject("activation=1"), "s")};
    paint(report);
    SendMessageA(report, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 85));
    const ZtOleState& state = *ztOleGetControlInfo(report);
    void* object = state.activeObject;
    ASSERT_NE(object, nullptr);
    server.refusesDeactivation = true;  // it is not asked: its control is gone

    ztOleReset(report, 1);
    EXPECT_EQ(state.activeObject, nullptr);
    EXPECT_EQ(state.activeControl, nullptr);
    EXPECT_EQ(ztOleDeactivate(report, 0, 0), 0u);
    EXPECT_EQ(report.send(WM_CLOSE), 0);
    OleNotifyBlock where{OLE_ASK_RECTANGLE, 0, {-1, -1, -1, -1}};
    EXPECT_EQ(ZT_ole_control_notify(&where, object), 0);
    // The slots began at -1, so the combined value is 0 only if each of the four was overwritten
    // with 0. The old object pointer serves here merely as a key that matches no shown copy.
    EXPECT_EQ(where.data[0] | where.data[1] | where.data[2] | where.data[3], 0);  // no copy is shown
    server.refusesDeactivation = false;
}

// With sizetodisplay=1 the x, y, width and height of the definition do not count: (20, 20) lies
// outside them and still has the object's colour.
TEST_F(ReportOle, AnObjectThatFillsTheReportIsPlacedInsideItsMargins) {
    Report report{loadWithObject(withObject("activation=1 sizetodisplay=1"), "s")};
    paint(report);
    EXPECT_EQ(pixelAt(report, 20, 20), OleServer::color);  // drawn over the whole window

    SendMessageA(report, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 85));
    void* object = ztOleGetControlInfo(report)->activeObject;
    ASSERT_NE(object, nullptr);
    RECT frame{};  // with the server's menu in it
    GetClientRect(report.frame(), &frame);
    const auto ask = [&](uint32_t code) {
        OleNotifyBlock block{code, 0, {-1, -1, -1, -1}};
        ZT_ole_control_notify(&block, object);
        return RECT{static_cast<LONG>(block.data[0]), static_cast<LONG>(block.data[1]),
                    static_cast<LONG>(block.data[2]), static_cast<LONG>(block.data[3])};
    };
    // Puts both rectangles into the failure message, which a bare EqualRect would not show.
    const auto same = [](const RECT& a, const RECT& b) {
        return testing::AssertionResult(EqualRect(&a, &b) != 0)
               << a.left << "," << a.top << "," << a.right << "," << a.bottom << " for " << b.left << "," << b.top
               << "," << b.right << "," << b.bottom;
    };
    // The insets are taken from the frame's client area. For one of 600 by 400 the object is
    // placed at 76, 38, 545, 372, and clipping leaves out one pixel on each side.
    const RECT inside{76, 38, frame.right - 55, frame.bottom - 28};
    EXPECT_TRUE(same(ask(OLE_ASK_RECTANGLE), inside));
    EXPECT_TRUE(same(ask(OLE_ASK_SCROLLED_RECTANGLE), inside));
    EXPECT_TRUE(same(ask(OLE_ASK_CLIPPING_RECTANGLE), {1, 1, frame.right - 1, frame.bottom - 1}));

    ztOleDeactivate(report, 1, 0);
    RECT client{};  // no longer active: the area it was drawn in, the report's client area
    GetClientRect(report, &client);
    MapWindowPoints(report, report.frame(), reinterpret_cast<POINT*>(&client), 2);
    EXPECT_TRUE(same(ask(OLE_ASK_RECTANGLE), client));
    GetClientRect(report.frame(), &frame);  // the frame's own menu is back
    EXPECT_TRUE(same(ask(OLE_ASK_CLIPPING_RECTANGLE), frame));
}

// A foreground object with this range gets the rows on screen, and a new set after scrolling,
// without a reset.
TEST_F(ReportOle, RowsInViewAreSentFromTheFirstShownRow) {
    std::string data;
    for (int row = 1; row <= 60; ++row) data += std::to_string(row) + ",";
    const Report report{
        loadWithObject("release 5; zentable(units=1) detail(height=20)"
                       " table(column=(type=number name=qty dbname='qty')) data(" +
                           data +
                           ")"
                           " ole(band=foreground x='200' y='0' width='40' height='18' binaryindex=1"
                           " displaytype=1 range=65535 target='qty')",
                       "s")};
    server.received.clear();
    paint(report);
    ASSERT_EQ(server.received.size(), 1u);
    const std::string first = texts(server).front();
    EXPECT_TRUE(first.starts_with("1\r\n2\r\n")) << first;
    // Each row ends in one line feed, so this is the number of rows sent. The bounds only require
    // more than two and fewer than all 60, since the exact number depends on the window's height.
    const auto shown = std::ranges::count(first, '\n');
    EXPECT_GT(shown, 2);
    EXPECT_LT(shown, 60);

    report.send(ZTM_SCROLLTOROW, 0, 21);
    server.received.clear();
    paint(report);
    ASSERT_EQ(server.received.size(), 1u);
    EXPECT_TRUE(texts(server).front().starts_with("21\r\n22\r\n")) << texts(server).front();
    // From row 21 on there are 40 rows left, enough to fill the window again, so the count stays
    // the same.
    EXPECT_EQ(std::ranges::count(texts(server).front(), '\n'), shown);
    EXPECT_THAT(server.objects, IsEmpty());  // made anew for each paint
}

}  // namespace
