#include <windowsx.h>
#include <zentable/persistence.h>

#include "criteria.h"
#include "fixtures/canvas.h"
#include "fixtures/files.h"
#include "fixtures/library.h"

namespace query_test {
namespace {

// Rows of the two lists are 166 thousandths of an inch high, 16 pixels on this screen.
constexpr int listRow = 16;

const std::string sourceList =
    "zentable(units=2 color=16777215) detail(height=166) table(column=(name=text dbname='text' type=char(255))) "
    "column(band=detail name=text id=1 x='10' y='10' width='1400' height='150' font.face='Arial' "
    "font.height='-8')";

const std::string keyList =
    "zentable(units=2 color=16777215) detail(height=166) table(column=(name=key dbname='key' type=char(255)) "
    "column=(name=direction dbname='direction' type=char(1) initial='a')) "
    "column(band=detail name=key id=1 tabsequence=10 x='10' y='10' width='1100' height='150' font.face='Arial' "
    "font.height='-8') "
    "column(band=detail name=direction id=2 tabsequence=20 x='1200' y='10' width='300' height='150' "
    "font.face='Arial' font.height='-8') "
    "rectangle(band=foreground name=r1 x='0' y='0' width='100' height='10' brush.color='255') "
    "rectangle(band=foreground name=r2 x='0' y='0' width='40' height='60' brush.color='255') "
    "rectangle(band=foreground name=r3 x='1500' y='0' width='40' height='60' brush.color='255')";

const std::string employees =
    "zentable(units=1 color=16777215) detail(height=20) table(column=(name=id dbname='id' type=long) "
    "column=(name=name dbname='emp.name' type=char(20)) column=(name=sal dbname='sal' type=number) sort='sal d') "
    "data(1, 'Bob', 100, 2, 'Ann', 100, 3, 'Cy', 300) "
    "column(band=detail name=id id=1 x='2' y='1' width='76' height='18') "
    "column(band=detail name=name id=2 x='82' y='1' width='76' height='18') "
    "column(band=detail name=sal id=3 x='162' y='1' width='76' height='18') "
    "compute(band=detail name=twice expression='sal * 2' x='242' y='1' width='76' height='18')";

class SortDialog : public testing::Test {
protected:
    SortDialog() {
        GetCurrentDirectoryA(MAX_PATH, home);
        SetCurrentDirectoryA(folder.path().c_str());
        WNDCLASSEXA report{sizeof report};
        GetClassInfoExA(GetModuleHandleA("QXZTX050.dll"), "qxztx050", &report);
        report.lpszClassName = "qxzt050";
        report.style |= CS_GLOBALCLASS;
        report.hInstance = GetModuleHandleA(nullptr);
        RegisterClassExA(&report);
    }

    ~SortDialog() override {
        UnregisterClassA("qxzt050", GetModuleHandleA(nullptr));
        SetCurrentDirectoryA(home);
    }

    void writeLists() const {
        fixtures::writeFile(folder / "qxtyp050.dll", fixtures::emptyLibrary());
        for (const auto& [entry, definition] : {std::pair{"crosstab", sourceList}, std::pair{"sort_expr", keyList}}) {
            ZtInstance* instance = fixtures::compileReport(definition);
            EXPECT_EQ(ztSaveLibrary(instance, (folder / "qxtyp050.dll").c_str(), (std::string{entry} + ".zto").c_str()),
                      1);
            ztFree(instance);
        }
    }

    // The sort that the dialog gives, after the script has worked it; none when it was cancelled.
    static std::string sortWith(const fixtures::Report& report, std::function<void(HWND)> script) {
        const fixtures::NextDialog next{std::move(script)};
        if (report.send(ZTM_SETSORT) != 1) return "<refused>";
        report.send(ZTM_SORT);
        return report.column("id");
    }

    static std::string keysOf(HWND dialog) {
        const HWND keys = GetDlgItem(dialog, 111);
        std::string text;
        for (int row = 1; row <= SendMessageA(keys, ZTM_ROWCOUNT, 0, 0); ++row) {
            char key[256] = {}, direction[4] = {};
            ztGetItemString(keys, row, 1, key, sizeof key - 1, ZT_BUFFER_PRIMARY, 0);
            ztGetItemString(keys, row, 2, direction, sizeof direction - 1, ZT_BUFFER_PRIMARY, 0);
            text += std::string{key} + ":" + direction + ";";
        }
        return text;
    }

