// A list box or a combo box, behind the messages that the two have in common.
#pragma once

#include <windows.h>

#include <string>

namespace support {

class ListControl {
public:
    ListControl(HWND window, bool isCombo) : window_{window}, isCombo_{isCombo} {}
    // Tells the kind by the window's class.
    explicit ListControl(HWND window);

    bool isCombo() const { return isCombo_; }
    void clear() const { send(CB_RESETCONTENT, LB_RESETCONTENT, 0, nullptr); }
    int add(const std::string& text) const { return send(CB_ADDSTRING, LB_ADDSTRING, 0, text.c_str()); }
    // An index is -1 for none.
    int find(const char* text) const { return send(CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT, -1, text); }
    int select(int index) const { return send(CB_SETCURSEL, LB_SETCURSEL, index, nullptr); }
    int selection() const { return send(CB_GETCURSEL, LB_GETCURSEL, 0, nullptr); }
    std::string text(int index) const;

private:
    int send(UINT comboMessage, UINT listMessage, int index, const char* text) const;

    HWND window_;
    bool isCombo_;
};

}  // namespace support
