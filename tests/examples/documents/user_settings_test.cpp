// What values.md says of the user's settings: a host that sets win.ini's [intl] keys for its own run, before it
// compiles, gets German numbers and dates in what is typed, shown and read, while the SQL keeps the point.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/items.h>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/intl.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string amounts =
    "zentable(units=1) detail(height=20)"
    " table(column=(type=long name=id dbname=\"id\" key=yes) column=(type=number name=amount dbname=\"amount\""
    " update=yes) column=(type=date name=due dbname=\"due\" update=yes)"
    " retrieve=\"select id, amount, due from amounts\" update=\"amounts\")"
    " column(band=detail id=2 x=\"0\" y=\"0\" width=\"100\" height=\"16\" tabsequence=10 format=\"#,##0.00\")"
    " column(band=detail id=3 x=\"104\" y=\"0\" width=\"100\" height=\"16\" tabsequence=20 format=\"[ShortDate]\")";

const char* const oneAmount =
    "create table amounts (id integer primary key, amount real, due date);"
    "insert into amounts values (1, 1500000.25, '2027-03-04')";

// Types the text into the current cell's editor, in place of its text, and accepts it.
LRESULT typeAndAccept(const Report& report, const std::string& text) {
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    for (const char c : text) SendMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(c), 0);
    return report.send(ZTM_ACCEPTTEXT);
}

}  // namespace

// The cell shows the display format with the user's separators, the editor and ztGetItemString the plain number with
// the user's point; a typed text takes the user's separators and is refused in the other ones. iDate orders a typed
// date (1: day first) and sShortDate writes it.
TEST(UserSettings, GermanSeparatorsAndDatesInWhatIsTypedShownAndRead) {
    const Intl german{{"sDecimal", ","}, {"sThousand", "."}, {"sShortDate", "dd.mm.yyyy"}, {"iDate", "1"}};
    const Database db{oneAmount};
    Report report{amounts, {.style = WS_VISIBLE | ZT_STYLE_QUIET}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    report.on(ZT_EVENT_ITEM_ERROR, [](const ZtNotifyArgs&) { return 1; });
    EXPECT_EQ(report.describe("zentable.data.htmltable"),
              "<table>\r\n<tr><td align=left>1.500.000,25<td align=left>04.03.2027\r\n</table>");
    EXPECT_EQ(report.text(1, "amount"), "1500000,25");
    EXPECT_EQ(report.text(1, "due"), "04.03.2027");

    SetForegroundWindow(report.frame());
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    EXPECT_EQ(windowText(GetFocus()), "1500000,25");
    EXPECT_EQ(typeAndAccept(report, "1,234.50"), -1);
    EXPECT_EQ(report.text(1, "amount"), "1500000,25");
    EXPECT_EQ(typeAndAccept(report, "1.234,50"), 1);
    EXPECT_EQ(report.text(1, "amount"), "1234,5");
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 3), 0);
    EXPECT_EQ(typeAndAccept(report, "5.6.2027"), 1);
    EXPECT_EQ(report.text(1, "due"), "05.06.2027");
    EXPECT_EQ(report.describe("zentable.data.htmltable"),
              "<table>\r\n<tr><td align=left>1.234,50<td align=left>05.06.2027\r\n</table>");
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select amount, due from amounts"), QueryRows{"1234.5|2027-06-05"});
}

// Under iDate 0 the same typed date is month first; [Currency] takes sCurrency and iCurrency (3: after, parted by a
// blank).
TEST(UserSettings, IDateOrdersATypedDateAndTheCurrencyFollowsItsKeys) {
    const Intl german{
        {"sDecimal", ","}, {"sThousand", "."}, {"sShortDate", "dd.mm.yyyy"}, {"sCurrency", "EUR"}, {"iCurrency", "3"}};
    const Database db{oneAmount};
    Report report{amounts, {.style = WS_VISIBLE | ZT_STYLE_QUIET}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    SetForegroundWindow(report.frame());
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 3), 0);
    EXPECT_EQ(typeAndAccept(report, "5.6.2027"), 1);
    EXPECT_EQ(report.text(1, "due"), "06.05.2027");
    EXPECT_EQ(report.modify("amount.format='[Currency]'"), "");
    EXPECT_EQ(report.describe("zentable.data.htmltable"),
              "<table>\r\n<tr><td align=left>1.500.000,25 EUR<td align=left>06.05.2027\r\n</table>");
}

