// What definition.md says of system colours in a colour value: the high bits name one, the report reads it at each
// paint, so it follows a change of the system's colours, where an RGB number stays; the cell's editor keeps the
// background it was made with.
#include <gtest/gtest.h>

#include <array>

#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

constexpr int windowTextColour = 0x02000000;
constexpr int bySystemIndex = 0x08000000;  // plus a COLOR_ index

// Sets the system's window, window text and highlight colours, and puts the old ones back when it goes.
class SystemColours {
public:
    SystemColours(COLORREF window, COLORREF text, COLORREF highlight) {
        for (size_t each = 0; each < indexes.size(); ++each) before[each] = GetSysColor(indexes[each]);
        const std::array<COLORREF, 3> given{window, text, highlight};
        SetSysColors(static_cast<int>(indexes.size()), indexes.data(), given.data());
        settle(10);
    }
    ~SystemColours() {
        SetSysColors(static_cast<int>(indexes.size()), indexes.data(), before.data());
        settle(10);
    }
    SystemColours(const SystemColours&) = delete;

private:
    // Every window repaints after the change; the next screen copy waits for it.
    static void settle(int rounds) {
        for (int wait = 0; wait < rounds; ++wait) {
            pumpMessages();
            Sleep(10);
        }
        pumpMessages();
    }

    std::array<int, 3> indexes{COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT};
    std::array<COLORREF, 3> before{};
};

// A pixel inside the editor's box near its right edge, in the report's client pixels: where no text lies.
POINT insideEditor(HWND report) {
    RECT box{};
    GetWindowRect(reinterpret_cast<HWND>(SendMessageA(report, ZTM_GETEDITCONTROL, 0, 0)), &box);
    MapWindowPoints(nullptr, report, reinterpret_cast<POINT*>(&box), 2);
    return {box.right - 3, (box.top + box.bottom) / 2};
}

}  // namespace

// The report's default colour is the window colour; window text (0x02000000) and a colour by its index
// (0x08000000 + COLOR_HIGHLIGHT) follow SetSysColors at the next paint, which SetSysColors itself brings; 255 stays
// red. The cell's editor takes the new text colour, but its box keeps the window colour it was made with, after an
// accept and after a move, until a Modify of its column's background colour.
TEST(SystemColours, FollowTheSystemAtTheNextPaintButTheEditorKeepsItsBackground) {
    const std::string definition =
        "zentable(units=1 processing=1) header(height=20) detail(height=20)"
        "table(column=(type=long name=a dbname=\"a\") column=(type=char(10) name=b dbname=\"b\")"
        " column=(type=char(10) name=c dbname=\"c\")) data(1, 'x', 'y', 2, 'x', 'y', 3, 'x', 'y')"
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"80\" height=\"20\" tabsequence=10 color=\"" +
        std::to_string(windowTextColour) +
        "\")"
        "column(band=detail id=2 x=\"82\" y=\"0\" width=\"80\" height=\"20\" background.mode=\"0\""
        " background.color=\"" +
        std::to_string(bySystemIndex + COLOR_HIGHLIGHT) +
        "\")"
        "column(band=detail id=3 x=\"164\" y=\"0\" width=\"80\" height=\"20\" background.mode=\"0\""
        " background.color=\"255\")"
        "column(band=detail id=3 x=\"246\" y=\"0\" width=\"80\" height=\"20\" background.mode=\"0\""
        " background.color=\"67108864\")";
    const Report report{definition};
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 2, 1), ZT_OK);
    pumpMessages();
    SendMessageA(reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)), EM_SETSEL, 0, 0);  // nothing selected
    const POINT editor = insideEditor(report);
    ASSERT_GT(editor.y, 40);
    ASSERT_LT(editor.y, 60);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    {
        UpdateWindow(report);
        const Canvas before{report};
        EXPECT_EQ(before.pixel(75, 30), window);
        EXPECT_EQ(before.pixel(160, 30), GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_EQ(before.pixel(240, 30), RGB(255, 0, 0));
        EXPECT_EQ(before.pixel(320, 30), GetSysColor(COLOR_BTNFACE));  // 0x04000000
        EXPECT_EQ(before.pixel(editor.x, editor.y), window);
    }

    constexpr COLORREF paleYellow = RGB(255, 255, 192);
    constexpr COLORREF blue = RGB(0, 0, 255);
    constexpr COLORREF green = RGB(0, 128, 0);
    const SystemColours changed{paleYellow, blue, green};
    const Canvas after = Canvas::afterPaint(report);
    EXPECT_EQ(after.pixel(75, 30), paleYellow);
    EXPECT_GT(after.count(blue, {0, 20, 80, 40}), 0);  // row 1's number, in the new window text
    EXPECT_EQ(after.pixel(160, 30), green);
    EXPECT_EQ(after.pixel(240, 30), RGB(255, 0, 0));
    EXPECT_EQ(after.pixel(editor.x, editor.y), window);
    RECT editorBox{};
    GetWindowRect(reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)), &editorBox);
    MapWindowPoints(nullptr, report, reinterpret_cast<POINT*>(&editorBox), 2);
    EXPECT_GT(after.count(blue, editorBox), 0);  // its text takes the new window text

    // Neither an accept nor a move to another row gives the editor the new colour.
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    ASSERT_EQ(ztSetCurrentRowCol(report, 3, 1), ZT_OK);
    pumpMessages();
    const POINT moved = insideEditor(report);
    const Canvas third = Canvas::afterPaint(report);
    EXPECT_EQ(third.pixel(moved.x, moved.y), window);
    EXPECT_EQ(third.pixel(75, 50), paleYellow);  // row 2, which the editor has left

    // A Modify of the column's background colour makes its editor again, in the colour of that moment, each time.
    const auto editorAfterModify = [&] {
        EXPECT_EQ(report.modify("a.background.mode=0 a.background.color=1073741824"), "");
        pumpMessages();
        const POINT box = insideEditor(report);
        return Canvas::afterPaint(report).pixel(box.x, box.y);
    };
    EXPECT_EQ(editorAfterModify(), paleYellow);
    constexpr COLORREF paleCyan = RGB(192, 255, 255);
    const SystemColours again{paleCyan, blue, green};
    EXPECT_EQ(editorAfterModify(), paleCyan);
}
