/*
 * Exercises the helpers around a compiled report: its lifetime and window, unit conversion and
 * scrolling, generated names, messages, date comparison, drawing and files. Tests that need a
 * model compile a small one and then set its fields directly to reach a state such as printing or
 * scrolled. The window, dialog and file tests work against real Windows objects, so they clean up
 * after themselves and compare with what Windows itself does. A report handed to a window is
 * released from its smart pointer first, as destroying the window ends the report.
 */
#include <zentable/definition.h>

#include "compiled.h"
#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/heap.h"
#include "support/locale/date_time.h"
#include "zentable/definition/source_names.h"
#include "zentable/definition/sparse_names.h"
#include "zentable/model/colors.h"
#include "zentable/model/compare_dates.h"
#include "zentable/model/keywords.h"
#include "zentable/model/message_box.h"
#include "zentable/model/messages.h"
#include "zentable/model/report_files.h"
#include "zentable/model/units.h"
#include "zentable/window/paint/lines.h"

namespace zentable {
namespace {

using testing::ElementsAre;

// Ending a report inside a guarded call only marks it as gone. It is no longer found as live at
// once, but its memory stays readable until the call leaves, which is why the table can still be
// asked for its columns.
TEST(Lifetime, AReportEndedInsideACallIsFreedWhenTheCallLeaves) {
    ZtInstance* report = compiled(twoColumns).release();
    const int answer = guarded(*report, -1, [&] {
        EXPECT_EQ(ztFree(report), 1);
        EXPECT_EQ(liveInstance(report), nullptr);
        EXPECT_EQ(report->table->columnCount(), 2);
        // Leaves the callback here, so guarded returns its fallback of -1 and the 0 below is never
        // returned.
        throwIfGone(*report);
        return 0;
    });
    EXPECT_EQ(answer, -1);
    // The pointer is now stale. Both calls have to recognise that from its value alone, without
    // reading what it points to.
    EXPECT_EQ(ztFree(report), 1);
    EXPECT_EQ(ztCreateWindow("", "", WS_POPUP, 0, 0, 9, 9, nullptr, 0, nullptr, report), nullptr);
}

// The class name passed by the caller is ignored and the report's own class is used. A refused
// window leaves the report alive, so the second call can use it again.
TEST(Window, IsOfTheReportClassWithTheStylesAdded) {
    ZtInstance* report = compiled(twoColumns).release();
    const auto create = [&](DWORD style) {
        return ztCreateWindow("other", "", WS_POPUP | style, 0, 0, 200, 100, nullptr, 0, nullptr, report);
    };
    EXPECT_EQ(create(ZT_STYLE_NO_WINDOW), nullptr);
    const HWND window = create(ZT_STYLE_SPLIT_SCROLL);
    char name[20] = "";
    GetClassNameA(window, name, sizeof name);
    EXPECT_STREQ(name, "qxztx050");
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_CLIPCHILDREN);
    RECT frame;
    GetWindowRect(window, &frame);
    // The width asked for is that of the whole frame, and the split scroll style must not change
    // it.
    EXPECT_EQ(frame.right - frame.left, 200);
    DestroyWindow(window);
    ztFree(report);
}

// Where x or y is CW_USEDEFAULT, a report window stays where Windows places a window of its own class made with the
// same arguments; a position that is given is kept. Windows puts a frame at the default on screen, and a popup or a
// child at the default at 0, 0 (a child's in its parent's client area).
TEST(Window, AtTheDefaultPositionStaysWhereWindowsPlacedIt) {
    // Placed away from 0, 0 so that a child's client coordinates differ from its screen
    // coordinates and a mix-up shows.
    const HWND parent =
        CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 100, 80, 600, 400, nullptr, nullptr, nullptr, nullptr);
    const auto placed = [&](HWND window, DWORD style) {
        RECT frame{};
        GetWindowRect(window, &frame);
        // Treats the rectangle as two points. For a child they are mapped from the screen to the
        // parent's client area. For other windows both sides are the screen and nothing changes.
        MapWindowPoints(nullptr, (style & WS_CHILD) ? parent : nullptr, reinterpret_cast<POINT*>(&frame), 2);
        // The window is destroyed before the next is made, so the report and its counterpart are
        // never on screen together.
        DestroyWindow(window);
        return frame;
    };
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    constexpr DWORD frame = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    const struct {
        DWORD style;
        int x, y;
    } cases[] = {
        {frame, CW_USEDEFAULT, CW_USEDEFAULT},
        {frame, CW_USEDEFAULT, 0},  // the 0 is the show command, SW_HIDE
        {frame, 50, 60},
        {WS_POPUP | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT},
        {WS_POPUP | WS_VISIBLE, 50, 60},
        {WS_CHILD | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT},
        {WS_CHILD | WS_VISIBLE, 30, 40},
    };
    for (const auto& [style, x, y] : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << style << std::dec << " at " << x << ", " << y);
        const HWND owner = (style & WS_CHILD) ? parent : nullptr;
        // Destroying a report's window ends its instance, so each window has one of its own.
        const RECT report = placed(
            ztCreateWindow(nullptr, "", style, x, y, 420, 300, owner, 0, nullptr, compiled(twoColumns).release()),
            style);
        // The counterpart is made with the same style, position, size and owner, so Windows' own
        // choice is the expected value and no coordinates are written down for the default.
        const RECT windows =
            placed(CreateWindowA("STATIC", "", style, x, y, 420, 300, owner, nullptr, nullptr, nullptr), style);
        EXPECT_EQ(report.left, windows.left);
        EXPECT_EQ(report.top, windows.top);
        EXPECT_EQ(report.right - report.left, 420);
        EXPECT_EQ(report.bottom - report.top, 300);
        // A given position is also checked as a number, since comparing the two windows alone
        // would miss an error common to both.
        if (x != CW_USEDEFAULT) {
            EXPECT_EQ(report.left, x);
            EXPECT_EQ(report.top, y);
        }
        RECT shown;
        if (!owner) {
            // The intersection equals the frame only if the window lies wholly on the primary
            // screen. Children are left out because their coordinates are relative to the parent.
            EXPECT_TRUE(IntersectRect(&shown, &report, &screen) && EqualRect(&shown, &report));
        }
    }
    DestroyWindow(parent);
}