// A number goes into SQL with a point whatever the settings (seen as a literal under DisableBind). The connection's
// DecimalSeparator=',' (DbiTransaction.decimalSeparator) reads a decimal that the database holds as "12,5" as 12.5
// (which ztGetItemString writes "12,5" here); without it the comma is dropped, and the value is 125.
TEST(UserSettings, TheSqlKeepsThePointAndDecimalSeparatorReadsACommaFromTheDatabase) {
    const Intl german{{"sDecimal", ","}, {"sThousand", "."}};
    const char* const prices =
        "create table prices (id integer primary key, price decimal(6,2), amount real);"
        "insert into prices values (1, '12,5', 1.5)";
    const std::string definition =
        "table(column=(type=long name=id dbname=\"id\" key=yes) column=(type=decimal(2) name=price dbname=\"price\")"
        " column=(type=number name=amount dbname=\"amount\" update=yes)"
        " retrieve=\"select id, price, amount from prices\" update=\"prices\")";
    for (const auto& [options, separator, price] :
         {std::tuple{"DisableBind=1", '\0', "125"}, {"DisableBind=1,DecimalSeparator=','", ',', "12,5"}}) {
        const Database db{Dbms::SQLite, prices, options};
        EXPECT_EQ(db->decimalSeparator, separator) << options;
        Report report{definition, hidden};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 1);
        EXPECT_EQ(report.text(1, "price"), price) << options;
        std::string sql;
        report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs&) { return sql += ztSQLGetSyntax(report), 0; });
        ASSERT_EQ(report.set(1, "amount", 7.25), 0);
        EXPECT_EQ(report.update(), 0);
        EXPECT_EQ(sql, "UPDATE prices SET amount = 7.25 WHERE id = 1 ") << options;
    }
}
// A report made before the settings change shows the new separators and short date at once, while ztGetItemString
// of its date keeps the short date it had: a host sets the keys before it compiles.
TEST(UserSettings, AReportMadeBeforeTheChangeKeepsTheOldShortDateInItsItemText) {
    const Intl english{};
    const Report report{
        "zentable(units=1) detail(height=20) table(column=(type=number name=a dbname=\"a\")"
        " column=(type=date name=d dbname=\"d\")) data(1234.5, 2027-03-04)"
        " column(band=detail id=1 x=\"0\" y=\"0\" width=\"100\" height=\"16\" format=\"#,##0.00\")"
        " column(band=detail id=2 x=\"104\" y=\"0\" width=\"100\" height=\"16\" format=\"[ShortDate]\")",
        hidden};
    EXPECT_EQ(report.describe("zentable.data.htmltable"),
              "<table>\r\n<tr><td align=left>1,234.50<td align=left>3/4/27\r\n</table>");
    EXPECT_EQ(report.text(1, "d"), "3/4/27");
    const Intl german{{"sDecimal", ","}, {"sThousand", "."}, {"sShortDate", "dd.mm.yyyy"}};
    EXPECT_EQ(report.describe("zentable.data.htmltable"),
              "<table>\r\n<tr><td align=left>1.234,50<td align=left>04.03.2027\r\n</table>");
    EXPECT_EQ(report.text(1, "a"), "1234,5");
    EXPECT_EQ(report.text(1, "d"), "3/4/27");
}
// A decimal(n) item reads with the user's point and the places it holds, n for a value given in data().
TEST(UserSettings, ADecimalReadsWithTheUsersPoint) {
    const Intl german{{"sDecimal", ","}, {"sThousand", "."}};
    const Report report{"table(column=(type=decimal(2) name=price dbname=\"price\")) data(2.5, 1234.125)", hidden};
    EXPECT_EQ(report.text(1, "price"), "2,50");
    EXPECT_EQ(report.text(2, "price"), "1234,13");
}

namespace {

const std::string oneAmountShown =
    "zentable(units=1 color=16777215) detail(height=20) table(column=(type=number name=a dbname=\"a\"))"
    " data(1234.5) column(band=detail id=1 x=\"0\" y=\"0\" width=\"100\" height=\"16\" format=\"#,##0.00\")";

// values.md's frame procedure for a settings change, as the page has it.
LRESULT CALLBACK followingFrame(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTINGCHANGE && lParam && lstrcmpiA(reinterpret_cast<const char*>(lParam), "intl") == 0) {
        qxshr_intl();
        RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    return DefWindowProcA(frame, message, wParam, lParam);
}

// As Windows tells every top-level window of a change of the user's settings.
void broadcastIntlChange() {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG, 2000,
                        &ignored);
}

// A top-level frame of its own, as a host has one, with the report as its child.
class Frame {
public:
    explicit Frame(WNDPROC procedure) {
        const WNDCLASSA frameClass{
            .lpfnWndProc = procedure, .hInstance = GetModuleHandleA(nullptr), .lpszClassName = "SettingsFrame"};
        RegisterClassA(&frameClass);
        frame = CreateWindowA("SettingsFrame", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 420, 220,
                              nullptr, nullptr, nullptr, nullptr);
        report = ztCreateWindow(nullptr, "", WS_CHILD | WS_VISIBLE | ZT_STYLE_QUIET, 0, 0, 400, 171, frame, 1, nullptr,
                                compileReport(oneAmountShown));
        UpdateWindow(frame);
    }
    Frame(const Frame&) = delete;
    ~Frame() {
        DestroyWindow(frame);
        UnregisterClassA("SettingsFrame", GetModuleHandleA(nullptr));
    }