    // Presses the button on a list's row and lets it go over a point of the key list.
    static void drag(HWND dialog, int fromList, int row, int toRow, bool toSource = false) {
        const HWND from = GetDlgItem(dialog, fromList);
        SendMessageA(from, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, row * listRow - listRow / 2));
        POINT target{20, toRow * listRow - listRow + 2};
        MapWindowPoints(GetDlgItem(dialog, toSource ? 112 : 111), dialog, &target, 1);
        SendMessageA(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
        SendMessageA(dialog, WM_LBUTTONUP, 0, MAKELPARAM(target.x, target.y));
        pumpMessages();
    }

    char home[MAX_PATH] = {};
    const fixtures::TempFolder folder;
    const fixtures::ReportOptions shown{.style = WS_VISIBLE};
};

TEST_F(SortDialog, KeysAreDraggedInReorderedAndDraggedOut) {
    writeLists();
    const fixtures::Report report{employees, shown};
    EXPECT_EQ(sortWith(report,
                       [&](HWND dialog) {
                           EXPECT_EQ(fixtures::windowText(dialog), "Specify Sort Columns");
                           EXPECT_EQ(keysOf(dialog), "sal:d;");
                           const HWND sources = GetDlgItem(dialog, 112);
                           char text[64] = {};
                           ztGetItemString(sources, 2, 1, text, sizeof text - 1, ZT_BUFFER_PRIMARY, 0);
                           EXPECT_STREQ(text, "name /* emp.name */");
                           EXPECT_EQ(SendMessageA(sources, ZTM_ROWCOUNT, 0, 0), 4);
                           pumpMessages();
                           fixtures::Canvas{dialog}.save(std::string{home} + "\\query_sort_dialog");

                           drag(dialog, 112, 4, 1);  // twice, before sal
                           drag(dialog, 112, 2, 3);  // name, at the end
                           EXPECT_EQ(keysOf(dialog), "twice:a;sal:d;name /* emp.name */:a;");
                           drag(dialog, 111, 3, 1);        // name to the top
                           drag(dialog, 111, 2, 1, true);  // twice out
                           EXPECT_EQ(keysOf(dialog), "name /* emp.name */:a;sal:d;");

                           // The direction column starts no drag.
                           const HWND keys = GetDlgItem(dialog, 111);
                           SendMessageA(keys, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(130, listRow / 2));
                           EXPECT_EQ(GetCapture(), nullptr);
                           SendMessageA(keys, WM_LBUTTONUP, 0, MAKELPARAM(130, listRow / 2));
                           ztSetItemString(keys, 2, 2, "a");

                           // A double click edits the key's expression.
                           const fixtures::NextDialog editor{[](HWND expression) {
                               SetDlgItemTextA(expression, 110, "name");
                               fixtures::press(expression, IDOK);
                           }};
                           SendMessageA(keys, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, listRow / 2));
                           SendMessageA(keys, WM_LBUTTONUP, 0, MAKELPARAM(20, listRow / 2));
                           EXPECT_EQ(keysOf(dialog), "name:a;sal:a;");
                           fixtures::press(dialog, IDOK);
                       }),
              "2 1 3");
}

TEST_F(SortDialog, AKeyThatDoesNotCompileKeepsTheDialogOpen) {
    writeLists();
    const fixtures::Report report{employees, shown};
    fixtures::MessageBoxes boxes;
    EXPECT_EQ(sortWith(report,
                       [&](HWND dialog) {
                           const HWND keys = GetDlgItem(dialog, 111);
                           ztSetItemString(keys, 1, 1, "sal +");
                           fixtures::press(dialog, IDOK);
                           ASSERT_TRUE(IsWindow(dialog));
                           EXPECT_EQ(boxes.texts.back(), "Sort statement is invalid.");
                           EXPECT_EQ(boxes.captions.back(), "Zentable Error");
                           ztSetItemString(keys, 1, 1, "   ");
                           fixtures::press(dialog, IDOK);
                       }),
              "3 2 1");
    EXPECT_EQ(report.describe("zentable.table.sort"), "?");
}

TEST_F(SortDialog, CancelKeepsTheSortAndListsWithoutReportsAreEmpty) {
    const fixtures::Report report{employees, shown};
    EXPECT_EQ(sortWith(report, [&](HWND dialog) { fixtures::press(dialog, IDCANCEL); }), "<refused>");
    EXPECT_EQ(report.describe("zentable.table.sort"), "sal D");

    // Without a library the lists are bare windows; OK with no keys clears the sort.
    EXPECT_EQ(sortWith(report, [&](HWND dialog) { fixtures::press(dialog, IDOK); }), "3 2 1");
    EXPECT_EQ(report.describe("zentable.table.sort"), "?");
}

TEST_F(SortDialog, WithoutTheHostsClassTheSortStays) {
    UnregisterClassA("qxzt050", GetModuleHandleA(nullptr));
    const fixtures::Report report{employees, shown};
    EXPECT_EQ(report.send(ZTM_SETSORT), -1);
    EXPECT_EQ(report.describe("zentable.table.sort"), "sal D");
    const fixtures::Report quiet{employees};
    EXPECT_EQ(quiet.send(ZTM_SETSORT), -1);
}

}  // namespace
}  // namespace query_test