// The definition has data, a column with a font, a text and a graph, so that one round goes
// through many kinds of drawing.
TEST(Window, ManyReportsMadeAndDestroyedLeaveNoHandleBehind) {
    const std::string definition = "release 5; zentable(units=1) detail(height=20) " + twoColumns +
                                   "data('a', 1) column(band=detail id=1 font.face='Arial'" + box +
                                   ") text(band=detail text='Total'" + box + ") graph(band=detail values='v'" + box +
                                   ")";
    const auto round = [&] {
        ZtInstance* report = ztCompile(definition.c_str(), nullptr, nullptr, nullptr);
        const HWND window =
            ztCreateWindow(nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, 0, nullptr, report);
        // Forces the paint now. Without it the window could be destroyed before anything was
        // drawn.
        UpdateWindow(window);
        DestroyWindow(window);
        // The window has already ended the report, and freeing it once more must still answer 1.
        EXPECT_EQ(ztFree(report), 1);
    };
    // One round runs before counting, so that objects made once and kept for later belong to the
    // baseline. After that, one handle lost per round would raise the count by 20.
    round();
    const int handles = fixtures::liveGdiObjects();
    for (int i = 0; i < 20; ++i) round();
    EXPECT_EQ(fixtures::liveGdiObjects(), handles);
}

