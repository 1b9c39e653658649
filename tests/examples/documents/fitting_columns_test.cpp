// What the window page says of fitting a grid's columns to the window: when the horizontal bar shows, a width set by
// Modify, and the client width that a fit takes, without the vertical bar; and that Modify takes a number bare or
// quoted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// Id, name, description and price, 50, 140, 200 and 70 pixels wide: the last right edge is at 468.
std::string products(int rows) {
    std::string data;
    for (int row = 1; row <= rows; ++row) data += (row > 1 ? ", " : "") + std::to_string(row) + ", 'n', 'd', 1.5";
    return "zentable(units=1 processing=1) header(height=20) detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\") column=(type=char(30) name=name dbname=\"name\")"
           " column=(type=char(200) name=description dbname=\"description\")"
           " column=(type=number name=price dbname=\"price\"))"
           "data(" +
           data +
           ")"
           "text(band=header name=id_t text=\"Id\" x=\"2\" y=\"2\" width=\"50\" height=\"16\")"
           "text(band=header name=name_t text=\"Name\" x=\"54\" y=\"2\" width=\"140\" height=\"16\")"
           "text(band=header name=description_t text=\"Description\" x=\"196\" y=\"2\" width=\"200\" height=\"16\")"
           "text(band=header name=price_t text=\"Price\" x=\"398\" y=\"2\" width=\"70\" height=\"16\")"
           "column(band=detail id=1 x=\"2\" y=\"2\" width=\"50\" height=\"16\" tabsequence=10)"
           "column(band=detail id=2 x=\"54\" y=\"2\" width=\"140\" height=\"16\" tabsequence=20)"
           "column(band=detail id=3 x=\"196\" y=\"2\" width=\"200\" height=\"16\" tabsequence=30)"
           "column(band=detail id=4 x=\"398\" y=\"2\" width=\"70\" height=\"16\" tabsequence=40)";
}

constexpr DWORD withBars = WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | ZT_STYLE_QUIET;

bool barShown(HWND report) {
    SCROLLBARINFO info{.cbSize = sizeof info};
    GetScrollBarInfo(report, OBJID_HSCROLL, &info);
    return !(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
}

LONG clientWidth(HWND report) {
    RECT client;
    GetClientRect(report, &client);
    return client.right;
}

int number(const Report& report, const std::string& request) { return std::stoi(report.describe(request)); }

// The page's fitColumns: the description takes what the others leave of the client width, 80 pixels at least.
void fitColumns(const Report& report) {
    const int others = number(report, "id.width") + number(report, "name.width") + number(report, "price.width");
    const int width = std::max<int>(80, clientWidth(report) - 2 - others - 3 * 2);
    EXPECT_EQ(report.modify("description.width=" + std::to_string(width)), "");
}

}  // namespace

