// The masked edit control, driven by keystrokes in a real window.
#include "editmask/control.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "fixtures/canvas.h"
#include "fixtures/intl.h"
#include "support/format/format.h"
#include "support/locale/date_time.h"
#include "support/os/owners.h"

namespace {

using namespace editmask;
using enum Kind;
using support::makeDate;
using support::makeTime;

// A masked edit control in a popup parent whose window procedure is replaced, so that the
// control's notices can be counted. The parent keeps this object's address, so the object must
// stay where it was built for as long as the window lives.
class Control {
public:
    Control(const char* mask, Kind kind, const char* value = nullptr, uint8_t options = 0, const char* range = nullptr,
            int increment = 0, const char* codes = nullptr, DWORD style = 0) {
        // The address is stored before `listen` is installed, because `listen` turns it into a
        // reference at each message. Both come before the child is created, since creating a child
        // already sends messages to its parent.
        SetWindowLongPtrA(parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtrA(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listen));
        // The control receives a pointer to this local structure, which is good only until the
        // constructor returns.
        EmCreateParams params{nullptr, 0,     0,         mask,  static_cast<uint32_t>(kind),
                              value,   range, increment, codes, options};
        window = CreateWindowA(EM_CLASS_NAME, "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | style, 0, 0, 160, 20, parent,
                               nullptr, nullptr, &params);
    }
    // Destroying the parent takes the child with it, and also works when `destroyOnSkip` has
    // already removed the child.
    ~Control() { DestroyWindow(parent); }

    // '<' and '>' are the arrows, '^' and '_' Up and Down, '\b' Backspace, '`' Delete; '*' selects everything.
    std::string type(std::string_view keys) {
        // The order matches the characters searched for below, since the position found there is
        // the index here: '^' is at 2 and gives VK_UP.
        constexpr int virtualKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_BACK, VK_DELETE};
        for (const char c : keys) {
            const size_t key = std::string_view{"<>^_\b`"}.find(c);
            if (key != keys.npos) SendMessageA(window, WM_KEYDOWN, virtualKeys[key], 0);
            // '*' is not among the searched characters either, so it has to be caught before the
            // branch that would type it. Backspace sends both a key press and a character, as a
            // keyboard does; the arrows and Delete send the key press alone. No message loop
            // translates keys here, so the characters are sent by hand.
            if (c == '*') {
                SendMessageA(window, EM_SETSEL, 0, -1);
            } else if (key == keys.npos || c == '\b') {
                SendMessageA(window, WM_CHAR, c, 0);
            }
        }
        // The low word is the start of the selection, so with several characters selected the bar
        // stands before the first of them.
        return text().insert(LOWORD(SendMessageA(window, EM_GETSEL, 0, 0)), "|");
    }

    std::string text() const {
        // Starts empty, so a window that is already gone reads as "". A text longer than 299
        // characters would be cut.
        char buffer[300] = "";
        GetWindowTextA(window, buffer, sizeof buffer);
        return buffer;
    }

    std::string value() const {
        // Strings come back as they are, and the number cases below expect strings too. A date or
        // time is written with one fixed mask, so a time without a date reads "0000-00-00 13:30"
        // and a date without a time ends in "00:00"; seconds are not shown. Whatever else the
        // control answers becomes "null".
        const Value value = emGetValue(window);
        if (const auto* text = std::get_if<std::string>(&value)) return *text;
        const auto* moment = std::get_if<ShDateTime>(&value);
        return moment ? emFormatValue(Mask{"YYYY-MM-DD HH:MM", DateTime}, nullptr, *moment).text : "null";
    }

    std::string paste(const std::string& pasted) {
        OpenClipboard(window);
        // Emptying makes the opening window the clipboard's owner, which SetClipboardData needs.
        EmptyClipboard();
        // The clipboard takes movable memory only, and CF_TEXT ends at a null character, hence the
        // extra byte.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, pasted.size() + 1);
        memcpy(GlobalLock(memory), pasted.c_str(), pasted.size() + 1);
        GlobalUnlock(memory);
        // From here on the memory belongs to the system, so it is not freed in this method.
        SetClipboardData(CF_TEXT, memory);
        // Closed before the paste, so that the control can open the clipboard itself.
        CloseClipboard();
        SendMessageA(window, WM_PASTE, 0, 0);
        return text();
    }

