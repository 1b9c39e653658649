/*
 * Drives the graph's property pages and checks what they leave in the graph. The pages from
 * BGR_GetPropertyPages are shown either in the system's modeless property sheet or, for the
 * general page alone, inside a window that records the messages it gets. A test changes a control,
 * sends the notification that belongs to the change, and compares request.copy, which the pages
 * edit, with the graph, which takes changes over on applying. Both helpers destroy their window
 * before they free the pages behind it.
 */
#include <gmock/gmock.h>

#include "fixtures/dialogs.h"
#include "fixtures/graph.h"
#include "resources/graph_ids.h"
#include "support/os/owners.h"

#include <commctrl.h>

using namespace fixtures;
using testing::ElementsAre;
using testing::StartsWith;

namespace {

// The graph's pages in the system's property sheet.
class Sheet {
public:
    // countApply gets the address of applies, so the object must stay where it was built while the
    // sheet is open.
    Sheet(BgrGraph* graph, BgrPageKind kind, int selector = 0) {
        request.graph = graph;
        request.kind = kind;
        request.selector = selector;
        request.onApply = countApply;
        request.onApplyArgument = &applies;
        EXPECT_EQ(BGR_GetPropertyPages(&request), 0);

        PROPSHEETHEADERA header{};
        header.dwSize = PROPSHEETHEADERA_V1_SIZE;
        // Modeless makes PropertySheetA return the sheet's window at once; a modal sheet would
        // return only after closing, and no test could work its controls.
        header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS;
        header.pszCaption = "Graph";
        header.nPages = request.pageCount;
        header.nStartPage = request.startPage;
        header.ppsp = reinterpret_cast<const PROPSHEETPAGEA*>(request.pages);
        frame = reinterpret_cast<HWND>(PropertySheetA(&header));
        pumpMessages();
    }

    ~Sheet() {
        DestroyWindow(frame);
        BGR_FreePropertyPages(&request);
    }

    // Ids are looked up on the page in front, so after turnTo the same id means another control.
    HWND page() const { return PropSheet_GetCurrentPageHwnd(frame); }
    HWND operator[](int id) const { return GetDlgItem(page(), id); }
    std::string text(int id) const { return windowText((*this)[id]); }
    bool enabled(int id) const { return IsWindowEnabled((*this)[id]); }
    void turnTo(int number) const { PropSheet_SetCurSel(frame, nullptr, number); }