    std::string shown() const {
        char* answer = ztDescribe(report, "zentable.data.htmltable");
        std::string text = answer ? answer : "";
        ztStgFree(report, answer);
        return text;
    }

    HWND frame;
    HWND report;
};

const std::string english = "<table>\r\n<tr><td align=left>1,234.50\r\n</table>";
const std::string german = "<table>\r\n<tr><td align=left>1.234,50\r\n</table>";

void changeToGerman() {
    WriteProfileStringA("intl", "sDecimal", ",");
    WriteProfileStringA("intl", "sThousand", ".");
}

}  // namespace

// Windows hands a settings change to the top-level windows, not to their children: a report that is a child of a
// frame that does nothing about it keeps the old settings. A report window that gets WM_SETTINGCHANGE reads the keys
// again (so a top-level report window follows by itself), and so does qxshr_intl; neither repaints the window.
TEST(UserSettings, AChildReportFollowsAChangeOnlyWhenItsFrameHandsItOn) {
    const Intl before{};
    {
        const Frame plain{DefWindowProcA};
        changeToGerman();
        broadcastIntlChange();
        pumpMessages();
        EXPECT_EQ(plain.shown(), english);

        const Canvas painted = Canvas::afterPaint(plain.report);
        SendMessageA(plain.report, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("intl"));
        pumpMessages();
        EXPECT_EQ(plain.shown(), german);
        EXPECT_TRUE(Canvas{plain.report} == painted);
        RedrawWindow(plain.report, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
        EXPECT_FALSE(Canvas::afterPaint(plain.report) == painted);
    }
    {
        const Intl english_again{};
        const HWND alone = ztCreateWindow(nullptr, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE | ZT_STYLE_QUIET, 20, 20, 420,
                                          220, nullptr, 0, nullptr, compileReport(oneAmountShown));
        changeToGerman();
        broadcastIntlChange();
        char* answer = ztDescribe(alone, "zentable.data.htmltable");
        EXPECT_EQ(std::string{answer ? answer : ""}, german);
        ztStgFree(alone, answer);
        DestroyWindow(alone);
    }
}

// The page's frame procedure: the broadcast reaches the frame, which reads the keys again and repaints its report.
// The same broadcast sent with SendMessageTimeoutA reaches an ANSI frame with "??" for its text on the test bed.
TEST(UserSettings, TheFrameFollowsABroadcastSettingsChange) {
    const Intl before{};
    const Frame following{followingFrame};
    const Canvas painted = Canvas::afterPaint(following.report);
    changeToGerman();
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("intl"), SMTO_ABORTIFHUNG, 2000,
                        &ignored);
    EXPECT_EQ(following.shown(), english);
    broadcastIntlChange();
    EXPECT_EQ(following.shown(), german);
    EXPECT_FALSE(Canvas::afterPaint(following.report) == painted);
}

// Under Wine win.ini has no [intl] section: the keys live in the registry, in HKCU\Control Panel\International, and
// a value written there is what GetProfileStringA and qxshr_intl read.
TEST(UserSettings, UnderWineTheKeysAreInTheRegistrysInternationalKey) {
    const Intl english{};
    HKEY international = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, KEY_SET_VALUE | KEY_QUERY_VALUE,
                            &international),
              ERROR_SUCCESS);
    char value[16] = "";
    DWORD size = sizeof value;
    EXPECT_EQ(RegQueryValueExA(international, "sDecimal", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(value, ".");  // as the fixture wrote it through WriteProfileStringA
    RegSetValueExA(international, "sDecimal", 0, REG_SZ, reinterpret_cast<const BYTE*>(","), 2);
    RegSetValueExA(international, "sThousand", 0, REG_SZ, reinterpret_cast<const BYTE*>("."), 2);
    RegCloseKey(international);
    char read[16] = "";
    GetProfileStringA("intl", "sDecimal", "", read, sizeof read);
    EXPECT_STREQ(read, ",");
    qxshr_intl();
    const Report report{oneAmountShown, hidden};
    EXPECT_EQ(report.text(1, "a"), "1234,5");
}

// iCurrency places the symbol: 0 before, 1 after, 2 before and 3 after, parted by a blank.
TEST(UserSettings, EachICurrencyPlacesTheSymbol) {
    for (const auto& [place, shown] :
         {std::pair{"0", "$1,234.50"}, {"1", "1,234.50$"}, {"2", "$ 1,234.50"}, {"3", "1,234.50 $"}}) {
        const Intl settings{{"iCurrency", place}};
        const Report report{
            "zentable(units=1) detail(height=20) table(column=(type=number name=a dbname=\"a\"))"
            " data(1234.5) column(band=detail id=1 x=\"0\" y=\"0\" width=\"100\" height=\"16\""
            " format=\"[Currency]\")",
            hidden};
        EXPECT_EQ(report.describe("zentable.data.htmltable"),
                  std::string{"<table>\r\n<tr><td align=left>"} + shown + "\r\n</table>")
            << place;
    }
}
