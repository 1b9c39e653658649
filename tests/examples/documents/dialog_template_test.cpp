// What hosts.md says of a report control in a dialog template and of a report window made as a popup.
#include <gtest/gtest.h>
#include <zentable/definition.h>
#include <zentable/messages.h>
#include <zentable/persistence.h>
#include <zentable/properties.h>

#include <string>
#include <vector>

#include "fixtures/files.h"
#include "fixtures/library.h"
#include "fixtures/report.h"
#include "orders.h"

using namespace fixtures;
using namespace documents_test;

namespace {

// Builds dialog templates in memory, each holding one report control whose text names a library
// and an entry, and checks what the control loads from that text. The fixture saves a compiled
// report into a fresh library before each of its tests. A test then creates a dialog from a
// template and questions the control through describe and messages. The last tests create report
// windows directly, with ztCreateWindow, and look at the report given, the identifier and the
// events.
constexpr int controlId = 101;
constexpr DWORD fromName = DWORD{ZT_STYLE_FROM_NAME} | DWORD{ZT_STYLE_QUIET};

// A dialog with one control of the report class, whose text names its report.
class Template {
public:
    Template(const std::string& text, DWORD controlStyle) {
        // The structure is 18 bytes, so 9 words; resize zeroes them, which leaves the position and
        // extended style at 0. Set every header field before the first insert, because growing the
        // vector can move the storage that dialog points into.
        words.resize(sizeof(DLGTEMPLATE) / 2);
        auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
        // DS_SETFONT obliges the template to carry a point size and a typeface after the title.
        dialog->style = WS_POPUP | DS_SETFONT;
        dialog->cdit = 1;
        dialog->cx = 200;
        dialog->cy = 100;
        words.insert(words.end(), {0, 0, 0});  // no menu, the standard class, no title
        words.push_back(8);                    // the font
        wide("MS Shell Dlg");
        while (words.size() % 2) words.push_back(0);

        // An item must start on a DWORD boundary, hence the even word count. Here 9 + 3 + 1 + 13
        // words make 26, so no padding is added, but another font name could need it.
        const size_t item = words.size();
        words.resize(item + sizeof(DLGITEMTEMPLATE) / 2);
        // Valid only until the next append, so the fields are filled before the class and text are
        // written.
        auto* control = reinterpret_cast<DLGITEMTEMPLATE*>(&words[item]);
        control->style = WS_CHILD | WS_VISIBLE | controlStyle;
        control->x = control->y = 5;
        control->cx = 190;
        control->cy = 90;
        control->id = controlId;
        wide(ZT_REPORT_CLASS);
        wide(text);
        words.push_back(0);  // no creation data
    }

    // Points into words, so it lasts no longer than this Template.
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words.data()); }

private:
    // Templates hold UTF-16 text, even for the A function that reads them. Each char becomes one
    // word without conversion, so the text must be ASCII.
    void wide(const std::string& text) {
        words.insert(words.end(), text.begin(), text.end());
        words.push_back(0);
    }

    std::vector<WORD> words;
};

INT_PTR CALLBACK dialogProcedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

struct Dialog {
    // The template is read only during this call, so a temporary Template is enough.
    explicit Dialog(const Template& made)
        : window{CreateDialogIndirectParamA(GetModuleHandleA(nullptr), made.get(), nullptr, dialogProcedure, 0)} {}
    // Destroys the report control too, as a child of the dialog.
    ~Dialog() { DestroyWindow(window); }
    HWND control() const { return GetDlgItem(window, controlId); }

    HWND window;
};

// Copies the answer before freeing it, and turns a null answer into "<null>" so that tests can
// compare it as text.
std::string describe(HWND window, const char* request) {
    char* answer = ztDescribe(window, request);
    const std::string text = answer ? answer : "<null>";
    ztStgFree(window, answer);
    return text;
}

class DialogTemplate : public testing::Test {
protected:
    void SetUp() override {
        writeFile(library, emptyLibrary());
        ZtInstance* report = compileReport("detail(height=20)" + orders);
        ASSERT_EQ(ztSaveLibrary(report, library.c_str(), "orders.zto"), 1);
        ztFree(report);
    }

    TempFolder folder;
    // Initialized from folder, so it must stay declared after it.
    const std::string library = folder / "forms.lib";
};

TEST_F(DialogTemplate, AControlNamedLibraryAndEntryLoadsThatReport) {
    const Dialog dialog{Template{library + "(orders)", fromName}};
    ASSERT_NE(dialog.control(), nullptr);
    char className[40] = "";
    GetClassNameA(dialog.control(), className, sizeof className);
    EXPECT_STREQ(className, ZT_REPORT_CLASS);
    EXPECT_EQ(describe(dialog.control(), "quantity.validationmsg"), "'Give a quantity above 0'");
    EXPECT_EQ(describe(dialog.control(), "zentable.units"), "0");
    EXPECT_EQ(SendMessageA(dialog.control(), ZTM_INSERTROW, 0, 0), 1);
    EXPECT_EQ(SendMessageA(dialog.control(), ZTM_ROWCOUNT, 0, 0), 1);
}

