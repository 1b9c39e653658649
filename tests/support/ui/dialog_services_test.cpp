/*
 * Fills combo boxes with colors, lines, fills, fonts and directory entries, then checks them by
 * index, by text or by drawing one entry into a canvas. The fixture supplies a hidden parent
 * window, the canvas and a heap; the drawing tests build the DRAWITEMSTRUCT that Windows would
 * send, so no message loop is needed. Other tests cover file dialog results, a value kept with a
 * window, centering, and unit conversion, which needs no fixture.
 */
#include <zentable/dialog_services.h>
#include <zentable/paths.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/heap.h"
#include "fixtures/intl.h"
#include "support/gdi/device.h"

using namespace fixtures;
using testing::UnorderedElementsAre;

namespace {

class Controls : public testing::Test {
protected:
    // Destroying the parent also destroys the combo boxes that a test made in it.
    ~Controls() override { DestroyWindow(parent); }

    // Each box has the control id 1, by which the directory listing finds it in the parent. The
    // default style is owner-drawn without CBS_HASSTRINGS, so such a box keeps only item data; a
    // test that reads texts must pass another style.
    HWND combo(DWORD style = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED) const {
        return CreateWindowA("COMBOBOX", "", WS_CHILD | style, 0, 0, 100, 200, parent, reinterpret_cast<HMENU>(1),
                             nullptr, nullptr);
    }

    static std::vector<std::string> texts(HWND combo) {
        std::vector<std::string> result;
        // The number of texts read so far is the next index, and the loop ends when the box
        // answers CB_ERR for an index past its last entry.
        for (char text[MAX_PATH];
             SendMessageA(combo, CB_GETLBTEXT, result.size(), reinterpret_cast<LPARAM>(text)) >= 0;) {
            result.push_back(text);
        }
        return result;
    }

    DRAWITEMSTRUCT item(HWND combo, int index, UINT state = 0) {
        // An owner-drawn entry gets its value through itemData, so it is read back from the box as
        // Windows does when it asks for drawing.
        const auto data = static_cast<ULONG_PTR>(SendMessageA(combo, CB_GETITEMDATA, index, 0));
        return {ODT_COMBOBOX,    1,   static_cast<UINT>(index), ODA_DRAWENTIRE, state, combo, canvas.dc(),
                canvas.bounds(), data};
    }

