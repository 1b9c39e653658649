// The report that the window's tests look at: a header of 20 pixels and rows of 20, so that seven rows are visible.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "fixtures/canvas.h"
#include "fixtures/report.h"

namespace window_test {

using namespace fixtures;

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF black = RGB(0, 0, 0);

inline const std::string arial = " font.face=\"Arial\" font.height=\"-8\" ";
inline const std::string inRed = " background.mode=\"2\" background.color=\"255\" ";
inline const std::string inBlue = " background.mode=\"2\" background.color=\"16711680\" ";

inline std::string at(int x, int y, int width, int height) {
    const auto quoted = [](int number) { return '"' + std::to_string(number) + '"'; };
    return " x=" + quoted(x) + " y=" + quoted(y) + " width=" + quoted(width) + " height=" + quoted(height) + " ";
}

// Each text is added to the statement that it is named for. Row n has the id n, the name "Item n" and the price n / 10
// rounded down.
struct Listing {
    int rows = 25;
    std::string report = "";
    std::string detail = "";
    std::string id = "";
    std::string name = "";
    std::string price = "";
    std::string more = "";

    operator std::string() const {
        std::string data;
        for (int row = 1; row <= rows; ++row) {
            data += std::to_string(row) + ",\"Item " + std::to_string(row) + "\"," + std::to_string(row / 10) + ",";
        }
        return "zentable(units=1 color=16777215 " + report + ") header(height=20) detail(height=20 " + detail + ")" +
               "table(column=(type=number name=id dbname='id') column=(type=char(200) name=name dbname='name') "
               "column=(type=number name=price dbname='price'))" +
               "data(" + data + ")" + "column(band=detail id=1 name=id tabsequence=10" + at(2, 2, 50, 16) + arial + id +
               ")" + "column(band=detail id=2 name=name tabsequence=20" + at(60, 2, 100, 16) + arial + name + ")" +
               "column(band=detail id=3 name=price tabsequence=30" + at(170, 2, 60, 16) + arial + price + ")" + more;
    }
};

// Read from the window itself, since the screen follows it only when the program is idle.
struct Picture : Canvas {
    explicit Picture(HWND window) : Canvas{400, 171} {
        UpdateWindow(window);
        BitBlt(dc(), 0, 0, 400, 171, support::WindowDc{window}, 0, 0, SRCCOPY);
    }
};

// What the window shows now is what painting all of it gives.
inline bool matchesFullRepaint(HWND window) {
    const Picture shown{window};
    InvalidateRect(window, nullptr, FALSE);
    const Picture repainted{window};
    if (shown == repainted) return true;
    shown.save("window_shown");
    repainted.save("window_repainted");
    return false;
}

inline std::string describe(const RECT& box) {
    return std::to_string(box.left) + "," + std::to_string(box.top) + " " + std::to_string(box.right) + "," +
           std::to_string(box.bottom);
}

inline std::string extentOf(HWND window, COLORREF color) { return describe(Picture{window}.extent(color)); }

// As "row/column".
inline std::string currentCell(const Report& report) {
    return std::to_string(report.currentRow()) + "/" + std::to_string(report.send(ZTM_GETCOLUMN));
}

inline void click(const Report& report, int x, int y) {
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

}  // namespace window_test
