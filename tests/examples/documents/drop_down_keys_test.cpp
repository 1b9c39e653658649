// What keyboard.md says the keys and the mouse do in a drop-down list and in a drop-down report.
#include <zentable/window.h>

#include <functional>
#include <map>

#include "../../zentable/editing/form.h"
#include "fixtures/files.h"
#include "fixtures/library.h"

using namespace fixtures;
using editing_test::Form;

namespace {

// Row r of column 1 lies at y 24 r - 22 to 24 r - 2, from x 4 to 94; anything else is typed.
void act(HWND report, const std::string& key) {
    const std::map<std::string, std::function<void()>> actions = {
        {"click", [&] { Form::click(report, 40, 36); }},
        {"click row 1", [&] { Form::click(report, 40, 12); }},
        {"F4", [] { Form::press(VK_F4); }},
        {"Alt+Down", [] { Form::pressWithAlt(VK_DOWN); }},
        {"Alt+Up", [] { Form::pressWithAlt(VK_UP); }},
        {"Down", [] { Form::press(VK_DOWN); }},
        {"Up", [] { Form::press(VK_UP); }},
        {"Enter", [] { Form::press(VK_RETURN); }},
        {"Escape", [] { Form::press(VK_ESCAPE); }},
        {"Tab", [] { Form::press(VK_TAB); }},
    };
    if (const auto found = actions.find(key); found != actions.end()) {
        found->second();
    } else {
        Form::type(key);
    }
}

class DropDownKeys : public testing::Test {
protected:
    DropDownKeys() {
        EXPECT_EQ(saveToLibrary(library, "statuses.zto",
                                editing_test::definitionOf({{"code", "char(1)"}, {"label", "char(20)"}},
                                                           "'O', 'Open', 'H', 'On hold', 'C', 'Closed'")),
                  1);
    }

    // A column of three rows holding the codes H, O and C.
    Form form(const std::string& style) const {
        ZtInstance* instance = compileReport(editing_test::definitionOf(
            {{"status", "char(1)", style, style.starts_with("ddlb") ? "values='Open~tO/On hold~tH/Closed~tC/'" : ""}},
            "'H', 'O', 'C'"));
        const char* files[] = {library.c_str()};
        ztSetLibrary(instance, files, 1);
        return Form{instance};
    }

    const TempFolder folder;
    const std::string library = folder / "lists.lib";
};

// A drop-down list and a drop-down report answer the same keys and clicks in the same way. Each case starts in row 2,
// whose code O shows Open, the first of three entries; it ends with the current row, whether the list is open, the
// text the cell shows and the code the row holds, and the counts of ZT_EVENT_DROPDOWN, ZT_EVENT_ITEM_CHANGED and
// ZT_EVENT_KEY.
TEST_F(DropDownKeys, ListsAndReportsAnswerTheSameKeysAndClicks) {
    const struct {
        std::vector<std::string> keys;
        const char* after;
    } cases[] = {
        {{"click"}, "2 open Open O; 1 0 0"},
        {{"click", "click"}, "2 shut Open O; 1 0 0"},
        {{"F4"}, "2 open Open O; 1 0 1"},
        {{"F4", "F4"}, "2 shut Open O; 1 0 2"},
        {{"Alt+Down"}, "2 open Open O; 1 0 0"},
        {{"Alt+Down", "Alt+Up"}, "2 shut Open O; 1 0 0"},
        {{"Down"}, "2 shut On hold H; 0 1 0"},
        {{"Down", "Down", "Down"}, "2 shut Closed C; 0 2 0"},
        {{"Up"}, "2 shut Open O; 0 0 0"},
        {{"F4", "Down"}, "2 open On hold H; 1 1 1"},
        {{"F4", "Down", "Escape"}, "2 open On hold H; 1 1 2"},
        {{"F4", "Enter"}, "3 shut Closed C; 1 0 2"},
        {{"F4", "Tab"}, "3 shut Closed C; 1 0 2"},
        {{"c"}, "2 shut Closed C; 0 1 0"},
        {{"x"}, "2 shut Open O; 0 0 0"},
        {{"F4", "c"}, "2 open Closed C; 1 1 1"},
        {{"F4", "click row 1"}, "1 open On hold H; 2 0 1"},
    };
    for (const std::string style :
         {"ddlb.allowedit=no", "ddzt.name=statuses ddzt.datacolumn=code ddzt.displaycolumn=label"}) {
        for (const auto& [keys, after] : cases) {
            SCOPED_TRACE(style + ": " + testing::PrintToString(keys));
            Form report = form(style);
            const bool isReport = style.starts_with("ddzt");
            const auto child = reinterpret_cast<HWND>(report.send(ZTM_GETCHILD, 0, reinterpret_cast<LPARAM>("status")));
            ASSERT_EQ(child != nullptr, isReport);
            ztSetCurrentRowCol(report, 2, 1);
            pumpMessages();
            report.events.clear();
            for (const std::string& key : keys) act(report, key);
            const HWND list = isReport ? child : FindWindowA(ZT_LIST_CLASS, nullptr);
            const int row = static_cast<int>(report.currentRow());
            EXPECT_EQ(std::to_string(row) + (IsWindowVisible(list) ? " open " : " shut ") + Form::shown() + " " +
                          report.text(row, "status") + "; " + std::to_string(report.raised(ZT_EVENT_DROPDOWN)) + " " +
                          std::to_string(report.raised(ZT_EVENT_ITEM_CHANGED)) + " " +
                          std::to_string(report.raised(ZT_EVENT_KEY)),
                      after);
        }
    }
}

}  // namespace