    // The size of 200 by 200 enters into the position expected by the centering test.
    HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    Canvas canvas{120, 18};
    Heap heap;
};

TEST_F(Controls, ColorsAreListedSelectedAndDrawn) {
    TempFolder folder;
    std::string profile = folder / "user.ini";
    writeFile(profile, "[colors]\r\ncolor2=1234\r\n");
    const HWND colors = combo();
    EXPECT_EQ(shInitColorCombo(profile.data(), colors, 1234, true), 25);
    // The high byte is set, so this value cannot be mistaken for a plain RGB color, where that
    // byte is zero.
    EXPECT_EQ(item(colors, 24).itemData, 0x01FFFFFFu);
    EXPECT_EQ(shSelectColorCombo(nullptr, colors, 0), 0);
    EXPECT_EQ(shSelectColorCombo(nullptr, colors, SH_COLOR_BUTTON_FACE), 22);
    EXPECT_EQ(shSelectColorCombo(nullptr, colors, SH_COLOR_TRANSPARENT), 28);
    EXPECT_EQ(shSelectColorCombo(nullptr, colors, 77), CB_ERR);
    // Without a profile the transparent entry stands at 24 instead of 28: the list made with one
    // has four more entries before it.
    EXPECT_EQ(shInitColorCombo(nullptr, combo(), SH_COLOR_TRANSPARENT, true), 24);

    const DRAWITEMSTRUCT redEntry = item(colors, 2, ODS_SELECTED);
    shDrawColorCombo(&redEntry);
    EXPECT_EQ(canvas.pixel(5, 5), RGB(255, 0, 0));
    // The selection is painted beside the sample, not over it, so the color itself stays visible.
    EXPECT_EQ(canvas.pixel(110, 5), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(Controls, LinesAndFillsShowTheirSample) {
    const HWND lines = combo();
    EXPECT_EQ(shInitLineCombo(lines, 14, true, true), 14);
    EXPECT_EQ(shInitLineCombo(combo(), 0, false, false), CB_ERR);
    const DRAWITEMSTRUCT widest = item(lines, 14);
    shDrawLineCombo(&widest);
    // The rectangle is one pixel wide, so the count is the thickness of the drawn line: 10 pixels.
    EXPECT_EQ(canvas.count(0, {60, 0, 61, 18}), 10);

    const HWND fills = combo();
    EXPECT_EQ(shInitFillCombo(fills, 6), 6);
    const DRAWITEMSTRUCT vertical = item(fills, 2);
    shDrawFillCombo(&vertical);
    // A GDI hatch repeats after 8 pixels, so a vertical one crosses this strip of 80 by 1 pixels
    // 10 times.
    EXPECT_EQ(canvas.count(GetSysColor(COLOR_WINDOWTEXT), {8, 9, 88, 10}), 10);
}

TEST_F(Controls, FontsAreListedWithTheirSizesAndMarks) {
    ShFontList* fonts = shFontNew(heap, 0, 6, 16, SH_FONTS_SCREEN | SH_FONTS_PRINTER);
    ASSERT_EQ(shFontSetCurrent(fonts, "liberation sans")->type, SH_FACE_TRUETYPE);
    const HWND faces = combo(CBS_DROPDOWNLIST | CBS_SORT);
    // The box sorts its entries, so the index must be the place after sorting; the text at that
    // index proves it.
    const int current = shFontLoadFaces(fonts, faces);
    EXPECT_EQ(texts(faces).at(current), "Liberation Sans");

    const DRAWITEMSTRUCT entry = item(faces, current, ODS_SELECTED);
    shFontDrawItem(fonts, &entry);
    EXPECT_EQ(canvas.pixel(1, 0), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(canvas.pixel(8, 8), RGB(0, 0, 128));

    const HWND sizes = combo(CBS_DROPDOWN);
    // Typed before the sizes are loaded, to show that filling the list keeps what the user
    // entered.
    SetWindowTextA(sizes, "13");
    shFontLoadPoints(fonts, "no such face", sizes);
    EXPECT_EQ(texts(sizes).size(), 16u);
    EXPECT_EQ(windowText(sizes), "13");
    shFontDelete(fonts);
    EXPECT_EQ(heap.live(), 0u);

    LOGFONTA font{};
    font.lfHeight = -96;
    lstrcpyA(font.lfFaceName, "Arial");
    // At 96 dots an inch, 96 pixels are one inch, or 72 points; the tolerance allows for rounding.
    EXPECT_NEAR(shFontLogfontToPoint(nullptr, &font), 72, 1);
}

TEST_F(Controls, ADirectoryIsListedByPatternAndFlags) {
    TempFolder folder;
    for (const char* name : {"a.txt", "b.doc", ".hidden.txt"}) writeFile(folder / name, "");
    SetFileAttributesA((folder / ".hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    CreateDirectoryA((folder / "sub").c_str(), nullptr);
    char before[MAX_PATH], pattern[MAX_PATH];
    // The current directory belongs to the whole process, so it is saved here and put back at the
    // end, before the folder is removed: Windows does not remove a directory that is current.
    GetCurrentDirectoryA(MAX_PATH, before);
    const HWND list = combo(CBS_DROPDOWN);

    EXPECT_EQ(osDlgDirListComboBox(parent, lstrcpyA(pattern, (folder / "*.txt").c_str()), 1, 0, DDL_DIRECTORY), 1);
    EXPECT_STREQ(pattern, "*.txt");
    EXPECT_EQ(osDlgDirListComboBox(parent, lstrcpyA(pattern, "missing"), 1, 0, 0), 0);
    // Read after the failed call, so it also shows that a failure leaves the earlier list. The
    // pattern does not filter directories, and the hidden file is left out although it matches.
    EXPECT_THAT(texts(list), UnorderedElementsAre("a.txt", "[..]", "[sub]"));
    osDlgDirListComboBox(parent, lstrcpyA(pattern, ""), 1, 0, DDL_DRIVES | DDL_EXCLUSIVE);
    EXPECT_EQ(texts(list).at(0), "[-c-]");
    SetCurrentDirectoryA(before);
}

TEST_F(Controls, ASelectionBecomesFullPaths) {
    // The directory comes first, then the names, each ended by a zero, with an empty string
    // closing the list. The root already ends in a backslash, which must not be doubled.
    ShList* paths = osFileDialogResultList(heap, 0, "C:\\\0a.txt\0b.txt\0");
    EXPECT_EQ(shlist_get_count(paths), 2u);
    EXPECT_STREQ(static_cast<char*>(shlist_get_last(paths)), "C:\\b.txt");
    shlist_deleteFree(paths);
}

TEST_F(Controls, AWindowKeepsItsValueAndIsCentered) {
    shPropSet(parent, this);
    EXPECT_EQ(shPropGet(parent), this);
    shPropRelease(parent, WM_NCDESTROY);
    EXPECT_EQ(shPropGet(parent), nullptr);

    RECT area, box;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    shCenterWindow(parent);
    GetWindowRect(parent, &box);
    // On a work area of 1920 by 1080 this gives 860 and 310.
    EXPECT_EQ(std::pair(box.left, box.top), std::pair(area.right / 2 - 100, area.bottom / 3 - 50));
}

std::pair<int, std::string> converted(std::string input, int unit) {
    // Filled beforehand, so that an empty result shows the call cleared it and did not just leave
    // it alone.
    char output[13] = "stale";
    const int result = shQXUnitConvert(input.data(), output, sizeof output, unit, false, nullptr);
    return {result, output};
}

// The expected numbers fit a screen of 96 dots an inch: -4 units are one pixel back, 2.54 / 96 =
// 0.026 cm. An iMeasure of 0 means metric, so the base unit is written out in centimetres.
TEST(UnitConversion, GoesBothWaysInTheUsersConventions) {
    const Intl intl{{"sDecimal", ","}, {"iMeasure", "0"}};
    ASSERT_EQ(support::textMetrics(support::WindowDc{nullptr}).tmHeight, 16);  // so a pixel is 4 vertical units
    const std::tuple<const char*, int, int, const char*> cases[] = {
        {"1 ", SH_UNIT_INCHES, 8, "385"},       {"2,54", SH_UNIT_CENTIMETRES, 8, "385"},
        {"0,0055", SH_UNIT_INCHES, 8, "5"},     {"0,00549", SH_UNIT_INCHES, 8, "1"},
        {"0", SH_UNIT_INCHES, 8, "0"},          {"385", SH_UNIT_BASE, 0, "2,540"},
        {"-4", SH_UNIT_BASE, 0, "-0,026"},      {"1", 2, 999, ""},
        {"99999999999", SH_UNIT_BASE, 999, ""}, {"999999999999999999999999999999", SH_UNIT_INCHES, 999, ""},
    };
    for (const auto& [input, unit, result, output] : cases) {
        EXPECT_EQ(converted(input, unit), std::pair(result, std::string{output})) << input;
    }
}

}  // namespace