namespace query_test {
namespace {

const std::string salesRows =
    "create table sales (region varchar(10), yr integer, amount integer);"
    "insert into sales values ('East', 1995, 10), ('East', 1996, 20), ('West', 1995, 7)";

// A dynamic crosstab of amounts by region and year, whose design has a column for the region and one for the amounts.
std::string salesCrosstab(const std::string& regionOptions = "") {
    return "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20) table("
           "column=(name=region dbname='region' type=char(10) " +
           regionOptions +
           ") column=(name=amount dbname='amount' type=number) retrieve=\"select region, yr, amount from sales\") "
           "column(band=detail id=1 name=region x='0' y='2' width='55' height='16') "
           "column(band=detail id=2 name=amount x='60' y='2' width='55' height='16') "
           "crosstab(band=foreground crosstabonly=yes columns=\"yr\" rows=\"region\" "
           "values=\"sum(amount for crosstab)\")";
}

// The source list of the sort dialog of a report.
std::vector<std::string> sortSources(HWND report) {
    std::vector<std::string> sources;
    const fixtures::NextDialog next{[&](HWND dialog) {
        const HWND list = GetDlgItem(dialog, 112);
        for (int row = 1; row <= SendMessageA(list, ZTM_ROWCOUNT, 0, 0); ++row) {
            char text[128] = {};
            ztGetItemString(list, row, 1, text, sizeof text - 1, ZT_BUFFER_PRIMARY, 0);
            sources.emplace_back(text);
        }
        fixtures::press(dialog, IDCANCEL);
    }};
    SendMessageA(report, ZTM_SETSORT, 0, 0);
    return sources;
}

// A dynamic crosstab is sorted by the columns of the design that it is built from, before and after it has made its
// columns of the years.
TEST_F(SortDialog, ADynamicCrosstabOffersTheColumnsOfItsDesign) {
    writeLists();
    const fixtures::Database db{salesRows};
    const fixtures::Report report{salesCrosstab(), shown};
    ztSetTrans(report, db);
    EXPECT_THAT(sortSources(report), testing::ElementsAre("region /* region */", "amount /* amount */"));
    ASSERT_EQ(report.retrieve(), 2);
    ASSERT_NE(report.columnNumber("amount_1"), 0);
    EXPECT_THAT(sortSources(report), testing::ElementsAre("region /* region */", "amount /* amount */"));
}

// Saved after it has made its columns and loaded again, a dynamic crosstab still offers the columns of its design.
TEST_F(SortDialog, ADynamicCrosstabLoadedAgainOffersTheColumnsOfItsDesign) {
    writeLists();
    const fixtures::Database db{salesRows};
    ZtInstance* instance = fixtures::compileReport(salesCrosstab());
    const fixtures::Report report{instance, shown};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    const std::string file = folder / "built.ztd";
    const std::wstring path{file.begin(), file.end()};
    ASSERT_EQ(ztSaveFile(path.c_str(), "", instance, nullptr, nullptr), 1);

    const fixtures::Report again{ztLoadFile(path.c_str(), nullptr), shown};
    ztSetTrans(again, db);
    ASSERT_EQ(again.retrieve(), 2);
    EXPECT_THAT(sortSources(again), testing::ElementsAre("region /* region */", "amount /* amount */"));
}

// Criteria cannot be applied to a crosstab: its retrieve asks for none and fails, and it has no query mode.
TEST_F(SortDialog, ACrosstabRefusesCriteria) {
    const fixtures::Database db{salesRows};
    const fixtures::Report report{salesCrosstab("criteria.dialog=yes"), shown};
    ztSetTrans(report, db);
    fixtures::MessageBoxes boxes;
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_THAT(boxes.texts, testing::ElementsAre("Cannot apply criteria to a select statement with a union or nested "
                                                  "select or nested report."));
    EXPECT_EQ(report.rowCount(), 0);
    EXPECT_NE(report.modify("zentable.querymode=yes"), "");
    EXPECT_EQ(report.describe("zentable.querymode"), "no");
}

}  // namespace
}  // namespace query_test
