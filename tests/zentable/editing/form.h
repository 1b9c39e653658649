// A visible report that has the focus, worked with the keyboard and the mouse.
#pragma once

#include <gmock/gmock.h>

#include "fixtures/dialogs.h"
#include "fixtures/report.h"

namespace editing_test {

using fixtures::null;
using fixtures::pumpMessages;
using fixtures::textArgument;
using testing::ElementsAre;

struct Field {
    std::string name;
    std::string type;
    std::string object = {};  // further keywords of the column object
    std::string column = {};  // and of the table column
};

// Side by side: field i is 90 by 20 pixels at x = 100 * i + 4, in rows of 24.
inline std::string definitionOf(const std::vector<Field>& fields, const std::string& data,
                                const std::string& table = "") {
    std::string columns;
    std::string objects;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        columns += "column=(name=" + field.name + " dbname='" + field.name + "' update=yes type=" + field.type + " " +
                   field.column + ") ";
        objects += "column(band=detail name=" + field.name + " id=" + std::to_string(i + 1) +
                   " tabsequence=" + std::to_string(10 * (i + 1)) + " x='" + std::to_string(100 * i + 4) +
                   "' y='2' width='90' height='20' font.face='Arial' font.height='-10' " + field.object + ") ";
    }
    return "zentable(units=1 color=16777215) detail(height=24) table(" + columns + table + ") " +
           (data.empty() ? "" : "data(" + data + ") ") + objects;
}

class Form : public fixtures::Report {
public:
    Form(const std::vector<Field>& fields, const std::string& data, const fixtures::ReportOptions& options = {})
        : Form{fixtures::compileReport(definitionOf(fields, data)), options} {}

    explicit Form(ZtInstance* instance, const fixtures::ReportOptions& options = {}) : Report{instance, options} {
        SetForegroundWindow(frame());
        SetFocus(*this);
        pumpMessages();
        events.clear();
    }

    // Keys go to the window that has the focus, and are translated as a host's message loop does it.
    static void press(int key) {
        for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
            const MSG event{GetFocus(), message, static_cast<WPARAM>(key), 1, 0, {}};
            TranslateMessage(&event);
            DispatchMessageA(&event);
            pumpMessages();
        }
    }

    // The same with Alt held down, as the report reads it.
    static void pressWithAlt(int key) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_MENU] = 0x80;
        SetKeyboardState(keys);
        press(key);
        keys[VK_MENU] = 0;
        SetKeyboardState(keys);
    }

    static void type(std::string_view text) {
        for (const char character : text) PostMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(character), 1);
        pumpMessages();
    }

    static void click(HWND window, int x, int y) {
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        pumpMessages();
    }

    LRESULT accept() const { return send(ZTM_ACCEPTTEXT); }

    LRESULT enter(const char* text) const {
        ztSetCurrentText(*this, text);
        return accept();
    }

    LRESULT currentColumn() const { return send(ZTM_GETCOLUMN); }
    static std::string shown() { return fixtures::windowText(GetFocus()); }

    void reply(ZtEventCode event, int32_t answer) {
        on(event, [=](const ZtNotifyArgs&) { return answer; });
    }
};

}  // namespace editing_test
