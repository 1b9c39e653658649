#include <zentable/connection.h>
#include <zentable/crosstab.h>
#include <zentable/persistence.h>
#include <zentable/messages.h>

#include "crosstab.h"
#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/library.h"

using namespace crosstab_test;
using testing::ElementsAre;

namespace {

// What the host's report control shows in the dialog: one item a row, 166 thousandths of an inch high, and the three
// rectangles of the drop marker.
const std::string listReport =
    "zentable(units=2 color=16777215) detail(height=166) table(column=(type=char(200) name=item dbname='item')) "
    "column(band=detail id=1 x='20' y='10' width='1200' height='140') "
    "rectangle(band=foreground name=r1 x='0' y='0' width='1000' height='20' brush.color='0') "
    "rectangle(band=foreground name=r2 x='0' y='0' width='20' height='72' brush.color='0') "
    "rectangle(band=foreground name=r3 x='900' y='0' width='20' height='72' brush.color='0')";

LRESULT CALLBACK toParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(GetParent(window), message, wParam, lParam);
}

class CrosstabDialog : public testing::Test {
protected:
    CrosstabDialog() {
        GetCurrentDirectoryA(MAX_PATH, previous);
        SetCurrentDirectoryA(folder.path().c_str());
        fixtures::writeFile("qxtyp050.dll", fixtures::emptyLibrary());
        ZtInstance* instance = fixtures::compileReport(listReport);
        EXPECT_EQ(ztSaveLibrary(instance, "qxtyp050.dll", "crosstab.zto"), 1);
        ztFree(instance);
        WNDCLASSA hostClass{.style = CS_GLOBALCLASS,
                            .lpfnWndProc = ztWinProc,
                            .cbWndExtra = sizeof(void*),
                            .hInstance = GetModuleHandleA(nullptr),
                            .lpszClassName = "qxzt050"};
        RegisterClassA(&hostClass);
    }
    ~CrosstabDialog() override { SetCurrentDirectoryA(previous); }

    static std::vector<std::string> items(HWND dialog, int id) {
        const HWND list = GetDlgItem(dialog, id);
        std::vector<std::string> texts;
        const auto count = SendMessageA(list, ZTM_ROWCOUNT, 0, 0);
        for (int row = 1; row <= count; ++row) {
            char text[256] = "";
            ztGetItemString(list, row, 1, text, sizeof text, ZT_BUFFER_PRIMARY, 0);
            texts.emplace_back(text);
        }
        return texts;
    }

    const fixtures::TempFolder folder;
    char previous[MAX_PATH] = "";
    const fixtures::Database db{salesRows};
};

const std::string yearsByRegion =
    staticCrosstab(column("region", "char(10)"), column("amount", "number") + column("amount_1", "number"),
                   "crosstabdata=\"1995\t1996\"", "select region, yr, amount from sales", "yr", "region",
                   "sum(amount for crosstab)", 3);

TEST_F(CrosstabDialog, ShowsTheSourceColumnsAndTheListsAndCancelChangesNothing) {
    fixtures::Report report{yearsByRegion, {.width = 300, .height = 120, .style = WS_VISIBLE}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    bool shown = false;
    fixtures::NextDialog script{[&](HWND dialog) {
        shown = true;
        EXPECT_EQ(fixtures::windowText(dialog), "Crosstab Definition");
        EXPECT_THAT(items(dialog, 114), ElementsAre("region", "yr", "amount"));
        EXPECT_THAT(items(dialog, 111), ElementsAre("yr"));
        EXPECT_THAT(items(dialog, 112), ElementsAre("region"));
        EXPECT_THAT(items(dialog, 113), ElementsAre("sum(amount for crosstab)"));
        EXPECT_EQ(IsDlgButtonChecked(dialog, 118), BST_CHECKED);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        fixtures::pumpMessages();
        const fixtures::Canvas picture{dialog};
        SetCurrentDirectoryA(previous);
        picture.save("crosstab_dialog");
        SetCurrentDirectoryA(folder.path().c_str());
        fixtures::press(dialog, IDCANCEL);
    }};
    EXPECT_EQ(ztCrosstabDLG(report), 0);
    EXPECT_TRUE(shown);
    EXPECT_THAT(rowsOf(report), testing::UnorderedElementsAre("East|30|5", "West|7|3", "North|<null>|100"));
    EXPECT_EQ(report.describe("zentable.crosstab.columns"), "yr");
}

// Presses the mouse on a row of one list and lets it go over the middle of another.
void drag(HWND dialog, int from, int row, int to) {
    for (const int id : {111, 112, 113, 114})
        SendDlgItemMessageA(dialog, id, ZTM_SETCALLBACK, 0, reinterpret_cast<LPARAM>(toParent));
    const HWND source = GetDlgItem(dialog, from);
    const int y = (row - 1) * 16 + 8;
    SendMessageA(source, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, y));
    SendMessageA(source, WM_LBUTTONUP, 0, MAKELPARAM(10, y));
    RECT target{};
    GetWindowRect(GetDlgItem(dialog, to), &target);
    SetCursorPos((target.left + target.right) / 2, (target.top + target.bottom) / 2);
    SendMessageA(dialog, WM_MOUSEMOVE, 0, 0);
    SendMessageA(dialog, WM_LBUTTONUP, 0, 0);
}