// Fixed metrics make the results independent of the machine: characters of 7 by 16 pixels, a
// screen of 96 dots per inch and a printer of 600.
TEST(Units, ConvertWithTheirOwnRounding) {
    const auto report = compiled(twoColumns);
    report->metrics = {7, 16, {96, 96}, {600, 600}};
    struct Case {
        ZtUnits units;
        int32_t length, pixels, back;
    };
    // 5 thousandths of an inch are 0.48 pixels and give 0, while 6 are 0.576 and give 1. Going
    // back, 1 pixel is 10.4 units and gives 10. -10 is -0.96 pixels, yet gives 0. The length of
    // 2000000000 times 96 does not fit in 32 bits, so the product needs a wider type.
    for (const auto& [units, length, pixels, back] :
         {Case{ZtUnits::Inch1000, 1000, 96, 1000}, Case{ZtUnits::Inch1000, 5, 0, 0}, Case{ZtUnits::Inch1000, 6, 1, 10},
          Case{ZtUnits::Inch1000, -10, 0, 0}, Case{ZtUnits::Cm1000, 2540, 96, 2540}, Case{ZtUnits::Chars, 32, 7, 33},
          Case{ZtUnits::Inch1000, 2000000000, 192000000, 2000000000}}) {
        report->units = units;
        EXPECT_EQ(ztUnitsToPixelsX(*report, length), pixels);
        EXPECT_EQ(ztPixelsToUnitsX(*report, pixels), back);
    }
    // Continues in the units of the last case above, thousandths of an inch, so the order of the
    // cases matters. The 96 pixels of an inch become 144 at a zoom of 150.
    report->zoom = 150;
    report->previewZoom = 50;
    EXPECT_EQ(ztUnitsToPixelsY(*report, 1000), 144);
    report->printPreview = true;
    // The preview zoom comes on top of the normal one: 144 * 50 / 100 = 72.
    EXPECT_EQ(ztUnitsToPixelsY(*report, 1000), 72);
    report->printing = true;
    // Printing switches to the printer's 600 dots and keeps both zooms: 600 * 1.5 * 0.5 = 450.
    EXPECT_EQ(ztUnitsToPixelsY(*report, 1000), 450);
}

TEST(Units, BandsStackAndScroll) {
    const auto report = compiled("header(height=20) header[2](height=30) header[3](height=40000) " + twoColumns);
    const BandChain& chain = report->headers;
    // Each band takes one pixel more than its height: 20 + 1 + 30 + 1 = 52.
    EXPECT_EQ(ztBandListHeightBefore(*report, chain, chain[2].get()), 52);
    // The detail band is not in this chain, so nothing comes after it.
    EXPECT_EQ(ztBandListHeightAfter(*report, chain, &report->detail), 0);
    // The sum passes 40000 and is held at 32767, the largest signed 16-bit value.
    EXPECT_EQ(ztBandListHeight(*report, chain), 32767);

    report->view.scrollY = 40000;
    report->footer.rect.top = report->detail.rect.top = 100;
    // The footer does not scroll, so this is just 100 + 5.
    EXPECT_EQ(ztDocToClientY(*report, report->footer, 5, true), 105);
    // The detail scrolls: 100 + 5 - 40000 = -39895. With the last argument true, the result is
    // held at -32767.
    EXPECT_EQ(ztDocToClientY(*report, report->detail, 5, false), -39895);
    EXPECT_EQ(ztDocToClientY(*report, report->detail, 5, true), -32767);
}

TEST(Names, GeneratedNamesAreValid) {
    const fixtures::Heap heap;
    // The name is taken by value because the column description needs a writable pointer to it.
    // The closing 3 is the number that ends up in fallback names such as column_0003.
    const auto generate = [&](std::string name, int tables = 1, int asLabel = 0, int count = 1,
                              bool expression = false) {
        DbiColumnDesc column{};
        column.name = name.data();
        column.mustDelimit = expression;
        support::copyText(column.tableName, "Emp");
        return std::string{ztGenTableName(heap, 0, asLabel, 0, count, &column, tables, 0, 3)};
    };
    EXPECT_EQ(generate("emp.First name"), "first_name");
    // With two tables the table prefix stays in the name. A label gets _t, and a count of 2 adds
    // _1.
    EXPECT_EQ(generate("emp.first name", 2, 1, 2), "emp_first_name_t_1");
    // A reserved word gets a suffix, and below a leading digit is replaced by the letter c.
    EXPECT_EQ(generate("COLUMN"), "column_c");
    EXPECT_EQ(generate("1st"), "cst");
    EXPECT_EQ(generate(""), "column_0003");
    EXPECT_EQ(generate("a+b", 1, 0, 1, true), "compute_0003");
    // Names stop at 40 characters, so only the underscore of the label's _t still fits after 39
    // letters.
    EXPECT_EQ(generate(std::string(39, 'a'), 1, 1), std::string(39, 'a') + "_");
}

