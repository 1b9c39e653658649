// The engine's error dialog, run by a host with the exported procedure and its declared record.
#include <zentable/definition.h>

#include "fixtures/dialogs.h"

namespace {

// Copied out while the dialog is open, since its controls are gone once it has ended.
struct Shown {
    std::string caption;
    std::string text;
    bool scrolls = false;
};

// The callback has to be in place before DialogBoxParamA, which returns only when the dialog ends;
// pressing IDOK in the callback is what ends it.
Shown runErrorDialog(ZtInstance* instance, const std::string& text) {
    Shown shown;
    const fixtures::NextDialog dialog{[&](HWND window) {
        shown.caption = fixtures::windowText(window);
        // IsWindowVisible also needs the parent to be visible, so this holds only once the dialog
        // itself is shown. The next line uses the result to pick the control to read.
        shown.scrolls = IsWindowVisible(GetDlgItem(window, 110));
        shown.text = fixtures::windowText(GetDlgItem(window, shown.scrolls ? 110 : 111));
        fixtures::press(window, IDOK);
    }};
    // Holds a bare pointer into text, which stays valid because the dialog is modal and the
    // caller's string outlives it.
    const ZtErrorDialogParam record{instance, text.c_str()};
    // GetModuleHandleA does not load anything: the DLL that holds the dialog template must already
    // be in the process.
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA("QXZTX050.dll"), MAKEINTRESOURCEA(ZT_ERROR_DIALOG), nullptr,
                              ztMessageBoxDlgProc, reinterpret_cast<LPARAM>(&record)),
              IDOK);
    return shown;
}

}  // namespace

TEST(ErrorDialog, AHostRunsItWithTheDeclaredRecord) {
    ZtInstance* titled =
        ztCompile("release 5; zentable(message.title='Payroll') table(column=(name=a dbname='a' type=long))", nullptr,
                  nullptr, nullptr);
    ASSERT_NE(titled, nullptr);
    const std::string longText(101, 'x');
    // Without an instance the caption is the default one, otherwise the title from the definition.
    // The 40 characters of the short text fit the plain control; 101 go to the scrolling one.
    const struct {
        ZtInstance* instance;
        std::string text;
        const char* caption;
        bool scrolls;
    } cases[] = {
        {nullptr, "Row changed between retrieve and update.", "Zentable Error", false},
        {titled, "Row changed between retrieve and update.", "Payroll", false},
        {titled, longText, "Payroll", true},
    };
    for (const auto& [instance, text, caption, scrolls] : cases) {
        const Shown shown = runErrorDialog(instance, text);
        EXPECT_EQ(shown.caption, caption) << text;
        EXPECT_EQ(shown.text, text);
        EXPECT_EQ(shown.scrolls, scrolls) << text;
    }
    ztFree(titled);
}