TEST_F(CrosstabDialog, DraggingANumberIntoValuesSumsItAndATextCountsIt) {
    fixtures::Report report{yearsByRegion, {.width = 300, .height = 120, .style = WS_VISIBLE}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    fixtures::NextDialog script{[&](HWND dialog) {
        drag(dialog, 114, 2, 113);
        drag(dialog, 114, 1, 113);
        EXPECT_THAT(items(dialog, 113),
                    testing::UnorderedElementsAre("sum(amount for crosstab)", "sum(yr for crosstab)",
                                                  "count(region for crosstab)"));
        drag(dialog, 113, 1, 112);
        EXPECT_EQ(items(dialog, 113).size(), 2u);
        EXPECT_EQ(items(dialog, 112).size(), 2u);
        EXPECT_THAT(items(dialog, 114), ElementsAre("region", "yr", "amount"));
        fixtures::press(dialog, IDCANCEL);
    }};
    EXPECT_EQ(ztCrosstabDLG(report), 0);
    EXPECT_EQ(report.describe("zentable.crosstab.values"), "sum(amount for crosstab)");
}

TEST_F(CrosstabDialog, DescribesTheSourceColumnsBeforeTheFirstRetrieve) {
    fixtures::Report report{yearsByRegion, {.width = 300, .height = 120, .style = WS_VISIBLE}};
    ztSetTrans(report, db);
    fixtures::NextDialog script{[&](HWND dialog) {
        EXPECT_THAT(items(dialog, 114), ElementsAre("region", "yr", "amount"));
        fixtures::press(dialog, IDCANCEL);
    }};
    EXPECT_EQ(ztCrosstabDLG(report), 0);
    EXPECT_EQ(report.retrieve(), 3);
}

TEST_F(CrosstabDialog, RefusesAReportThatIsNotACrosstabOrHasNoSource) {
    fixtures::Report plain{"zentable(units=1) detail(height=20) table(" + column("a", "char(5)") + ")",
                           {.style = WS_VISIBLE}};
    EXPECT_EQ(ztCrosstabDLG(plain), 0);
    fixtures::Report notRetrieved{yearsByRegion, {.style = WS_VISIBLE}};
    EXPECT_EQ(ztCrosstabDLG(notRetrieved), 0);
    fixtures::Report quiet{yearsByRegion, fixtures::hidden};
    ztSetTrans(quiet, db);
    ASSERT_EQ(quiet.retrieve(), 3);
    EXPECT_EQ(ztCrosstabDLG(quiet), 0);
}

}  // namespace

namespace {

TEST_F(CrosstabDialog, OkRedefinesTheCrosstabFromItsKeptRows) {
    ZtInstance* sourceInstance = fixtures::compileReport(
        "zentable(units=1) header(height=20) detail(height=20) table(" + column("region", "char(10)") +
        column("yr", "long") + column("qtr", "char(2)") + column("amount", "number") +
        " retrieve=\"select region, yr, qtr, amount from sales\") " + cell(1) + cell(2) + cell(3) + cell(4) +
        "crosstab(band=foreground columns=\"yr\" rows=\"region\" values=\"sum(amount for crosstab)\")");
    fixtures::Report source{sourceInstance, {.style = WS_VISIBLE}};
    ZtInstance* made = nullptr;
    const HWND crosstab = ztCrosstabDefDynamic(sourceInstance, &made);
    ASSERT_NE(crosstab, nullptr);
    ztSetTrans(crosstab, db);
    ASSERT_EQ(SendMessageA(crosstab, ZTM_RETRIEVE, 0, 0), 3);
    fixtures::NextDialog script{[&](HWND dialog) {
        drag(dialog, 114, 3, 112);
        EXPECT_THAT(items(dialog, 112), testing::UnorderedElementsAre("region", "qtr"));
        fixtures::press(dialog, IDOK);
    }};
    EXPECT_EQ(ztCrosstabDLG(crosstab), 1);
    EXPECT_EQ(std::string{ztDescribe(crosstab, "zentable.crosstab.rows")}.find("qtr") != std::string::npos, true);
    EXPECT_EQ(SendMessageA(crosstab, ZTM_ROWCOUNT, 0, 0), 5);
    DestroyWindow(crosstab);
}

}  // namespace