    // Sends what the control itself would send after a user's action, then lets posted messages
    // run so that the next check sees their effects.
    void notify(int id, int code) const {
        SendMessageA(page(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>((*this)[id]));
        pumpMessages();
    }

    // A selection from 0 to -1 covers the whole text. The page takes the entry over when it hears
    // of the lost focus.
    void type(int id, const char* text) const {
        SendMessageA((*this)[id], EM_SETSEL, 0, -1);
        SendMessageA((*this)[id], EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
        notify(id, EN_KILLFOCUS);
    }

    // CB_SELECTSTRING takes the first entry that begins with the text and returns -1 if there is
    // none. It sends no CBN_SELCHANGE, so notify has to follow.
    void choose(int id, const char* entry) const {
        EXPECT_GE(SendMessageA((*this)[id], CB_SELECTSTRING, -1, reinterpret_cast<LPARAM>(entry)), 0) << entry;
        notify(id, CBN_SELCHANGE);
    }

    void toggle(int id) const {
        CheckDlgButton(page(), id, !IsDlgButtonChecked(page(), id));
        notify(id, BN_CLICKED);
    }

    void scroll(int id, int code) const {
        SendMessageA(page(), WM_VSCROLL, code, reinterpret_cast<LPARAM>((*this)[id]));
    }

    // Needs no notify, because a list view itself tells its parent when an item's state changes.
    // Items count from 0.
    void pickType(int item) const {
        ListView_SetItemState((*this)[IDC_GRAPH_GALLERY], item, LVIS_SELECTED, LVIS_SELECTED);
    }

    bool apply() const {
        const bool applied = PropSheet_Apply(frame);
        pumpMessages();
        return applied;
    }

    BgrPropertyPages request{};
    HWND frame;
    int applies = 0;

private:
    static void ZTAPI countApply(void* counter) { ++*static_cast<int*>(counter); }
};

// A frame of the host's own, which records what the general page tells it.
class OwnFrame {
public:
    // Stands in for the system's sheet: creates the first page from its own template and procedure
    // and passes the page structure as the creation parameter.
    explicit OwnFrame(BgrGraph* graph) {
        request.graph = graph;
        request.kind = BGR_PAGE_GENERAL;
        EXPECT_EQ(BGR_GetPropertyPages(&request), 0);
        WNDCLASSA frameClass{};
        frameClass.lpfnWndProc = record;
        frameClass.hInstance = GetModuleHandleA(nullptr);
        frameClass.lpszClassName = "graph test frame";
        // For a second OwnFrame this call fails, and the class registered by the first one serves
        // again.
        RegisterClassA(&frameClass);
        frame =
            CreateWindowA(frameClass.lpszClassName, "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
        const PROPSHEETPAGEA& general = reinterpret_cast<const PROPSHEETPAGEA*>(request.pages)[0];
        page = CreateDialogParamA(general.hInstance, general.pszTemplate, frame, general.pfnDlgProc,
                                  reinterpret_cast<LPARAM>(&general));
        pumpMessages();
    }

    // Destroying the frame takes its child page along. All frames share heard, so without the
    // clearing the next one would start with old messages.
    ~OwnFrame() {
        DestroyWindow(frame);
        BGR_FreePropertyPages(&request);
        heard.clear();
    }

    // What the page answers to a notification of the frame.
    LRESULT notify(int code) const {
        NMHDR header{frame, 0, static_cast<UINT>(code)};
        SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
        // A dialog procedure returns only whether it handled a message; the answer itself lies in
        // DWLP_MSGRESULT.
        return GetWindowLongPtrA(page, DWLP_MSGRESULT);
    }

    BgrPropertyPages request{};
    HWND frame = nullptr;
    HWND page = nullptr;
    // Each message as its number above WM_USER, with the page numbers of those that enable or disable a page.
    static inline std::vector<std::string> heard;

private:
    // The window procedure has no object to write to, which is why heard is static. WM_USER + 201
    // with wParam 5 becomes "201:5", while WM_USER + 104 becomes plain "104".
    static LRESULT CALLBACK record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message > WM_USER) {
            const bool namesPage = message == BGR_FRAME_ENABLE_PAGE || message == BGR_FRAME_DISABLE_PAGE;
            heard.push_back(std::to_string(message - WM_USER) + (namesPage ? ":" + std::to_string(wParam) : ""));
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
};

TEST(GraphPages, AFrameOfItsOwnHearsOfChangesAndPages) {
    const Graph graph{BGR_TYPE_BAR};
    graph.add("North", "a", 1);
    graph.add("South", "a", 2);
    {
        const OwnFrame frame{graph};
        // These arrived while the page was being created. A bar gets 201 for page 5 and 200 for
        // pages 6 and 7; the pie below gets 201 for all three.
        EXPECT_THAT(frame.heard, ElementsAre("204", "201:5", "200:6", "200:7"));
        frame.heard.clear();
        SetDlgItemTextA(frame.page, IDC_GRAPH_TITLE, "Sales");
        // Setting the text from the program does not leave the modified mark that typing would, so
        // it is set by hand.
        SendDlgItemMessageA(frame.page, IDC_GRAPH_TITLE, EM_SETMODIFY, TRUE, 0);
        SendMessageA(frame.page, WM_COMMAND, MAKEWPARAM(IDC_GRAPH_TITLE, EN_KILLFOCUS), 0);
        EXPECT_THAT(frame.heard, ElementsAre("104"));
        EXPECT_STREQ(BGR_GetTitle(graph), "");

        frame.heard.clear();
        EXPECT_EQ(frame.notify(PSN_APPLY), 0);
        EXPECT_THAT(frame.heard, ElementsAre("109"));
        EXPECT_STREQ(BGR_GetTitle(graph), "Sales");

        // Loaded here too, so that what it keeps outlasts the page's use of it.
        const HMODULE system = LoadLibraryA("vqsys050.dll");
        frame.notify(PSN_HELP);
        const auto lastHelpContext = support::exportOf<int(__stdcall*)()>(system, "QX_TestLastHelpContext");
        ASSERT_TRUE(lastHelpContext);
        EXPECT_EQ(lastHelpContext(), 171);
        FreeLibrary(system);
    }
    // The first frame has gone and emptied heard by now, so the list below holds the second
    // frame's messages alone.
    BGR_SetGraphType(graph, BGR_TYPE_PIE);
    const OwnFrame frame{graph};
    EXPECT_THAT(frame.heard, ElementsAre("204", "201:5", "201:6", "201:7"));
}

TEST(GraphPages, TheGraphChangesOnlyWhenApplied) {
    const Graph graph;
    const uint32_t blocks = graph.heap.live();
    {
        const Sheet sheet{graph, BGR_PAGE_GENERAL};
        // The copy of the empty graph has three series to show; the count of 0 at the end proves
        // that they do not reach the graph.
        EXPECT_EQ(BGR_GetSeriesCount(sheet.request.copy), 3);
        EXPECT_FALSE(sheet.enabled(IDC_GRAPH_ELEVATION));
        // Item 7 is the 3D bar, which has an elevation but no overlap.
        sheet.pickType(7);
        EXPECT_TRUE(sheet.enabled(IDC_GRAPH_ELEVATION));
        EXPECT_FALSE(sheet.enabled(IDC_GRAPH_OVERLAP));
        sheet.type(IDC_GRAPH_TITLE, "Sales");
        sheet.type(IDC_GRAPH_GAP, "40");
        // One line up turns the typed 40 into the 45 expected below.
        sheet.scroll(IDC_GRAPH_GAP_BAR, SB_LINEUP);
        sheet.scroll(IDC_GRAPH_PERSPECTIVE, SB_PAGEUP);
        sheet.choose(IDC_GRAPH_LEGEND, "Top");
        EXPECT_EQ(BGR_GetGraphType(graph), BGR_TYPE_COLUMN);
        EXPECT_STREQ(BGR_GetTitle(graph), "");

        EXPECT_TRUE(sheet.apply());
        EXPECT_EQ(sheet.request.applied, 1);
        EXPECT_EQ(sheet.applies, 1);
        EXPECT_EQ(BGR_GetPerspective(sheet.request.copy), 12);
    }
    EXPECT_EQ(BGR_GetGraphType(graph), BGR_TYPE_BAR_3D);
    EXPECT_STREQ(BGR_GetTitle(graph), "Sales");
    EXPECT_EQ(BGR_GetGap(graph), 45);
    EXPECT_EQ(BGR_GetLegend(graph), BGR_LEGEND_TOP);
    EXPECT_EQ(BGR_GetPerspective(graph), 2);
    EXPECT_EQ(BGR_GetSeriesCount(graph), 0);
    EXPECT_EQ(graph.heap.live(), blocks);
}

// An overlap of 150 puts the bar at 100 without a message, whereas a gap of 1200 is stored as 999
// and reported. "wide" is set without a loss of focus, so applying has to find it, and onApply is
// then not called.
TEST(GraphPages, BadPercentagesAreReported) {
    const Graph graph;
    const Sheet sheet{graph, BGR_PAGE_GENERAL};
    MessageBoxes boxes;
    sheet.type(IDC_GRAPH_OVERLAP, "150");
    EXPECT_EQ(GetScrollPos(sheet[IDC_GRAPH_OVERLAP_BAR], SB_CTL), 100);
    sheet.type(IDC_GRAPH_GAP, "1200");
    EXPECT_EQ(BGR_GetGap(sheet.request.copy), 999);
    SetWindowTextA(sheet[IDC_GRAPH_GAP], "wide");
    EXPECT_FALSE(sheet.apply());
    EXPECT_THAT(boxes.texts,
                ElementsAre(StartsWith("Entry '1200' not valid!\n\nThe spacing"), StartsWith("Entry 'wide'")));
    EXPECT_EQ(sheet.applies, 0);
}

// The limits open up once automatic scaling is off. A minimum of 60 over a maximum of 50 is
// refused on applying, while 10 passes. Turning pages before the second attempt shows that entries
// outlast a change of page.
TEST(GraphPages, AxisLimitsMustBeInOrder) {
    const Graph graph;
    const Sheet sheet{graph, BGR_PAGE_AXIS, BGR_AXIS_VALUES};
    EXPECT_FALSE(sheet.enabled(IDC_GRAPH_MAXIMUM));
    sheet.toggle(IDC_GRAPH_AUTO_SCALE);
    EXPECT_EQ(sheet.text(IDC_GRAPH_MAXIMUM), "100");
    sheet.type(IDC_GRAPH_MAXIMUM, "50");
    sheet.type(IDC_GRAPH_AXIS_LABEL, "Euros");
    sheet.choose(IDC_GRAPH_MAJOR_TICK, "Cross");

    MessageBoxes boxes;
    SetWindowTextA(sheet[IDC_GRAPH_MINIMUM], "60");
    EXPECT_FALSE(sheet.apply());
    EXPECT_THAT(boxes.texts, ElementsAre(StartsWith("Entry '60' not valid!")));

    sheet.type(IDC_GRAPH_MINIMUM, "10");
    sheet.turnTo(1);
    EXPECT_FALSE(sheet.enabled(IDC_GRAPH_AXIS_LABEL));
    sheet.turnTo(3);
    EXPECT_TRUE(sheet.apply());
    EXPECT_EQ(BGR_GetAxisMinVal(graph, BGR_AXIS_VALUES), 10);
    EXPECT_EQ(BGR_GetAxisMaxVal(graph, BGR_AXIS_VALUES), 50);
    EXPECT_EQ(BGR_GetAxisMajorTic(graph, BGR_AXIS_VALUES), BGR_TICK_CROSS);
    EXPECT_STREQ(BGR_GetAxisLabel(graph, BGR_AXIS_VALUES), "Euros");
}

// The axis page is already open when page 0 applies another type, so turning to it again must
// refresh its controls.
TEST(GraphPages, AnAxisPageFollowsAChangeOfType) {
    const Graph graph;
    const Sheet sheet{graph, BGR_PAGE_AXIS, BGR_AXIS_CATEGORY};
    EXPECT_FALSE(sheet.enabled(IDC_GRAPH_DROP_LINES));
    sheet.turnTo(0);
    sheet.pickType(5);
    EXPECT_TRUE(sheet.apply());
    sheet.turnTo(2);
    EXPECT_TRUE(sheet.enabled(IDC_GRAPH_DROP_LINES));
    EXPECT_EQ(sheet.text(IDC_GRAPH_DATA_TYPE), "Number");
}

TEST(GraphPages, EachTextKeepsItsOwnFont) {
    const Graph graph;
    const Sheet sheet{graph, BGR_PAGE_TEXT, BGR_TEXT_LEGEND};
    EXPECT_FALSE(sheet.enabled(IDC_GRAPH_TEXT_ROTATION));
    EXPECT_FALSE(sheet.enabled(IDC_GRAPH_ALIGNMENT));
    sheet.choose(IDC_GRAPH_FONT_STYLE, "Bold Italic");
    sheet.toggle(IDC_GRAPH_AUTO_SIZE);
    SetWindowTextA(sheet[IDC_GRAPH_SIZE], "18");
    sheet.notify(IDC_GRAPH_SIZE, CBN_EDITCHANGE);

    // LB_SELECTSTRING sends no LBN_SELCHANGE either. After the notification the same controls edit
    // the axis label, and the legend must keep its bold italic.
    SendMessageA(sheet[IDC_GRAPH_ELEMENTS], LB_SELECTSTRING, -1, reinterpret_cast<LPARAM>("Value Axis Label"));
    sheet.notify(IDC_GRAPH_ELEMENTS, LBN_SELCHANGE);
    EXPECT_EQ(sheet.text(IDC_GRAPH_TEXT_ROTATION), "90 Degrees Left");
    sheet.choose(IDC_GRAPH_TEXT_ROTATION, "45 Degrees Right");
    EXPECT_TRUE(sheet.apply());

    BgrDisplayAttr look{};
    BGR_GetDisplayAttributes(graph, BGR_TEXT_LEGEND, &look);
    EXPECT_EQ(+look.font.lfWeight, FW_BOLD);
    EXPECT_TRUE(look.font.lfItalic);
    // 18 points are 18 * 96 / 72 = 24 pixels at 96 dots per inch; the minus sign marks a character
    // height.
    EXPECT_EQ(+look.font.lfHeight, -24);
    EXPECT_TRUE(look.backColor & BGR_COLOR_TRANSPARENT);
    BGR_GetDisplayAttributes(graph, BGR_TEXT_VALUES_LABEL, &look);
    EXPECT_EQ(+look.font.lfWeight, FW_NORMAL);
    // Escapement counts tenths of a degree anticlockwise, so 45 degrees to the right are 360 - 45
    // = 315 degrees, or 3150.
    EXPECT_EQ(+look.font.lfEscapement, 3150);
}

// The message and the library's name are joined without a space, and the test expects exactly
// that.
TEST(GraphPages, AMissingFormatLibraryIsNamed) {
    const Graph graph;
    const Sheet sheet{graph, BGR_PAGE_TEXT, BGR_TEXT_TITLE};
    MessageBoxes boxes;
    sheet.notify(IDC_GRAPH_FORMAT_BUTTON, BN_CLICKED);
    EXPECT_THAT(boxes.texts, ElementsAre("Error loading Libraryvqztp050.dll"));
}

// A request without a graph yields -2, the axis and text dialogs yield -1 for this holder, and
// BGR_GraphDefDlg yields 0. The heap must be as full afterwards as before.
TEST(GraphPages, BadRequestsLeaveNothingBehind) {
    const Graph graph;
    const uint32_t blocks = graph.heap.live();
    BgrPropertyPages request{};
    EXPECT_EQ(BGR_GetPropertyPages(&request), -2);
    BgrGraphHolder holder{};
    holder.graph = graph;
    holder.axis = 3;
    EXPECT_EQ(BGR_GraphAXDlg(nullptr, &holder), -1);
    EXPECT_EQ(BGR_GraphTextDlg(nullptr, &holder), -1);
    EXPECT_EQ(BGR_GraphDefDlg(nullptr, &holder), 0);
    EXPECT_EQ(graph.heap.live(), blocks);
}

}  // namespace