TEST(Names, UniqueSparseAndSourceNames) {
    const auto report = compiled(
        "table(column=(type=long name=obj_5 dbname='a')) sparse(names='0~t1~t9~tC~t') "
        "column(band=detail id=1 name=a" +
        box + ") " + compute("c", "1") + "crosstab()");
    uint32_t counter = 5;
    // obj_5 is taken by a table column, so column names count as used too. The counter is left at
    // 7, the next number to try.
    EXPECT_EQ(ztUniqueObjectName(*report, nullptr, &counter), "obj_6");
    EXPECT_EQ(counter, 7u);

    ztParseSparseNames(*report);
    // Entries may be column ids or object names in either case: 1 finds a and C finds c. The
    // unknown 0 and 9 and the empty last entry are passed over.
    EXPECT_THAT(report->sparseObjects, ElementsAre(&named(report, "a"), &named(report, "c")));

    // One bad entry empties the whole list. The second case repeats a name, since names that
    // differ only in case are the same.
    for (const std::string faulty : {"a,,b", "a,A", "Data", "1a", "a b"}) {
        firstCrosstabDef(*report)->sourceNames = faulty;
        EXPECT_TRUE(ztCrosstabSourceNames(*report).empty()) << faulty;
    }
    EXPECT_EQ(ztParseBracketIndex("header[2]"), 2);
    EXPECT_EQ(ztParseBracketIndex("header"), std::nullopt);
}

TEST(Messages, PlaceholdersAreFilled) {
    // %d takes the low 16 bits as a signed number, so 0x1FFFF becomes -1, while %ld takes the
    // whole value. %%d and %lx are copied as they are, and the final %d has no argument left.
    EXPECT_EQ(expandMessage("%s: %d %ld %%d %lx %d", {"a", 0x1FFFF, 70000}), "a: -1 70000 %%d %lx %d");
    EXPECT_EQ(ztMessage(31999), "Message 31999 not in resource file.");
}

// Up to 100 characters go to control 111 and longer texts to 110. The two ids add up to 221, so
// 221 - shown is the one that must be hidden.
TEST(Messages, ALongErrorScrollsAndAQuietReportShowsNone) {
    const auto report = compiled("zentable(message.title='Payroll') " + twoColumns);
    for (const auto& [length, control] : {std::pair{100, 111}, std::pair{101, 110}}) {
        const std::string text(length, 'x');
        // The handler has to be in place before ztMessageBox, which returns only after the dialog
        // is closed. The control id is captured by an initializer because lambdas could not
        // capture structured bindings directly before C++20.
        const fixtures::NextDialog dialog{[&, shown = control](HWND window) {
            EXPECT_EQ(fixtures::windowText(window), "Payroll");
            EXPECT_EQ(fixtures::windowText(GetDlgItem(window, shown)), text);
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, 221 - shown)));
            fixtures::press(window, IDOK);
        }};
        ztMessageBox(*report, text);
    }
    report->quiet = true;
    // No handler is waiting here, so a dialog that did open would leave the test hanging.
    ztMessageBox(*report, "unseen");
}

// A date without a time ignores whatever its time fields hold, and it sorts before the same date
// at midnight. Times are compared down to their smallest part.
TEST(Dates, TheBytesOfAMissingTimeDoNotCount) {
    const ShDateTime date = support::makeDate(1996, 3, 1);
    ShDateTime littered = date;
    littered.minute = 9;
    EXPECT_EQ(ztCompareDateTime(date, littered), 0);
    EXPECT_LT(ztCompareDateTime(littered, support::makeDateTime(1996, 3, 1, 0, 0, 0)), 0);
    EXPECT_GT(ztCompareTime(support::makeTime(1, 2, 3, 5), support::makeTime(1, 2, 3, 4)), 0);
}