    // Made by its initializer and therefore before the constructor's body, which already uses it.
    HWND parent = CreateWindowA("static", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 40, nullptr, nullptr, nullptr, nullptr);
    HWND window = nullptr;
    int skips = 0;
    // Lets the parent destroy the control from inside the notice, while the control is still
    // handling the key that caused it.
    bool destroyOnSkip = false;

private:
    static LRESULT CALLBACK listen(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto& self = *reinterpret_cast<Control*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        // The high word of wParam carries the notification code; other commands go on to the
        // default procedure uncounted.
        if (message == WM_COMMAND && HIWORD(wParam) == EM_NOTIFY_AUTO_SKIP) {
            ++self.skips;
            if (self.destroyOnSkip) DestroyWindow(self.window);
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
};

class EditMask : public testing::Test {
protected:
    EditMask() {
        emRegisterClasses();  // reads the designators, even when the classes exist already
    }
    // Members are built before the constructor's body runs, so emRegisterClasses finds these
    // designators in place. An iTime of 0 asks for the twelve-hour clock, hence "01:30:00 PM" for
    // 13:30 under [Time].
    fixtures::Intl intl{{"s1159", "AM"}, {"s2359", "PM"}, {"iTime", "0"}};
};

TEST_F(EditMask, FormatsValuesAndReplacesInvalidMasks) {
    // A mask that does not suit its kind gives way to another instead of failing: MM/DD lacks a
    // year and shows 07/04/98, and MM:SS shows the whole time. Digits missing from a string leave
    // blanks, as seven digits do in a mask for ten. Month 40 shows a blank name and zeros. JJJ is
    // the day of the year: 1 March 2000 is 31 + 29 + 1 = 061.
    const struct {
        const char* mask;
        Kind kind;
        Value value;
        const char* shown;
    } cases[] = {
        {"#,##0.00", Number, 1234567.5, "1,234,567.50"},
        {"#,##0.00%", Number, 0.125, "12.50%"},
        {"[currency(10)]", Number, 1234.5, "$1,234.50"},
        {"#.#.#", Number, 1234.0, "1,234.00"},
        {"(###) ###-####", String, "5551234", "(555) 123-4   "},
        {"~#!!!", String, "ab", "#ab"},
        {"MMM DD, YYYY", Date, makeDate(1998, 3, 5), "MAR 05, 1998"},
        {"MMM DD, YYYY", Date, makeDate(1998, 40, 5), "    00, 0000"},
        {"JJJ/YY", Date, makeDate(2000, 3, 1), "061/00"},
        {"MM/DD", Date, makeDate(1998, 7, 4), "07/04/98"},
        {"HH:MM AM/PM", Time, makeTime(0, 5, 0), "12:05 AM"},
        {"MM:SS", Time, makeTime(13, 30, 1, 250000), "13:30:01:250"},
        {"[Date] [Time]", DateTime, support::makeDateTime(1998, 7, 4, 13, 30, 0), "07/04/98 01:30:00 PM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(emFormatValue(Mask{c.mask, c.kind}, nullptr, c.value).text, c.shown) << c.mask;
    // The bracketed name is replaced by its plain pattern as soon as the Mask is built, before a
    // value is formatted.
    EXPECT_EQ(Mask("[currency(10)]", Number).text, "$##,###,###.00");
}

TEST_F(EditMask, KeysChangeTextCaretAndValue) {
    // Keys that would make an impossible date are refused one by one: after "1" in the month, "3"
    // would give 13 and changes nothing. With ">>29" on 02/01/99 the 2 gives day 21, and the 9 is
    // refused because February 1999 has no 29th. A 5 cannot begin a month, so it becomes 05 at
    // once. Parts still zero count as the first when the value is read: 05/00/00 answers
    // 2000-05-01.
    const struct {
        const char* mask;
        Kind kind;
        // `shown` contains the bar that type() inserts, so it checks text and caret together. A
        // percent mask shows a hundred times the value: typing 7.5 shows 7.50% and answers 0.075.
        // Delete in a string mask leaves a blank that stays in the value, as in " 234".
        const char *initial, *keys, *shown, *value;
    } cases[] = {
        {"MM/DD/YY", Date, nullptr, "", "|00/00/00", "null"},
        {"MM/DD/YY", Date, nullptr, "122599", "12/25/99|", "1999-12-25 00:00"},
        {"MM/DD/YY", Date, nullptr, "5", "0|5/00/00", "2000-05-01 00:00"},
        {"MM/DD/YY", Date, "1999-12-31", "13", "1|2/31/99", "1999-12-31 00:00"},
        {"MM/DD/YY", Date, nullptr, "013/", "01/03/|00", "2000-01-03 00:00"},
        {"MM/DD/YY", Date, "1999-02-01", ">>29", "02/2|1/99", "1999-02-21 00:00"},
        {"MM/DD/YY", Date, "1999-12-31", ">>>\b\b", "12|/01/99", "1999-12-01 00:00"},
        {"MM/DD/YY", Date, "1999-12-31", "*x", "|12/31/99", "1999-12-31 00:00"},
        {"YYYY-DD-MM", Date, "1998-07-04", "", "|1998-04-07", "1998-07-04 00:00"},
        {"DD.MM.YY", Date, "04.07.98", "", "|04.07.98", "1998-07-04 00:00"},
        {"MMM YY", Date, nullptr, "may49", "MAY 49|", "2049-05-01 00:00"},
        {"JJJ/YYYY", Date, nullptr, "0601999", "060/1999|", "1999-03-01 00:00"},
        {"HH:MM AM/PM", Time, "12:30:00:000000", "", "|12:30 PM", "0000-00-00 12:30"},
        {"HH:MM AM/PM", Time, nullptr, "0130P", "01:30 P|M", "0000-00-00 13:30"},
        {"HH:MM AM/PM", Time, nullptr, "", "|00:00 AM", "null"},
        {"", DateTime, "1998-07-04 12:30:00:000000", "", "|07/04/98 12:30:00:000", "1998-07-04 12:30"},
        {"!!-###", String, nullptr, "xy7a89", "XY-789|", "XY789"},
        {"(###) #", String, "1234", "`", "(| 23) 4", " 234"},
        {"#,##0.00", Number, "1234", ">>>>>5", "12,345|.00", "12345.00"},
        {"#,##0.00", Number, "1234", ">>.", "1.|00", "1.00"},
        {"###,##0.00", Number, "99", "*1234.5", "1,234.5|0", "1234.50"},
        {"###,##0.00", Decimal, "99", "*-0.5", "-0.5|0", "-0.50"},
        {"###,###", Number, nullptr, "12345\b-", "1,234|", "1234"},
        {"###,###", Number, "12345", "`", "|2,345", "2345"},
        {"###", Number, nullptr, "", "|", "0"},
        {"000.00", Number, nullptr, "1234", "123.4|0", "123.40"},
        {"##0.00%", Decimal, "12.5", "", "|12.50%", "0.125"},
        {"##0.00%", Number, nullptr, "7.5", "7.5|0%", "0.075"},
        {"[currency(10)]", Number, "5", "*1234", "$1,234|.00", "1234.00"},
        {"$#,##0.00", Number, "5", "*12", "$12|.00", "12.00"},
    };
    for (const auto& c : cases) {
        Control control{c.mask, c.kind, c.initial};
        // type() has to run before value(), which reads what the keys left behind.
        EXPECT_EQ(control.type(c.keys), c.shown) << c.mask << ' ' << c.keys;
        EXPECT_EQ(control.value(), c.value) << c.mask << ' ' << c.keys;
    }
}

TEST_F(EditMask, NumbersUseADecimalComma) {
    intl.set("sDecimal", ",");
    intl.set("sThousand", ".");
    // The mask keeps '.' for the decimals and ',' for the groups whatever the user's signs are.
    // The initial value, the keys, the shown text and the answered value all use the user's signs.
    Control control{"###,##0.00", Decimal, "12,5"};
    EXPECT_EQ(control.value(), "12,50");
    EXPECT_EQ(control.type("*1234,5"), "1.234,5|0");
    EXPECT_EQ(control.value(), "1234,50");
}

TEST_F(EditMask, AutoSkipTellsAParentThatMayDestroyTheControl) {
    Control control{"!!-###", String, nullptr, EM_OPTION_AUTO_SKIP};
    control.destroyOnSkip = true;
    // The mask has five places to fill, two letters and three digits. Four keys leave one open, so
    // no notice comes yet; the fifth brings it.
    control.type("xy78");
    EXPECT_EQ(control.skips, 0);
    control.type("9");
    EXPECT_EQ(control.skips, 1);
    // The parent has destroyed the control during the last key, so there is neither a string nor a
    // moment to read.
    EXPECT_EQ(control.value(), "null");
}

TEST_F(EditMask, PasteTakesOnlyNumbersAndReadOnlyTakesNothing) {
    Control number{"#,##0.00", Number, "7"};
    // Text that is no number leaves the old value standing, while the next paste replaces the
    // whole of it and drops the dollar sign.
    EXPECT_EQ(number.paste("abc"), "7.00");
    EXPECT_EQ(number.paste("$1,234.5"), "1,234.50");
    EXPECT_TRUE(SendMessageA(number.window, EM_GETMODIFY, 0, 0));

    Control locked{"###", String, "123", EM_OPTION_READ_ONLY};
    // The arrow still moves the caret in a read-only control; the digit, Backspace and Delete
    // change neither text nor caret.
    EXPECT_EQ(locked.type(">9\b`"), "1|23");
    EXPECT_EQ(locked.paste("456"), "123");
}

TEST_F(EditMask, CodeTableShowsTextsAndAnswersData) {
    // A slash separates the entries and a tab parts the shown text from its data; a doubled slash
    // stands for one slash, so "a//b" shows as "a/b".
    Control control{
        "", String, "Y", EM_OPTION_CODE_TABLE | EM_OPTION_READ_ONLY, nullptr, 0, "/Yes\tY/No\tN/odd/a//b\t1"};
    EXPECT_EQ(control.text(), "Yes");
    // Read-only does not stop a typed letter from choosing an entry of the table.
    control.type("N");
    EXPECT_EQ(control.value(), "N");
    emCreateSpin(control.window);
    // The step up from "No" passes over "odd", which has no data, and the next one goes round from
    // the last entry to the first.
    EXPECT_EQ(control.type("^"), "|a/b");
    EXPECT_EQ(control.type("^"), "|Yes");
    emDestroySpin(control.window);
    EXPECT_EQ(control.value(), "Y");
}

TEST_F(EditMask, SpinningKeepsToTheRange) {
    // A range is written low~high. A number outside it jumps to an end: 12 stepped up in 1~10
    // gives 1, and 0 stepped down gives 10. A number that has reached the end stays there: 90%
    // goes to 95%, 100% and again 100%. Without a range, 0 stepped down stays 0, so the step up
    // then shows 3.
    const struct {
        const char* mask;
        Kind kind;
        const char *initial, *range;
        int increment;
        // Dates and times go round instead. The day after 31 January is 1 January, as only the
        // part at the caret changes, and 17:30 plus an hour passes 18:00 and returns to 08:00.
        // With no value, the first step gives the start of the range, 1990-05-06, and the second
        // adds two years.
        const char *keys, *shown;
    } cases[] = {
        {"##0", Number, "0", nullptr, 3, "_^", "3"},
        {"##0", Number, "12", "1~10", 1, "^", "1"},
        {"##0", Decimal, "0", "1~10", 1, "_", "10"},
        {"##0%", Decimal, "90", "0~100", 5, "^^^", "100%"},
        {"MM/DD/YY", Date, "1999-01-31", nullptr, 1, ">>^", "01/01/99"},
        {"HH:MM", Time, "23:10", nullptr, 1, "^", "00:10"},
        {"HH:MM", Time, "17:30", "08:00~18:00", 1, "^", "08:00"},
        {"HH:MM", Time, "08:30", "08:00~18:00", 1, "_", "18:00"},
        {"HH:MM AM/PM", Time, "11:30:00:000000", nullptr, 1, "^", "12:30 PM"},
        {"YYYY-MM-DD", Date, nullptr, "1990-05-06~", 2, "^^", "1992-05-06"},
    };
    for (const auto& c : cases) {
        Control control{c.mask, c.kind, c.initial, EM_OPTION_SPIN, c.range, c.increment};
        control.type(c.keys);
        EXPECT_EQ(control.text(), c.shown) << c.mask << ' ' << c.keys;
    }
}

// The date order and the meaning of a stray character in a number mask are the user's at the moment of each call.
TEST_F(EditMask, EachCallReadsTheUsersDateOrderAndCountryAgain) {
    // Both controls are made once and used under each order, so an order remembered from creation
    // would show. The range is ambiguous on purpose: 1 February to 1 March with the day first, 2
    // to 3 January with the month first.
    Control date{"DD.MM.YY", Date, nullptr, EM_OPTION_SPIN, "1/2/99~1/3/99"};
    Control moment{"DD.MM.YY HH:MM", DateTime};
    for (const auto& [order, shown, first, day] : {std::tuple{"1", "04.07.98", "01.02.99", 4},
                                                   {"0", "07.04.98", "02.01.99", 7},
                                                   {"1", "04.07.98", "01.02.99", 4}}) {
        intl.set("iDate", order);
        emSetValue(date.window, "4/7/98");
        EXPECT_EQ(date.text(), shown) << order;
        // A date with its year in front reads the same in both orders, and lies outside the range
        // in both.
        emSetValue(date.window, "1999-06-15");
        date.type("^");  // outside the range: the first day of the range, both ends read in one order
        EXPECT_EQ(date.text(), first) << order;
        EXPECT_EQ(moment.paste("4/7/98 12:30"), std::string{shown} + " 12:30") << order;
        EXPECT_EQ(support::parseDateTime("4/7/98", SH_PARSE_DATE).value_or(support::nullDateTime).day, day) << order;
    }

    Control number{"#,##0", Number};
    Control decimal{"#,##0", Decimal};
    // The letters DM are accepted in a number mask only under country 49. Going back to 1 shows
    // that an earlier acceptance is not remembered.
    for (const auto& [country, known] : {std::pair{"1", false}, {"49", true}, {"1", false}}) {
        intl.set("iCountry", country);
        EXPECT_EQ(emSetMask(number.window, "#,##0 DM", Number), known) << country;
        EXPECT_EQ(emSetMask(decimal.window, "#,##0 DM", Decimal), known) << country;
        EXPECT_EQ(static_cast<bool>(support::compileNumberMask("#,##0 DM")), known) << country;
    }
    // The loop ends with country 1, so 49 has to be set again before the mask can be taken.
    intl.set("iCountry", "49");
    emSetMask(number.window, "#,##0 DM", Number);
    emSetValue(number.window, "1234");
    EXPECT_EQ(number.text(), "1,234 DM");
}

// Counts, key by key, the numbers that this program reads from win.ini, by taking the place of GetProfileIntA in its
// import table; the library's objects are linked into it.
class ProfileReadings {
public:
    ProfileReadings() { replace(reinterpret_cast<void*>(&counting)); }
    ~ProfileReadings() { replace(reinterpret_cast<void*>(real)); }
    // A copy's destructor would put the real function back while the first object still counts.
    ProfileReadings(const ProfileReadings&) = delete;

    // The readings of each key during one action.
    static std::map<std::string, int> during(const std::function<void()>& action) {
        // Drops what was counted while the controls were being set up, so that only the action's
        // own readings remain.
        readings.clear();
        action();
        return std::exchange(readings, {});
    }

private:
    static UINT WINAPI counting(LPCSTR section, LPCSTR key, INT fallback) {
        // A null key cannot become a std::string, so such a call is passed on uncounted.
        if (key) ++readings[key];
        return real(section, key, fallback);
    }

    static void replace(void* with) {
        // This is the module of the program itself, so calls made from inside other DLLs are not
        // counted.
        auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
        const auto* nt =
            reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        // Addresses in the headers are offsets from the module's base. The list of libraries ends
        // at an entry whose Name is zero.
        for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); library->Name;
             ++library) {
            // The two tables run in step: the first still holds the names, while the loader has
            // overwritten the second with function addresses. The name is therefore looked up in
            // one and the address replaced in the other.
            auto* name = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
            auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
            for (; name->u1.AddressOfData; ++name, ++slot) {
                // An import by number has no name, and its entry is not an offset that could be
                // followed.
                if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) continue;
                const auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "GetProfileIntA") != 0) continue;
                DWORD protection = 0;
                // The table may be write-protected once the program is loaded, so it is opened for
                // the one write and closed again. The second call reuses `protection` because
                // VirtualProtect fails without a place for the old value.
                VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &protection);
                slot->u1.Function = reinterpret_cast<ULONG_PTR>(with);
                VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
            }
        }
    }

    // Static because `counting` is a plain callback and gets no object.
    static inline std::map<std::string, int> readings;
    // Taken from kernel32's exports and not through the import table. Calling GetProfileIntA by
    // name from `counting` would land in `counting` again and never end.
    static inline const auto real =
        support::exportOf<decltype(&GetProfileIntA)>(GetModuleHandleA("kernel32"), "GetProfileIntA");
};