// The bar shows while the last column's right edge lies right of the client width, and the scroll maximum is the
// difference; an exact fit shows none. A vertical bar takes its width from the client area.
TEST(FittingColumns, TheBarShowsWhileTheLastRightEdgePassesTheClientWidth) {
    const int vertical = GetSystemMetrics(SM_CXVSCROLL);
    struct Case {
        int rows;
        int window;
        bool bar;
        int maximum;
    };
    const Case cases[] = {
        {3, 400, true, 68}, {3, 467, true, 1},         {3, 468, false, 0},
        {3, 480, false, 0}, {30, 468, true, vertical}, {30, 468 + vertical, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, window " + std::to_string(c.window));
        const Report report{products(c.rows), {.width = c.window, .height = 200, .style = withBars}};
        pumpMessages();
        EXPECT_EQ(clientWidth(report), c.rows > 5 ? c.window - vertical : c.window);
        EXPECT_EQ(barShown(report), c.bar);
        EXPECT_EQ(number(report, "zentable.horizontalscrollmaximum"), c.maximum);
    }
}

// A width set by Modify, with no ZTM_PREPARE, moves the later columns and their headings at once; fitted again after
// each MoveWindow, the grid shows no bar until the description is down to its 80 pixels.
TEST(FittingColumns, AWidthSetByModifyMovesTheLaterColumnsAtOnce) {
    const Report report{products(30), {.width = 600, .height = 200, .style = withBars}};
    pumpMessages();
    fitColumns(report);
    const LONG client = clientWidth(report);
    EXPECT_EQ(number(report, "description.width"), client - 268);
    EXPECT_EQ(number(report, "description_t.width"), client - 268);
    EXPECT_EQ(number(report, "price.x") + 70, client);
    EXPECT_EQ(number(report, "price_t.x") + 70, client);
    EXPECT_FALSE(barShown(report));

    MoveWindow(report, 0, 0, 400, 200, TRUE);
    EXPECT_TRUE(barShown(report));
    fitColumns(report);
    EXPECT_EQ(number(report, "price.x") + 70, clientWidth(report));
    EXPECT_FALSE(barShown(report));

    MoveWindow(report, 0, 0, 300, 200, TRUE);
    fitColumns(report);
    EXPECT_EQ(number(report, "description.width"), 80);
    EXPECT_TRUE(barShown(report));
    EXPECT_EQ(number(report, "zentable.horizontalscrollmaximum"), 348 - clientWidth(report));
}

// Rows enough for the vertical bar take its width from the client area without a WM_SIZE of the frame: the host fits
// again after a retrieve or an insert.
TEST(FittingColumns, TheVerticalBarThatRowsBringNeedsAFitAgain) {
    const Report report{products(3), {.width = 500, .height = 200, .style = withBars}};
    pumpMessages();
    fitColumns(report);
    EXPECT_FALSE(barShown(report));
    for (int row = 0; row < 27; ++row) report.insertRow();
    pumpMessages();
    EXPECT_EQ(clientWidth(report), 500 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_TRUE(barShown(report));
    fitColumns(report);
    EXPECT_FALSE(barShown(report));
}

// A change of size that shows or hides a scroll bar raises ZT_EVENT_RESIZE more than once, and the last event's words
// may be the size before the bars changed: once MoveWindow has returned, GetClientRect has the size to fit to.
TEST(FittingColumns, TheLastResizeEventMayPrecedeTheScrollBars) {
    Report report{products(30), {.width = 500, .height = 200, .style = withBars}};
    pumpMessages();
    std::vector<std::pair<intptr_t, intptr_t>> sizes;
    report.on(ZT_EVENT_RESIZE, [&](const ZtNotifyArgs& event) {
        sizes.emplace_back(event.words[1], event.words[2]);
        return 0;
    });
    MoveWindow(report, 0, 0, 300, 100, TRUE);
    pumpMessages();
    RECT client;
    GetClientRect(report, &client);
    EXPECT_EQ(client.right, 300 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(client.bottom, 100 - GetSystemMetrics(SM_CYHSCROLL));
    ASSERT_GT(sizes.size(), 1u);
    // The last event has the width without the vertical bar, but the height from before the horizontal bar showed.
    EXPECT_EQ(sizes.back(), (std::pair<intptr_t, intptr_t>{client.right, 100}));
}

// A number is taken bare, in single quotes or in double quotes alike.
TEST(FittingColumns, ModifyTakesANumberBareOrQuoted) {
    for (const std::string value : {"424", "'424'", "\"424\""}) {
        SCOPED_TRACE(value);
        const Report report{products(3), hidden};
        ASSERT_EQ(report.modify("description.width=" + value + " zentable.detail.height=" + value +
                                " zentable.color=" + value),
                  "");
        EXPECT_EQ(report.describe("description.width zentable.detail.height zentable.color"), "424\n424\n424");
    }
}

namespace {

// A name and a price in red Arial 10 point, under headings of the same font; the price and its heading right-aligned.
std::string pricedNames(int nameWidth, int priceWidth) {
    const std::string font = " font.face='Arial' font.height='-10' color='255'";
    const std::string nameBox = " x='2' y='2' width='" + std::to_string(nameWidth) + "' height='16'";
    const std::string priceBox =
        " x='" + std::to_string(nameWidth + 4) + "' y='2' width='" + std::to_string(priceWidth) + "' height='16'";
    return "zentable(units=1 processing=1) header(height=20) detail(height=20)"
           " table(column=(type=char(30) name=name dbname='name') column=(type=number name=price dbname='price'))"
           " data('Wide lamp', 1234.5)"
           " text(band=header name=name_t text='Name'" +
           nameBox + font + ") text(band=header name=price_t text='Price' alignment='1'" + priceBox + font +
           ") column(band=detail id=1" + nameBox + font + ") column(band=detail id=2 format='#,##0.00' alignment='1'" +
           priceBox + font + ")";
}

// Arial 10 point on the screen, as the report makes it.
HFONT arial10() {
    const HDC screen = GetDC(nullptr);
    const int height = -MulDiv(10, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
}

// Where a text's ink lies when it is drawn from (x, 2) in Arial 10 point, unclipped.
RECT inkFrom(const char* text, int x) {
    const Canvas canvas{400, 20};
    const HFONT font = arial10();
    const HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), RGB(255, 0, 0));
    TextOutA(canvas.dc(), x, 2, text, static_cast<int>(strlen(text)));
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    return canvas.extent(RGB(255, 0, 0));
}

int extentOf(const char* text) {
    const HDC screen = GetDC(nullptr);
    const HFONT font = arial10();
    const HGDIOBJ old = SelectObject(screen, font);
    SIZE size{};
    GetTextExtentPoint32A(screen, text, static_cast<int>(strlen(text)), &size);
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return size.cx;
}

// The text's ink, left and right, in a part of what the window shows.
std::pair<LONG, LONG> inkIn(const Canvas& shown, const RECT& area) {
    std::pair<LONG, LONG> ink{area.right, area.left};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (shown.pixel(x, y) == RGB(255, 0, 0))
                ink = {std::min<LONG>(ink.first, x), std::max<LONG>(ink.second, x + 1)};
    return ink;
}

std::pair<LONG, LONG> inkOf(const char* text, int x) {
    const RECT ink = inkFrom(text, x);
    return {ink.left, ink.right};
}

}  // namespace

// In a grid, a left-aligned text, a heading or a cell's, starts at its object's x, with no padding; a right-aligned
// one ends one pixel before the column's rule, which is drawn on the cell's last pixel column (x + width - 1).
TEST(FittingColumns, ACellsTextStartsAtItsXAndEndsBeforeTheRule) {
    const Report report{pricedNames(100, 90), {.width = 300, .height = 100}};
    const Canvas shown = Canvas::afterPaint(report);
    const RECT heading{0, 0, 103, 20}, cell{0, 20, 103, 40}, priceHeading{103, 0, 200, 20}, price{103, 20, 200, 40};
    EXPECT_EQ(inkIn(shown, heading), inkOf("Name", 2));
    EXPECT_EQ(inkIn(shown, cell), inkOf("Wide lamp", 2));
    EXPECT_EQ(inkIn(shown, priceHeading), inkOf("Price", 104 + 90 - 1 - extentOf("Price")));
    EXPECT_EQ(inkIn(shown, price), inkOf("1,234.50", 104 + 90 - 1 - extentOf("1,234.50")));
    // The rules, grey, on the last pixel column of each cell.
    EXPECT_EQ(shown.pixel(101, 30), RGB(128, 128, 128));
    EXPECT_EQ(shown.pixel(193, 30), RGB(128, 128, 128));
    EXPECT_EQ(shown.pixel(102, 30), RGB(255, 255, 255));
}

// window.md's fit to the contents: each text measured with its object's font, as Describe answers it bare, and the
// widest text plus 1 given in one Modify (a weight that the definition does not give answers "?"),, shows every text
// whole and clear of the rule.
TEST(FittingColumns, AColumnFittedToItsLongestTextShowsItWhole) {
    const Report report{pricedNames(30, 30), {.width = 300, .height = 100}};
    EXPECT_EQ(report.describe("name.font.face name.font.height name.font.weight name_t.text"), "Arial\n-10\n?\nName");
    const HDC screen = GetDC(nullptr);
    const int height = MulDiv(std::stoi(report.describe("name.font.height")), GetDeviceCaps(screen, LOGPIXELSY), 72);
    const HFONT font = CreateFontA(height, 0, 0, 0, std::atoi(report.describe("name.font.weight").c_str()), 0, 0, 0,
                                   DEFAULT_CHARSET, 0, 0, 0, 0, report.describe("name.font.face").c_str());
    const HGDIOBJ old = SelectObject(screen, font);
    const auto widthOf = [&](const std::string& text) {
        SIZE size{};
        GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    const int name = std::max(widthOf(report.describe("name_t.text")), widthOf(report.text(1, "name"))) + 1;
    const int priceWidth = std::max(widthOf(report.describe("price_t.text")),
                                    widthOf(report.describe("evaluate(\"string(price, '#,##0.00')\", 1)"))) +
                           1;
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(name, extentOf("Wide lamp") + 1);
    EXPECT_EQ(report.modify("name.width=" + std::to_string(name) + " price.width=" + std::to_string(priceWidth)), "");

    const Canvas shown = Canvas::afterPaint(report);
    const int priceX = std::stoi(report.describe("price.x"));
    EXPECT_EQ(priceX, 2 + name + 2);
    const RECT cell{0, 20, priceX - 1, 40}, price{priceX - 1, 20, priceX + priceWidth + 4, 40};
    EXPECT_EQ(inkIn(shown, cell), inkOf("Wide lamp", 2));
    EXPECT_EQ(inkIn(shown, price), inkOf("1,234.50", priceX + priceWidth - 1 - extentOf("1,234.50")));
    EXPECT_EQ(shown.pixel(2 + name - 1, 30), RGB(128, 128, 128));
}