TEST(Drawing, ColorsAndDottedLines) {
    EXPECT_EQ(ztResolveColor(0x50000000), GetSysColor(COLOR_WINDOW));
    // A system color can be given as its Windows index added to 0x08000000. COLOR_BTNFACE is 15.
    EXPECT_EQ(ztResolveColor(0x08000000 + 15), GetSysColor(COLOR_BTNFACE));
    // The top byte is dropped and the rest is an ordinary RGB value.
    EXPECT_EQ(ztResolveColor(0x010000FF), RGB(255, 0, 0));

    const auto report = compiled(twoColumns);
    fixtures::Canvas canvas{20, 20};
    // The lines do not touch each other, so their pixel counts simply add up. On screen every
    // other pixel is set and the end point is left out: 10 pixels give 5, and 12 give 6, together
    // 11.
    ztDrawDottedLine(*report, canvas.dc(), 0, 5, 10, 5);
    ztDrawDottedLine(*report, canvas.dc(), 15, 0, 15, 12);
    EXPECT_EQ(canvas.count(RGB(0, 0, 0), {0, 5, 10, 6}), 5);
    EXPECT_EQ(canvas.count(RGB(0, 0, 0)), 11);
    report->printing = true;
    // When printing, the line is solid, so its 10 pixels bring the total to 21.
    ztDrawDottedLine(*report, canvas.dc(), 0, 18, 10, 18);
    EXPECT_EQ(canvas.count(RGB(0, 0, 0)), 21);
}

TEST(Files, ATemporaryFileIsWrittenReadAndDeleted) {
    const std::string path = ztTempFileName().value();
    // Nothing has been written yet, so there is no content to return.
    EXPECT_EQ(ztReadWholeFile(path.c_str()), std::nullopt);
    // The length is given explicitly because the zero byte would otherwise end the text after the
    // a.
    EXPECT_TRUE(ztWriteWholeFile(path.c_str(), std::string_view{"a\0c", 3}));
    EXPECT_EQ(ztReadWholeFile(path.c_str()), std::string("a\0c", 3));
    // The path names a file, not a folder, so nothing can be created below it.
    EXPECT_FALSE(ztWriteWholeFile((path + "\\inside").c_str(), "x"));

    // Straight into a file just made: the same bytes, and no file where there was none.
    const std::string made = ztTempFileName().value();
    EXPECT_TRUE(ztFillNewTempFile(made.c_str(), std::string_view{"\0b\0", 3}));
    EXPECT_EQ(ztReadWholeFile(made.c_str()), std::string("\0b\0", 3));
    EXPECT_TRUE(DeleteFileA(made.c_str()));
    // Filling needs the file to exist already. Once it is deleted the call fails and must not
    // create it again.
    EXPECT_FALSE(ztFillNewTempFile(made.c_str(), "x"));
    EXPECT_EQ(GetFileAttributesA(made.c_str()), INVALID_FILE_ATTRIBUTES);

    const std::wstring wide(path.begin(), path.end());
    EXPECT_EQ(ztDeleteFileW(wide.c_str()), 0);
    // The file went with the first call, so the second reports failure.
    EXPECT_EQ(ztDeleteFileW(wide.c_str()), -1);

    // A name that no code page holds.
    const std::wstring foreign = wide + L"\u00e9\u4e2d" + std::wstring(200, L'x');
    // The handle is closed at once, as a file held open without sharing could not be deleted.
    CloseHandle(CreateFileW(foreign.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    // Makes sure the file is really there, as otherwise the final check would pass without
    // anything having been deleted.
    ASSERT_NE(GetFileAttributesW(foreign.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ztDeleteFileW(foreign.c_str()), 0);
    EXPECT_EQ(GetFileAttributesW(foreign.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace zentable