namespace {

// The crosstab of the crosstab page: made by hand, with no summary band.
const std::string handMade =
    "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20) table("
    "column=(type=char(10) name=region dbname='region') column=(type=number name=amount dbname='amount') "
    "retrieve='select region, qtr, amount from sales' sort='region A') "
    "text(band=header name=region_t text='Region' x='0' y='2' width='80' height='16') "
    "text(band=header name=amount_t text='@qtr' x='80' y='2' width='80' height='16' alignment='1') "
    "column(band=detail id=1 name=region x='0' y='2' width='80' height='16') "
    "column(band=detail id=2 name=amount x='80' y='2' width='80' height='16' format='#,##0.00') "
    "compute(band=detail name=total expression='crosstabsum(1)' x='160' y='2' width='80' height='16') "
    "crosstab(band=foreground crosstabonly=yes columns='qtr' rows='region' values='sum(amount for crosstab)')";

// The last row of the report's HTML table.
std::string lastHtmlRow(HWND report, const fixtures::TempFolder& folder) {
    const std::string file = folder / "crosstab.htm";
    EXPECT_GE(SendMessageA(report, ZTM_SAVEAS, ZT_SAVEAS_HTML, reinterpret_cast<LPARAM>(file.c_str())), 0);
    const std::string html = fixtures::readFile(file);
    const size_t end = html.rfind("</table>");
    const size_t start = html.rfind("<tr>", end);
    return start == std::string::npos ? "" : html.substr(start, end - start);
}

// The generated design has a summary row of the totals of each column (Q1 122, Q2 23, 145 in all), and the report
// that the user redefines with the dialog or with Modify shows it, though the host wrote no summary band.
TEST_F(CrosstabDialog, ARedefinitionShowsTheGeneratedSummaryRowOfAHandMadeCrosstab) {
    fixtures::Report report{handMade, {.width = 300, .height = 120, .style = WS_VISIBLE}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(lastHtmlRow(report, folder).find("Total"), std::string::npos);
    fixtures::NextDialog script{[&](HWND dialog) { fixtures::press(dialog, IDOK); }};
    ASSERT_EQ(ztCrosstabDLG(report), 1);
    const std::string totals =
        "<tr><td align=right>Grand Total<td align=right>122.00<td align=right>23.00<td align=right>145\r\n";
    EXPECT_EQ(lastHtmlRow(report, folder), totals);

    fixtures::Report modified{handMade, {.width = 300, .height = 120, .style = WS_VISIBLE}};
    ztSetTrans(modified, db);
    ASSERT_EQ(modified.retrieve(), 3);
    EXPECT_EQ(ztModify(modified, "zentable.crosstab.values='sum(amount for crosstab)'"), nullptr);
    EXPECT_EQ(lastHtmlRow(modified, folder), totals);
}

}  // namespace

namespace {

// What a key typed into the dialog does, seen once the dialog's own message loop has handled it.
struct KeyCheck {
    HWND dialog = nullptr;
    bool openAfterEscape = false;
    bool openAfterAltF4 = false;  // a dialog that has closed runs no more timers
};
KeyCheck keys;

void CALLBACK afterAltF4(HWND dialog, UINT, UINT_PTR timer, DWORD) {
    KillTimer(dialog, timer);
    keys.openAfterAltF4 = IsWindowVisible(dialog);
    if (keys.openAfterAltF4) fixtures::press(dialog, IDCANCEL);
}

void CALLBACK afterEscape(HWND dialog, UINT, UINT_PTR timer, DWORD) {
    KillTimer(dialog, timer);
    keys.openAfterEscape = IsWindowVisible(dialog);
    if (!keys.openAfterEscape) return;
    PostMessageA(GetFocus(), WM_SYSKEYDOWN, VK_F4, 1 << 29);
    SetTimer(dialog, 2, 100, afterAltF4);
}

// A list is a report control, which takes every key: Escape there does not reach the dialog, Alt+F4 closes it as
// Cancel does. Before the user clicks a list, the focus is on OK and Escape cancels.
TEST_F(CrosstabDialog, EscapeInAListStaysThereAndAltF4Cancels) {
    fixtures::Report report{yearsByRegion, {.width = 300, .height = 120, .style = WS_VISIBLE}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    keys = {};
    fixtures::NextDialog inList{[&](HWND dialog) {
        const HWND list = GetDlgItem(dialog, 114);
        SendMessageA(list, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(dialog), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 8));
        SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(10, 8));
        EXPECT_EQ(GetFocus(), list);
        PostMessageA(list, WM_KEYDOWN, VK_ESCAPE, 1);
        SetTimer(dialog, 1, 100, afterEscape);
    }};
    EXPECT_EQ(ztCrosstabDLG(report), 0);
    EXPECT_TRUE(keys.openAfterEscape);
    EXPECT_FALSE(keys.openAfterAltF4);

