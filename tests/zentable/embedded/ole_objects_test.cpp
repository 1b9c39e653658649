#include "ole_report.h"

namespace {

using namespace fixtures;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string rows =
    "release 5; zentable(units=1) detail(height=20)"
    " table(column=(type=char(10) name=name dbname='name') column=(type=number name=qty dbname='qty'))"
    " data('a', 1, 'b', 2.5, 'a', 4,)";

std::string withObject(const std::string& settings) {
    return rows + " ole(band=foreground name=pic x='40' y='60' width='120' height='50' binaryindex=1 displaytype=1 " +
           settings + ")";
}

void paint(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

class ReportOle : public OleReportTest {};

TEST_F(ReportOle, SavedObjectIsDrawnAndSavedAgain) {
    {
        const Report report{loadWithObject(withObject("activation=1"), "kept")};
        paint(report);
        EXPECT_EQ(pixelAt(report, 100, 85), OleServer::color);
        EXPECT_EQ(pixelAt(report, 20, 85), pixelAt(report, 300, 150));
        ASSERT_NE(ztOleGetControlInfo(report), nullptr);

        EXPECT_EQ(ztSaveOle(path.c_str(), report), 0);
        EXPECT_EQ(OleServer::stateIn(readElement(path, L"olestg", L"ole_1").substr(4)), "kept");

        ztOleReset(report, 1);
        EXPECT_THAT(server.objects, IsEmpty());
        paint(report);
        EXPECT_EQ(pixelAt(report, 100, 85), OleServer::color);
    }
    const Report plain{rows};
    EXPECT_EQ(ztOleGetControlInfo(plain), nullptr);
    ztFree(loadWithObject(withObject(""), "never shown"));
}

TEST_F(ReportOle, LongNamesAreCutForTheServer) {
    const std::string name(200, 'n');
    const Report report{loadWithObject(withObject("clientname='" + name + "'"), "s")};
    paint(report);
    EXPECT_EQ(server.calls("SetHostNames Zentable/" + name.substr(0, 127)), 1);
    EXPECT_EQ(server.calls("SetHostNames Zentable/" + name.substr(0, 128)), 0);
}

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

TEST_F(ReportOle, GroupsGiveOneLineEachWithTheirTotals) {
    const Report report{loadWithObject(withObject("groupby='name' target='name, sum(qty for object)'"), "s")};
    ztOleReset(report, 0);
    paint(report);
    EXPECT_THAT(texts(server), ElementsAre("\"a\"\t5\r\n\"b\"\t2.5\r\n"));
    EXPECT_EQ(report.text(1, "name"), "a");
    EXPECT_EQ(report.text(2, "name"), "b");
}

TEST_F(ReportOle, GivenRowRangeSendsItsRowOnEveryPaint) {
    const Report report{loadWithObject(rows + " ole(band=detail name=pic x='200' y='0' width='40' height='18'"
                                              " binaryindex=1 displaytype=1 range=65534 target='qty')",
                                       "s")};
    server.received.clear();
    paint(report);
    EXPECT_THAT(texts(server), ElementsAre("1\r\n", "2.5\r\n", "4\r\n"));
    EXPECT_THAT(server.objects, IsEmpty());
    EXPECT_EQ(pixelAt(report, 220, 28), OleServer::color);
}

TEST_F(ReportOle, WordIsSentAnRtfTableAndSavesIt) {
    server.userType = L"Microsoft Word Document";
    const Report report{loadWithObject(withObject("target='name, string(qty) + \"{\\}\"'"), "s")};
    ztOleReset(report, 0);
    paint(report);
    ASSERT_EQ(server.received.size(), 1u);
    EXPECT_EQ(server.received[0].first, RegisterClipboardFormatA("Rich Text Format"));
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
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* id) override {
        *id = std::wstring{names[0]} == L"Cells" ? 1 : std::wstring{names[0]} == L"Value" ? 2 : 0;
        return *id ? S_OK : DISP_E_UNKNOWNNAME;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        if (id == 1) {
            calls.push_back("Cells(" + std::to_string(parameters->rgvarg[1].lVal) + ", " +
                            std::to_string(parameters->rgvarg[0].lVal) + ")");
            result->vt = VT_DISPATCH;
            result->pdispVal = this;
            return S_OK;
        }
        const bool named = parameters->cNamedArgs == 1 && parameters->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
        calls.push_back("Value " + std::to_string(parameters->rgvarg[0].dblVal) + (named ? " put" : "") +
                        (flags == DISPATCH_PROPERTYPUT ? "" : " ?"));
        return S_OK;
    }

    std::vector<std::string> calls;
};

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
    server.automation = nullptr;
}

