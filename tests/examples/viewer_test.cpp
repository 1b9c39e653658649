// The example viewer, driven as a user drives it: keystrokes on its menu, clicks and drags in the dialogs that open.
#include <gtest/gtest.h>
#include <dlgs.h>
#include <zentable/messages.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "fixtures/database.h"
#include "fixtures/files.h"

using namespace fixtures;

namespace {

// Waits for a condition that another process makes true.
template <typename Condition>
bool waitFor(Condition condition, int milliseconds = 20000) {
    for (int waited = 0; waited < milliseconds; waited += 50) {
        if (condition()) return true;
        Sleep(50);
    }
    return condition();
}

std::string textOf(HWND window) {
    char text[1024] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Real input, as the keyboard and the mouse give it.
void send(std::initializer_list<INPUT> inputs) {
    std::vector<INPUT> all{inputs};
    SendInput(static_cast<UINT>(all.size()), all.data(), sizeof(INPUT));
    Sleep(100);
}

INPUT key(WORD code, bool up) {
    INPUT input{.type = INPUT_KEYBOARD};
    input.ki.wVk = code;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

INPUT mouse(DWORD flags) {
    INPUT input{.type = INPUT_MOUSE};
    input.mi.dwFlags = flags;
    return input;
}

void press(WORD code) { send({key(code, false), key(code, true)}); }

void type(const std::string& text) {
    for (const char c : text) {
        const WORD code = LOBYTE(VkKeyScanA(c));
        if (std::isupper(static_cast<unsigned char>(c))) {
            send({key(VK_SHIFT, false), key(code, false), key(code, true), key(VK_SHIFT, true)});
        } else {
            press(code);
        }
    }
}

// Alt and a menu's mnemonic.
void menu(char mnemonic) { send({key(VK_MENU, false), key(mnemonic, false), key(mnemonic, true), key(VK_MENU, true)}); }

POINT onScreen(HWND window, POINT point) {
    ClientToScreen(window, &point);
    return point;
}

void moveTo(POINT point) {
    SetCursorPos(point.x, point.y);
    send({mouse(MOUSEEVENTF_MOVE)});
}

void click(HWND window, POINT point) {
    moveTo(onScreen(window, point));
    send({mouse(MOUSEEVENTF_LEFTDOWN), mouse(MOUSEEVENTF_LEFTUP)});
}

void clickButton(HWND dialog, int id) {
    RECT box{};
    GetClientRect(GetDlgItem(dialog, id), &box);
    click(GetDlgItem(dialog, id), {box.right / 2, box.bottom / 2});
}

// Presses the button over a point of one window and lets it go over a point of another, moving on the way.
void drag(HWND from, POINT start, HWND to, POINT end) {
    moveTo(onScreen(from, start));
    send({mouse(MOUSEEVENTF_LEFTDOWN)});
    const POINT a = onScreen(from, start), b = onScreen(to, end);
    for (int step = 1; step <= 5; ++step) moveTo({a.x + (b.x - a.x) * step / 5, a.y + (b.y - a.y) * step / 5});
    send({mouse(MOUSEEVENTF_LEFTUP)});
    Sleep(200);
}

// The middle of a list row, 16 pixels high on this screen.
POINT rowOf(int row) { return {20, (row - 1) * 16 + 8}; }

std::string picture(HWND window, const std::string& name);

// The viewer on a definition of the samples, with the sales in a database of the test's own.
class Viewer {
public:
    Viewer(const std::string& sample, const Database& db, const TempFolder& folder) {
        // The viewer puts "DSN=" before what it is given.
        std::string command = ZT_VIEWER " " ZT_SAMPLES "/" + sample + ".zt \"" + db.connectString().substr(4) + "\"";
        STARTUPINFOA startup{sizeof startup};
        started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.path().c_str(),
                                 &startup, &process);
    }
    Viewer(const Viewer&) = delete;
    ~Viewer() {
        if (!started) return;
        if (frame) PostMessageA(frame, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }

    // The frame, once it shows the rows.
    bool open() {
        waitFor([&] {
            frame = window("ZentableViewer", "");
            return frame && textOf(frame).starts_with("Zentable viewer - row");
        });
        if (frame) SetForegroundWindow(frame);
        Sleep(300);
        return frame;
    }

    // A top-level window of the viewer that is up and has this class and title; the first one when no title is
    // given.
    HWND window(const char* windowClass, const char* title) const {
        struct Search {
            DWORD process;
            const char* windowClass;
            const char* title;
            HWND found;
        } search{this->process.dwProcessId, windowClass, title, nullptr};
        EnumWindows(
            [](HWND window, LPARAM parameter) {
                auto& search = *reinterpret_cast<Search*>(parameter);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                char name[64] = "";
                GetClassNameA(window, name, sizeof name);
                if (owner != search.process || !IsWindowVisible(window) || std::string{name} != search.windowClass ||
                    (*search.title && textOf(window) != search.title))
                    return TRUE;
                search.found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    HWND dialog(const char* title = "") const {
        HWND found = nullptr;
        waitFor([&] { return (found = window("#32770", title)) != nullptr; });
        Sleep(400);
        return found;
    }

    HWND report() const { return GetDlgItem(frame, 1); }
    LRESULT rows() const { return SendMessageA(report(), ZTM_ROWCOUNT, 0, 0); }
    bool closed(HWND dialog) const {
        return waitFor([&] { return !IsWindow(dialog); });
    }

    // Save As, as tab-separated text with headings, to a file; its lines.
    std::vector<std::string> saveRows(const std::string& file) const {
        menu('A');
        const HWND save = dialog();
        if (!save) return {"<no dialog>"};
        HWND name = GetDlgItem(save, edt1);
        if (!name) name = FindWindowExA(GetDlgItem(save, cmb13), nullptr, "Edit", nullptr);
        SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
        picture(save, "save_as");
        press(VK_RETURN);
        if (!closed(save)) return {"<still open>"};
        waitFor([&] { return fileExists(file); });
        std::vector<std::string> lines;
        std::istringstream text{readFile(file)};
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    PROCESS_INFORMATION process{};
    BOOL started = FALSE;
    HWND frame = nullptr;
};

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> parts;
    std::istringstream text{line};
    for (std::string part; std::getline(text, part, '\t');) parts.push_back(part);
    return parts;
}

// Writes viewer_NAME.png beside the test program, for a person to look at: what the X server shows of the window,
// frame and all. Answers the picture's name on Linux.
std::string picture(HWND window, const std::string& name) {
    RECT box{};
    GetWindowRect(window, &box);
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    const std::string file = unixPath(std::string{folder} + "\\viewer_" + name + ".png");
    shell("xwd -root -silent | xwdtopnm -quiet | pnmcut " + std::to_string(box.left) + " " + std::to_string(box.top) +
          " " + std::to_string(box.right - box.left) + " " + std::to_string(box.bottom - box.top) +
          " | pnmtopng -quiet >'" + file + "'");
    return file;
}

// How many pixels of two pictures differ; -1 when they cannot be compared.
double differences(const std::string& one, const std::string& other) {
    const std::string answer = shell("compare -metric AE '" + one + "' '" + other + "' null: 2>&1");
    double count = -1;
    if (std::sscanf(answer.c_str(), "%lf", &count) != 1) ADD_FAILURE() << answer;
    return count;
}

class ViewerMenu : public testing::Test {
protected:
    const TempFolder folder;
    const Database db{Dbms::SQLite, readFile(ZT_SAMPLES "/sales.sql")};
};

TEST_F(ViewerMenu, SortsByADraggedKeyAndSavesTheRows) {
    Viewer viewer{"groups", db, folder};
    ASSERT_TRUE(viewer.open());
    EXPECT_EQ(textOf(viewer.frame), "Zentable viewer - row 1 of 48");

    menu('S');
    const HWND sort = viewer.dialog("Specify Sort Columns");
    ASSERT_TRUE(sort);
    const HWND sources = GetDlgItem(sort, 112), keys = GetDlgItem(sort, 111);
    // id, region, quarter, product, customer, units and amount: the table's columns.
    EXPECT_EQ(SendMessageA(sources, ZTM_ROWCOUNT, 0, 0), 7);
    EXPECT_EQ(SendMessageA(keys, ZTM_ROWCOUNT, 0, 0), 0);
    drag(sources, rowOf(7), keys, rowOf(1));
    EXPECT_EQ(SendMessageA(keys, ZTM_ROWCOUNT, 0, 0), 1);
    picture(sort, "sort");
    clickButton(sort, IDOK);
    ASSERT_TRUE(viewer.closed(sort));

    const auto lines = viewer.saveRows(folder / "sorted.txt");
    ASSERT_EQ(lines.size(), 49u) << lines.front();
    EXPECT_EQ(fields(lines[0]).back(), "amount");
    std::vector<double> amounts;
    for (size_t line = 1; line < lines.size(); ++line) amounts.push_back(std::stod(fields(lines[line]).back()));
    EXPECT_TRUE(std::ranges::is_sorted(amounts));
    const auto smallest = db.query("select min(amount), max(amount) from sales");
    EXPECT_EQ(std::to_string(amounts.front()) + "|" + std::to_string(amounts.back()),
              std::to_string(std::stod(smallest[0])) + "|" +
                  std::to_string(std::stod(smallest[0].substr(smallest[0].find('|') + 1))));
}

// The texts of a dialog's static controls, a message box's message among them.
std::string staticTexts(HWND dialog) {
    std::string texts;
    for (HWND child = FindWindowExA(dialog, nullptr, "Static", nullptr); child;
         child = FindWindowExA(dialog, child, "Static", nullptr))
        texts += textOf(child) + "|";
    return texts;
}

TEST_F(ViewerMenu, QueriesFiltersAndWritesBackThroughTheMenu) {
    Viewer viewer{"groups", db, folder};
    ASSERT_TRUE(viewer.open());

    // Query mode shows rows of criteria; what is typed into the quarter of the first is the retrieve's condition.
    menu('C');
    EXPECT_EQ(viewer.rows(), 24);
    click(viewer.report(), {60, 108});
    type("Q1");
    picture(viewer.frame, "criteria");
    menu('R');
    const std::string chosen = db.query("select count(*) from sales where quarter = 'Q1'")[0];
    EXPECT_EQ(std::to_string(viewer.rows()), chosen);
    EXPECT_EQ(textOf(viewer.frame), "Zentable viewer - row 1 of " + chosen);

    menu('F');
    const HWND filter = viewer.dialog("Specify Filter");
    ASSERT_TRUE(filter);
    SendMessageA(FindWindowExA(filter, nullptr, "Edit", nullptr), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>("units > 30"));
    picture(filter, "filter");
    clickButton(filter, IDOK);
    ASSERT_TRUE(viewer.closed(filter));
    const std::string kept = db.query("select count(*) from sales where quarter = 'Q1' and units > 30")[0];
    EXPECT_EQ(std::to_string(viewer.rows()), kept);

    // The current row goes from the database on Update.
    menu('D');
    EXPECT_EQ(std::to_string(viewer.rows() + 1), kept);
    menu('U');
    EXPECT_EQ(db.query("select count(*) from sales"), QueryRows{"47"});
    menu('I');
    EXPECT_EQ(std::to_string(viewer.rows()), kept);
}

TEST_F(ViewerMenu, PrintsAndPreviews) {
    Viewer viewer{"groups", db, folder};
    ASSERT_TRUE(viewer.open());
    // Pages on a grey ground, and back; the blinking caret of the current cell is all that may differ.
    const std::string plain = picture(viewer.frame, "groups");
    menu('V');
    Sleep(500);
    const std::string preview = picture(viewer.frame, "preview");
    EXPECT_GT(differences(preview, plain), 10000);
    menu('V');
    Sleep(500);
    EXPECT_LT(differences(picture(viewer.frame, "preview_off"), plain), 100);

    // The test bed's printer writes to a file of the name of its port, in the current folder.
    menu('P');
    // The report answers once the job is written.
    EXPECT_EQ(viewer.rows(), 48);
    const std::string printed = shell("ps2pdf '" + unixPath(folder / "FILE:") + "' - | pdftotext -layout - -");
    EXPECT_NE(printed.find("Sales by region"), std::string::npos) << printed;
    // The last page ends with the total of all units, in the format "#,##0".
    std::string units = db.query("select sum(units) from sales")[0];
    if (units.size() > 3) units.insert(units.size() - 3, ",");
    const size_t total = printed.find("All regions");
    ASSERT_NE(total, std::string::npos) << printed;
    std::istringstream line{printed.substr(total, printed.find('\n', total) - total)};
    std::string all, regions, printedUnits;
    line >> all >> regions >> printedUnits;
    EXPECT_EQ(printedUnits, units);
    EXPECT_EQ(viewer.window("#32770", ""), nullptr);
}

// A filter leaves each region with fewer rows, and the printed group totals count only those.
TEST_F(ViewerMenu, FilterBreaksTheRowsIntoGroupsAgain) {
    Viewer viewer{"groups", db, folder};
    ASSERT_TRUE(viewer.open());
    menu('F');
    const HWND filter = viewer.dialog("Specify Filter");
    ASSERT_TRUE(filter);
    SendMessageA(FindWindowExA(filter, nullptr, "Edit", nullptr), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>("units > 30"));
    clickButton(filter, IDOK);
    ASSERT_TRUE(viewer.closed(filter));

    menu('P');
    const std::string printed = shell("ps2pdf '" + unixPath(folder / "FILE:") + "' - | pdftotext -layout - -");
    std::vector<std::string> totals;
    std::istringstream lines{printed};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words{line};
        std::string region, in, total, units;
        if (words >> region >> in >> total >> units && in == "in" && total == "total")
            totals.push_back(region + "|" + units);
    }
    EXPECT_EQ(totals, db.query("select region, sum(units) from sales where units > 30 group by region order by region"))
        << printed;
}

TEST_F(ViewerMenu, RebuildsTheCrosstabFromTheDialog) {
    const auto sales = db.query(
        "select quarter, region, round(sum(amount), 2) from sales group by quarter, region "
        "order by quarter, region");
    Viewer viewer{"crosstab", db, folder};
    ASSERT_TRUE(viewer.open());
    EXPECT_EQ(textOf(viewer.frame), "Zentable viewer - row 1 of 4");
    picture(viewer.frame, "crosstab");

    // Quarters become the rows and regions the columns. OK makes the crosstab again from the rows that it was made
    // from, without a retrieve.
    menu('T');
    const HWND crosstab = viewer.dialog("Crosstab Definition");
    ASSERT_TRUE(crosstab);
    const HWND columns = GetDlgItem(crosstab, 111), rows = GetDlgItem(crosstab, 112);
    EXPECT_EQ(SendMessageA(GetDlgItem(crosstab, 114), ZTM_ROWCOUNT, 0, 0), 3);
    drag(columns, rowOf(1), rows, rowOf(2));
    EXPECT_EQ(SendMessageA(columns, ZTM_ROWCOUNT, 0, 0), 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(crosstab, IDOK)));
    drag(rows, rowOf(1), columns, rowOf(1));
    EXPECT_EQ(SendMessageA(columns, ZTM_ROWCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageA(rows, ZTM_ROWCOUNT, 0, 0), 1);
    picture(crosstab, "crosstab_dialog");
    db.run("delete from sales");
    clickButton(crosstab, IDOK);
    ASSERT_TRUE(viewer.closed(crosstab));
    picture(viewer.frame, "crosstab_rebuilt");

    const auto lines = viewer.saveRows(folder / "crosstab.txt");
    ASSERT_EQ(lines.size(), 5u) << lines.front();
    const auto sums = sales;
    ASSERT_EQ(sums.size(), 16u);
    for (size_t line = 1; line < lines.size(); ++line) {
        const auto values = fields(lines[line]);
        ASSERT_EQ(values.size(), 5u) << lines[line];
        for (size_t region = 0; region < 4; ++region) {
            const std::string& sum = sums[(line - 1) * 4 + region];
            EXPECT_EQ(values[0], sum.substr(0, sum.find('|')));
            EXPECT_NEAR(std::stod(values[region + 1]), std::stod(sum.substr(sum.rfind('|') + 1)), 0.005);
        }
    }

    // The dialog's OK makes no cell current; a retrieve of the new crosstab makes its first row current, as in any
    // report.
    EXPECT_EQ(textOf(viewer.frame), "Zentable viewer - row 0 of 4");
    db.run(readFile(ZT_SAMPLES "/sales.sql"));
    menu('R');
    EXPECT_EQ(textOf(viewer.frame), "Zentable viewer - row 1 of 4");
    picture(viewer.frame, "crosstab_retrieved");
}

TEST_F(ViewerMenu, ShowsTheRowsAsTheyArriveAndThenTheirCount) {
    db.run(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 60000) "
        "insert into sales (region, quarter, product, customer, units, amount) "
        "select 'West', 'Q4', 'Desk lamp', 'Alder & Finch', 1, 34.5 from n");
    Viewer viewer{"groups", db, folder};
    std::vector<std::string> titles;
    waitFor(
        [&] {
            HWND frame = viewer.window("ZentableViewer", "");
            const std::string title = frame ? textOf(frame) : "";
            if (!title.empty() && (titles.empty() || titles.back() != title)) titles.push_back(title);
            return title.starts_with("Zentable viewer - row");
        },
        120000);
    ASSERT_GE(titles.size(), 2u);
    EXPECT_EQ(titles.back(), "Zentable viewer - row 1 of 60048");
    // Counts that grow while the rows come.
    std::vector<long> counts;
    for (const std::string& title : titles)
        if (title.starts_with("Zentable viewer - retrieving, ")) counts.push_back(std::stol(title.substr(30)));
    ASSERT_FALSE(counts.empty()) << titles.front();
    EXPECT_TRUE(std::ranges::is_sorted(counts));
    EXPECT_LE(counts.back(), 60048);
    EXPECT_TRUE(viewer.open());
}

TEST(Viewer, ShowsTheDatabasesMessage) {
    const Database empty;
    const TempFolder folder;
    Viewer viewer{"groups", empty, folder};
    const HWND box = viewer.dialog();
    ASSERT_TRUE(box);
    picture(box, "database_error");
    EXPECT_NE(staticTexts(box).find("no such table: sales"), std::string::npos) << staticTexts(box);
    press(VK_RETURN);
    EXPECT_TRUE(viewer.closed(box));
    EXPECT_TRUE(viewer.open());
    EXPECT_EQ(viewer.rows(), 0);

    // And so does a retrieve from the menu.
    menu('R');
    const HWND again = viewer.dialog();
    ASSERT_TRUE(again);
    EXPECT_NE(staticTexts(again).find("no such table: sales"), std::string::npos) << staticTexts(again);
    press(VK_RETURN);
    EXPECT_TRUE(viewer.closed(again));
}

}  // namespace