    keys = {};
    fixtures::NextDialog untouched{[&](HWND dialog) {
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
        SetTimer(dialog, 1, 100, afterEscape);
    }};
    EXPECT_EQ(ztCrosstabDLG(report), 0);
    EXPECT_FALSE(keys.openAfterEscape);
    EXPECT_EQ(report.describe("zentable.crosstab.values"), "sum(amount for crosstab)");
}

}  // namespace

namespace {

std::vector<std::string> listBoxTexts(HWND list) {
    std::vector<std::string> texts;
    const auto count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
    }
    return texts;
}

// A double click on an entry of Columns, Rows or Values opens Modify Expression over it. Its list of columns is that
// of the crosstab's design, the ROWS columns and one for each value, not the source columns that the dialog offers;
// a source column typed there is taken all the same.
TEST_F(CrosstabDialog, ADoubleClickEditsAnEntryOverTheCrosstabsOwnColumns) {
    fixtures::Report report{handMade, {.width = 300, .height = 120, .style = WS_VISIBLE}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    std::vector<std::string> columns;
    std::string edited;
    fixtures::NextDialog crosstabDialog{[&](HWND dialog) {
        const HWND values = GetDlgItem(dialog, 113);
        SendMessageA(values, ZTM_SETCALLBACK, 0, reinterpret_cast<LPARAM>(toParent));
        SendMessageA(values, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 8));
        SendMessageA(values, WM_LBUTTONUP, 0, MAKELPARAM(10, 8));
        SendMessageA(values, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 8));
        SendMessageA(values, WM_LBUTTONUP, 0, MAKELPARAM(10, 8));
        edited = items(dialog, 113).front();
        fixtures::press(dialog, IDCANCEL);
    }};
    fixtures::NextDialog expressionDialog{[&](HWND dialog) {
        EXPECT_EQ(fixtures::windowText(dialog), "Modify Expression");
        EXPECT_EQ(fixtures::windowText(GetDlgItem(dialog, 110)), "sum(amount for crosstab)");
        columns = listBoxTexts(GetDlgItem(dialog, 112));
        SetWindowTextA(GetDlgItem(dialog, 110), "count(qtr for crosstab)");
        fixtures::press(dialog, IDOK);
    }};
    EXPECT_EQ(ztCrosstabDLG(report), 0);
    EXPECT_EQ(edited, "count(qtr for crosstab)");
    EXPECT_THAT(columns, ElementsAre("region", "amount"));
}

// OK generates the design anew, as ztCrosstabDefDynamic does: the host's headings and computed fields give way to the
// generated ones, and the value columns keep their display format.
TEST_F(CrosstabDialog, OkReplacesTheHostsHeadingsAndFields) {
    fixtures::Report report{handMade, {.width = 300, .height = 120, .style = WS_VISIBLE}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    fixtures::NextDialog script{[&](HWND dialog) { fixtures::press(dialog, IDOK); }};
    ASSERT_EQ(ztCrosstabDLG(report), 1);
    EXPECT_EQ(report.describe("total.expression"), "!");
    EXPECT_EQ(report.describe("grand_sum_amount.expression"), "crosstabsum(1)");
    EXPECT_EQ(report.describe("amount.format"), "#,##0.00");
    EXPECT_EQ(report.describe("region_t.text"), "Region");
    EXPECT_EQ(report.describe("amount_t.text"), "@qtr");
    EXPECT_EQ(report.describe("grand_sum_amount_t.text"), "Grand Total");
    EXPECT_EQ(report.describe("obj_1.text obj_2.text"), "Sum Of Amount\nQtr");
    EXPECT_EQ(report.describe("grand_sum_amount.format"), "[general]");
    // A name that is not there ends the answer: the items after it are not read.
    EXPECT_EQ(report.describe("total.expression grand_sum_amount.expression"), "!");
    EXPECT_EQ(report.describe("grand_sum_amount.expression total.expression"), "crosstabsum(1)!");

    // The totals of the summary row are computed fields without names, until the list of objects names them.
    std::vector<std::string> summary;
    const std::string objects = report.describe("zentable.objects") + '\t';
    for (size_t start = 0, end; (end = objects.find('\t', start)) != std::string::npos; start = end + 1) {
        const std::string name = objects.substr(start, end - start);
        if (report.describe(name + ".band") == "summary")
            summary.push_back(name.substr(0, 4) + report.describe(name + ".expression"));
    }
    EXPECT_THAT(summary, ElementsAre("obj_\"~\"Grand Total~\"\"", "obj_sum(amount for all )",
                                     "obj_sum(grand_sum_amount for all )"));
}

}  // namespace

