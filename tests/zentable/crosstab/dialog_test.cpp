#include <zentable/connection.h>
#include <zentable/crosstab.h>
#include <zentable/persistence.h>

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