// Each call reads the date order and the country once, however many texts or characters it reads with them, so that
// a user's change between two readings cannot give one call two orders.
TEST_F(EditMask, EachCallReadsASettingOnce) {
    // Declared first, so it is destroyed last and the replacement outlasts the controls.
    const ProfileReadings watch;
    Control date{"MM/DD/YY", Date, nullptr, EM_OPTION_SPIN, "1/2/99~1/3/99"};
    Control moment{"MM/DD/YY HH:MM", DateTime};
    Control coded{"MM/DD/YY HH:MM",    DateTime, nullptr, EM_OPTION_CODE_TABLE | EM_OPTION_READ_ONLY, nullptr, 0,
                  "/New year\t13-1-99"};
    // Chooses the entry before counting starts, so that the case below measures only the reading
    // of its date.
    coded.type("N");
    Control number{"#,##0", Number};
    // Each call has a reason to read its setting more than once: a spin step has a value and two
    // ends of a range, the mask has DM in both of its sections, and 13/13/98 fits no order, so a
    // parser might try again.
    const struct {
        const char* what;
        std::function<void()> call;
        const char* key;
    } cases[] = {
        {"a value", [&] { emSetValue(date.window, "4/7/98"); }, "iDate"},
        {"a value that no order reads", [&] { emSetValue(moment.window, "13/13/98 12:00"); }, "iDate"},
        {"a spin step", [&] { date.type("^"); }, "iDate"},
        {"a pasted date", [&] { moment.paste("13/1/99"); }, "iDate"},
        {"the value of a code", [&] { (void)emGetValue(coded.window); }, "iDate"},
        {"a mask", [&] { emSetMask(number.window, "#,##0 DM;-#,##0 DM", Number); }, "iCountry"},
        {"a format", [] { (void)support::compileNumberMask("#,##0 DM;-#,##0 DM"); }, "iCountry"},
        {"a date", [] { (void)support::parseDateTime("4/7/98 12:00", SH_PARSE_DATE_TIME); }, "iDate"},
    };
    for (const auto& c : cases) {
        const std::map<std::string, int> readings = ProfileReadings::during(c.call);
        // A key that was not read counts as 0 and fails as well: the setting must be read exactly
        // once, not at most once.
        EXPECT_EQ(readings.contains(c.key) ? readings.at(c.key) : 0, 1) << c.what;
    }
}