namespace {

// OK takes the summary row's height from the generated design, and leaves the host's row colour on screen: the East
// row red, the West row green. Describe then reads the bands of the generated design, which has no colour and no
// footer.
TEST_F(CrosstabDialog, ARedefinitionKeepsTheHostsRowColour) {
    std::string coloured = handMade;
    coloured.replace(coloured.find("detail(height=20)"), 17,
                     "detail(height=30 color=\"16777215~tif(region='East', 255, 65280)\") footer(height=15)");
    fixtures::Report report{coloured, {.width = 300, .height = 120, .style = WS_VISIBLE}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    fixtures::NextDialog script{[&](HWND dialog) { fixtures::press(dialog, IDOK); }};
    ASSERT_EQ(ztCrosstabDLG(report), 1);
    UpdateWindow(report);
    const fixtures::Canvas shown{report};
    EXPECT_GT(shown.count(RGB(255, 0, 0)), 1000);
    EXPECT_GT(shown.count(RGB(0, 255, 0)), 1000);
    EXPECT_EQ(lastHtmlRow(report, folder),
              "<tr><td align=right>Grand Total<td align=right>122.00<td align=right>23.00<td align=right>145\r\n");
    EXPECT_EQ(report.describe("zentable.detail.height"), "30");
    EXPECT_EQ(report.describe("zentable.detail.color"), "?");
    EXPECT_EQ(report.describe("zentable.footer.height"), "0");
}

}  // namespace

namespace {

// What the dialog's OK made is what a report file and a library entry keep: loaded again, the crosstab shows the same
// summary row of totals without a retrieve, and retrieved again, with the same columns.
TEST_F(CrosstabDialog, ARedefinitionSavedAndLoadedShowsTheSameTotals) {
    fixtures::Report report{handMade, {.width = 300, .height = 120, .style = WS_VISIBLE}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    fixtures::NextDialog script{[&](HWND dialog) { fixtures::press(dialog, IDOK); }};
    ASSERT_EQ(ztCrosstabDLG(report), 1);
    const std::string totals = lastHtmlRow(report, folder);
    const std::string objects = report.describe("zentable.objects");
    ASSERT_NE(totals.find("Grand Total"), std::string::npos);

    const std::string file = folder / "redefined.zvr";
    ASSERT_GE(SendMessageA(report, ZTM_SAVEAS, ZT_SAVEAS_REPORT_FILE, reinterpret_cast<LPARAM>(file.c_str())), 0);
    fixtures::writeFile("saved.dll", fixtures::emptyLibrary());
    ASSERT_EQ(ztSaveLibrary(ztGetProgram(report), "saved.dll", "redefined.zto"), 1);
    const char* const libraries[] = {"saved.dll"};
    const std::wstring wide{file.begin(), file.end()};
    const std::pair<const char*, ZtInstance*> loads[] = {
        {"report file", ztLoadFile(wide.c_str(), nullptr)},
        {"library entry", ztLoadLibrary(libraries, 1, "redefined", nullptr)},
    };
    for (const auto& [how, loaded] : loads) {
        ASSERT_NE(loaded, nullptr) << how;
        const fixtures::Report again{loaded, {.width = 300, .height = 120, .style = WS_VISIBLE}};
        EXPECT_EQ(again.describe("zentable.objects"), objects) << how;
        if (again.rowCount() > 0) {
            EXPECT_EQ(lastHtmlRow(again, folder), totals) << how;
        }
        ztSetTrans(again, db);
        EXPECT_EQ(again.retrieve(), 3) << how;
        EXPECT_EQ(lastHtmlRow(again, folder), totals) << how;
    }
}

}  // namespace