TEST_F(ReportOle, GraphTextBeginsWithAnEmptyLine) {
    server.userType = L"Microsoft Graph 97 Chart";
    const Report report{loadWithObject(withObject("target='qty'"), "s")};
    ztOleReset(report, 0);
    paint(report);
    EXPECT_THAT(texts(server), ElementsAre("\r\n1\r\n2.5\r\n4\r\n"));
}

TEST_F(ReportOle, DoubleClickActivatesInPlaceUntilAClickBeside) {
    Report report{loadWithObject(withObject("activation=1"), "s")};
    paint(report);
    const HMENU file = CreatePopupMenu();
    report.on(ZT_EVENT_OLE_QUERY, [&](const ZtNotifyArgs&) {
        ztOleGetControlInfo(report)->menuItemCount = 1;
        return 0;
    });
    report.on(ZT_EVENT_OLE_VALUE, [&](const ZtNotifyArgs&) {
        ztOleGetControlInfo(report)->menuItems[0] = {file, 0, "File", OLE_MENU_FILE};
        return 0;
    });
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
    MapWindowPoints(nullptr, report.frame(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 41);
    EXPECT_EQ(place.top, 60);

    server.refusesDeactivation = true;
    EXPECT_EQ(ztOleDeactivate(report, 1, 0), 0u);
    MSG retry;
    EXPECT_FALSE(PeekMessageA(&retry, report, ZTM_OLEDEACTIVATE, ZTM_OLEDEACTIVATE, PM_NOREMOVE));
    EXPECT_EQ(ztOleDeactivate(report, 0, 7), 0u);
    ASSERT_TRUE(PeekMessageA(&retry, report, ZTM_OLEDEACTIVATE, ZTM_OLEDEACTIVATE, PM_REMOVE));
    EXPECT_EQ(retry.lParam, 7);
    server.refusesDeactivation = false;

    SendMessageA(report, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 150));
    SendMessageA(report, WM_LBUTTONUP, 0, MAKELPARAM(300, 150));
    EXPECT_EQ(report.raised(ZT_EVENT_OLE_NOTIFY_19), 1);
    EXPECT_EQ(state->activeObject, nullptr);
    EXPECT_EQ(ztOleDeactivate(report, 0, 0), 0u);
}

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
    EXPECT_EQ(ask(OLE_ASK_RECTANGLE), (std::array<intptr_t, 5>{0, 41, 60, 161, 110}));
    EXPECT_EQ(ask(OLE_ASK_CLIPPING_RECTANGLE), (std::array<intptr_t, 5>{0, 0, 0, frame.right, frame.bottom}));
    EXPECT_EQ(ask(OLE_ASK_MDI), (std::array<intptr_t, 5>{0, 0, -1, -1, -1}));
    EXPECT_EQ(ask(OLE_ASK_WINDOW_CONTEXT), (std::array<intptr_t, 5>{0, 1, -1, -1, -1}));
    EXPECT_EQ(ask(OLE_ASK_FONT)[0], 1);
    EXPECT_EQ(ask(OLE_NOTIFY_STATUS_TEXT), (std::array<intptr_t, 5>{0, -1, -1, -1, -1}));
    EXPECT_EQ(ask(200)[0], 0);

    ztOleDeactivate(report, 1, 0);
    OleNotifyBlock borders{OLE_NOTIFY_SET_FRAME_BORDER, 0, {0, 0, 0, 0}};
    EXPECT_EQ(ZT_ole_control_notify(&borders, object), 0);
    borders.data[0] = 5000;
    EXPECT_EQ(ZT_ole_control_notify(&borders, object), 1);
    EXPECT_EQ(ZT_ole_control_notify(&borders, nullptr), 0);
}

}  // namespace

namespace {

using namespace fixtures;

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