TEST_F(DialogTemplate, AnEntryWithAPeriodIsTakenAsItStands) {
    const Dialog named{Template{library + "(orders.zto)", fromName}};
    EXPECT_EQ(describe(named.control(), "quantity.validationmsg"), "'Give a quantity above 0'");
    // The library does hold orders.zto, so "<null>" shows that no other extension is tried for
    // orders.lib.
    const Dialog other{Template{library + "(orders.lib)", fromName}};
    EXPECT_EQ(describe(other.control(), "zentable.units"), "<null>");
}

TEST_F(DialogTemplate, ARelativeLibraryNameIsFoundInTheCurrentFolder) {
    char before[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, before);
    SetCurrentDirectoryA(folder.path().c_str());
    const Dialog dialog{Template{"forms.lib(orders)", fromName}};
    // The current folder belongs to the whole process. It is put back before the checks, and
    // Windows could not remove the temporary folder while it was current.
    SetCurrentDirectoryA(before);
    EXPECT_EQ(describe(dialog.control(), "quantity.validationmsg"), "'Give a quantity above 0'");
}

TEST_F(DialogTemplate, AMissingEntryGivesAnEmptyControlWithoutAWord) {
    // In turn: a missing entry, a missing library, and a library named without an entry.
    for (const std::string& text : {library + "(invoices)", folder / "none.lib(orders)", library}) {
        SCOPED_TRACE(text);
        const Dialog dialog{Template{text, fromName}};
        ASSERT_NE(dialog.control(), nullptr);
        EXPECT_EQ(describe(dialog.control(), "zentable.units"), "<null>");
        EXPECT_EQ(ztSetEventFlags(dialog.control(), 0, 0), ZT_BAD_ARGUMENT);
        EXPECT_EQ(ztStyleChange(dialog.control(), 0), ZT_BAD_ARGUMENT);
        // Messages reach the standard window procedure, which answers 0.
        EXPECT_EQ(SendMessageA(dialog.control(), ZTM_INSERTROW, 0, 0), 0);
    }
}

TEST_F(DialogTemplate, AControlWithoutCreationDataReadsItsNameWithoutTheStyleBit) {
    const Dialog dialog{Template{library + "(orders)", ZT_STYLE_QUIET}};
    EXPECT_EQ(describe(dialog.control(), "quantity.validationmsg"), "'Give a quantity above 0'");
}

TEST_F(DialogTemplate, TheStyleBitMakesCreateWindowLoadTheNamedReportInPlaceOfTheOneGiven) {
    // Has only the column other, so an answer for quantity can come only from the named report.
    ZtInstance* given = compileReport("detail(height=20) table(column=(type=long name=other dbname='other'))");
    const HWND named = ztCreateWindow(nullptr, (library + "(orders)").c_str(), WS_POPUP | fromName, 0, 0, 200, 100,
                                      nullptr, 0, nullptr, given);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(describe(named, "quantity.validationmsg"), "'Give a quantity above 0'");
    DestroyWindow(named);
    // The report that was given still has no window, so it is the host's to free.
    EXPECT_EQ(ztFree(given), 1);
}

// A window callback cannot capture, so the event word reaches the test through this global.
WPARAM lastEventWord = 0;

LRESULT CALLBACK keepEventWord(HWND, UINT, WPARAM wParam, LPARAM) {
    lastEventWord = wParam;
    return 0;
}

TEST(Popups, AReportWindowAsAPopupTakesNoIdentifier) {
    ZtInstance* report = compileReport("detail(height=20)" + orders);
    // A popup's identifier is its menu: 1 is no menu, and no window is made.
    EXPECT_EQ(ztCreateWindow(nullptr, "", WS_POPUP | ZT_STYLE_QUIET, 10, 10, 300, 200, nullptr, 1, nullptr, report),
              nullptr);
    const HWND window =
        ztCreateWindow(nullptr, "", WS_POPUP | ZT_STYLE_QUIET, 10, 10, 300, 200, nullptr, 0, nullptr, report);
    ASSERT_NE(window, nullptr);
    RECT box{};
    GetWindowRect(window, &box);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right - box.left, 300);
    // Its events carry the id 10.
    SendMessageA(window, ZTM_SETCALLBACK, 0, reinterpret_cast<LPARAM>(keepEventWord));
    // The point is in screen coordinates and lies inside the popup, which starts at 10, 10.
    SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(20, 20));
    // The id is in the low word and the event code in the high word.
    EXPECT_EQ(lastEventWord, MAKEWPARAM(10, ZT_EVENT_NC_HITTEST));
    DestroyWindow(window);
}

}  // namespace