// A control holds one reading of the date order for the parses of one call, and the parser's own hold inside it keeps
// to that reading.
TEST(HeldDateOrder, OneInsideAnotherKeepsTheOuterReading) {
    // The parsed month counts from zero, hence the added one. A refused text gives (0, 0), which
    // no real date can.
    const auto read = [] {
        const auto value = support::parseDateTime("5/1/96", SH_PARSE_DATE);
        return value ? std::tuple{value->month + 1, int{value->day}} : std::tuple{0, 0};
    };
    fixtures::Intl intl{{"iDate", "1"}};
    {
        const support::HeldDateOrder outer;
        EXPECT_EQ(read(), std::tuple(1, 5));
        // The setting changes while the order is held, so the readings below differ from it until
        // the outer hold ends.
        intl.set("iDate", "0");
        {
            const support::HeldDateOrder inner;
            EXPECT_EQ(read(), std::tuple(1, 5));
        }
        // The end of the inner hold must not release the outer one.
        EXPECT_EQ(read(), std::tuple(1, 5));
    }
    // With no hold left the new setting applies, and 5/1/96 is 1 May.
    EXPECT_EQ(read(), std::tuple(5, 1));
}

// A report's editor is multiline; whatever was left on its margins is painted over when it shows a new text.
TEST_F(EditMask, ANewTextRepaintsTheMarginsToo) {
    constexpr COLORREF red = RGB(255, 0, 0);
    for (const DWORD style : {DWORD{0}, DWORD{ES_MULTILINE}}) {
        Control control{"##0", Number, "5", EM_OPTION_SPIN, "0~99", 1, nullptr, style};
        SendMessageA(control.window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(6, 6));
        emSetValue(control.window, "7");
        // Finishes the painting that is still due, so that it cannot cover the red drawn next.
        UpdateWindow(control.window);
        {
            const support::WindowDc dc{control.window};
            RECT client{};
            GetClientRect(control.window, &client);
            FillRect(dc, &client, support::Brush{red});
        }
        // Marks the window as painted, so that whatever is redrawn later was asked for by
        // emSetValue alone.
        ValidateRect(control.window, nullptr);
        for (const char* value : {"8", "9"}) {
            emSetValue(control.window, value);
            // Without RDW_INVALIDATE this paints only what is already marked as needing it. Red
            // left in a margin means that the new text did not mark the margin.
            RedrawWindow(control.parent, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            EXPECT_EQ(fixtures::Canvas{control.window}.count(red), 0) << style << ' ' << value;
        }
    }
}

TEST_F(EditMask, HeldButtonRepeatsOnlyUnderThePointer) {
    Control control{"##0", Number, "5", EM_OPTION_SPIN, "0~17", 5};
    const HWND spin = GetWindow(control.window, GW_CHILD);
    RECT box{};
    GetClientRect(spin, &box);
    EXPECT_EQ(box.right, 16);

    // A press at y 2 hits the upper button and steps at once, from 5 to 10.
    SendMessageA(spin, WM_LBUTTONDOWN, 0, MAKELPARAM(8, 2));
    SendMessageA(spin, WM_MOUSEMOVE, 0, MAKELPARAM(40, 2));
    // The timer message is sent by hand, so the test need not wait. The pointer is at x 40,
    // outside the 16 pixels of the buttons, and the text stays at 10.
    SendMessageA(spin, WM_TIMER, 1, 0);
    EXPECT_EQ(control.text(), "10");
    SendMessageA(spin, WM_MOUSEMOVE, 0, MAKELPARAM(8, 2));
    SendMessageA(spin, WM_TIMER, 1, 0);
    // Back over the button, one tick gives 15; another would give 20, which is past 17, so 15
    // stays.
    SendMessageA(spin, WM_TIMER, 1, 0);
    SendMessageA(spin, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(control.value(), "15");
}

TEST_F(EditMask, ButtonsArePaintedAtTheRightOfACell) {
    constexpr COLORREF red = RGB(255, 0, 0);
    const fixtures::Canvas canvas{40, 20};
    emPaintSpin(canvas.dc(), canvas.bounds(), red, SpinButton::Down);
    canvas.save("spin_buttons");
    // Red fills the cell up to the buttons, which take the last 14 pixels, from x 26 on.
    EXPECT_EQ(canvas.extent(red).right, 40 - 14);
    EXPECT_EQ(canvas.pixel(33, 4), RGB(0, 0, 0));
    // The upper button has a light edge because it is raised, and the lower one a dark edge
    // because it is drawn pressed.
    EXPECT_EQ(canvas.pixel(27, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.pixel(27, 11), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(EditMask, CreationNeedsItsParameter) {
    // The last argument is the EmCreateParams pointer; with null the control refuses, and
    // CreateWindowA returns no window.
    EXPECT_EQ(CreateWindowA(EM_CLASS_NAME, "", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr), nullptr);
}

}  // namespace
