// Painting and scrolling a page of a long report against a short one and against bare GDI; layout as the rows grow.
#include <zentable/definition.h>
#include <zentable/messages.h>
#include <zentable/row_transfer.h>
#include <zentable/rows.h>
#include <zentable/window.h>

#include <cstdio>
#include <string>
#include <vector>

#include "measure.h"
#include "support/gdi/owners.h"

namespace {

constexpr int width = 640;
constexpr int rowsPerPage = 30;
constexpr int rowHeight = 20;
constexpr int height = rowsPerPage * rowHeight + 1;
constexpr int columns = 4;
constexpr int columnWidth = 150;
constexpr int repeats = 100;

// Every text has three digits, so that a page is the same work wherever it lies, in the report and in the bare loop.
std::string textOf(int row, int column) { return "Item " + std::to_string(100 + (row * 7 + column) % 900); }

support::Font arialFont() {
    LOGFONTA arial{};
    arial.lfHeight = -11;
    lstrcpyA(arial.lfFaceName, "Arial");
    return support::Font{arial};
}

void paintBarePage(HDC dc) {
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    for (int row = 0; row < rowsPerPage; ++row) {
        for (int column = 0; column < columns; ++column) {
            RECT box{column * columnWidth, row * rowHeight + 2, column * columnWidth + 140, row * rowHeight + 18};
            DrawTextA(dc, textOf(row, column).c_str(), -1, &box, DT_SINGLELINE | DT_NOPREFIX);
        }
    }
}

// A bitmap of the page's size in the screen's format, as a bare program or a host draws into.
class PageBitmap {
public:
    PageBitmap() : bitmap{CreateCompatibleBitmap(support::WindowDc{nullptr}, width, height)}, selected{dc, bitmap} {}

    operator HDC() const { return dc; }

private:
    support::Bitmap bitmap;
    support::MemoryDc dc;
    support::Selected selected;
};

// The bare loop: GDI draws the page's texts into a bitmap.
class BareGdi {
public:
    BareGdi() : selected{page, font} { SetBkMode(page, TRANSPARENT); }

    void paint() const {
        for (int i = 0; i < repeats; ++i) {
            paintBarePage(page);
            GetPixel(page, 0, 0);  // waits for the drawing
        }
    }

private:
    const PageBitmap page;
    const support::Font font = arialFont();
    const support::Selected selected;
};

// The report paints its page as it does for a host that wraps it as a control, into the host's bitmap: the same work
// as the bare loop's, where a paint in the window adds what the window system takes to put the pixels on the screen.
void paintForAHost(HWND report, HDC page) {
    ZtInstance* const instance = ztGetProgram(report);
    for (int i = 0; i < repeats; ++i) {
        InvalidateRect(report, nullptr, FALSE);
        ztEventPaintOcx(instance, page);
        GetPixel(page, 0, 0);
    }
}

// Looks at the message queue, which is where Wine hands what a window has drawn on to the X server. The steps that take
// turns below each end here, so that on every side the time includes putting the page on the screen: a jump draws
// through the window's own device, whose pixels would otherwise wait for the next look.
void handOver() {
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

// A bare program's window that paints the same page on WM_PAINT, beside the report so that neither covers the other:
// straight into the window, or as the report does, into a bitmap of the window's size kept from one paint to the
// next and then copied into the window at once.
class BareWindow {
public:
    enum Painting { Straight, OffScreen };

    explicit BareWindow(Painting painting = Straight) : painting{painting} {
        WNDCLASSA type{};
        type.lpfnWndProc = procedure;
        type.hInstance = GetModuleHandleA(nullptr);
        type.lpszClassName = "BarePage";
        RegisterClassA(&type);
        window = CreateWindowA("BarePage", "", WS_POPUP | WS_VISIBLE, width, 0, width, height, nullptr, nullptr,
                               type.hInstance, this);
        UpdateWindow(window);
    }
    BareWindow(const BareWindow&) = delete;
    ~BareWindow() { DestroyWindow(window); }

    operator HWND() const { return window; }

    void redraw() const { RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

    void repaint() const {
        for (int i = 0; i < repeats; ++i) {
            redraw();
            handOver();
        }
    }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        }
        if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
        reinterpret_cast<BareWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA))->paint();
        return 0;
    }

    void paint() {
        static const support::Font font = arialFont();
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        if (painting == OffScreen && !offScreen) {
            bitmap = support::Bitmap{CreateCompatibleBitmap(dc, width, height)};
            offScreen.reset(CreateCompatibleDC(dc));
            SelectObject(offScreen, bitmap);
        }
        const HDC target = painting == OffScreen ? offScreen.get() : dc;
        const support::Selected selectedFont{target, font};
        SetBkMode(target, TRANSPARENT);
        paintBarePage(target);
        if (painting == OffScreen) BitBlt(dc, 0, 0, width, height, offScreen, 0, 0, SRCCOPY);
        EndPaint(window, &paint);
    }

    HWND window;
    const Painting painting;
    support::Bitmap bitmap;
    support::CreatedDc offScreen;
};

HWND openReport(int rowCount) {
    std::string table;
    std::string objects;
    for (int column = 0; column < columns; ++column) {
        table += "column=(type=char(20) dbname='c' name=c" + std::to_string(column) + ") ";
        objects +=
            "column(band=detail id=" + std::to_string(column + 1) + " x=\"" + std::to_string(column * columnWidth) +
            "\" y=\"2\" width=\"140\" height=\"16\" font.face=\"Arial\" font.height=\"-8\" background.mode=\"1\")";
    }
    static ZtEnvironment environment{};
    environment.flags = ZT_ENVIRONMENT_APPEND_ROWS;
    const std::string source = "release 5; zentable(units=1) detail(height=20) table(" + table + ")" + objects;
    const HWND report = ztCreateWindow(nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, 0, nullptr,
                                       ztCompile(source.c_str(), nullptr, &environment, nullptr));

    const std::vector<ZtRowArrayColumn> types(columns, {{}, ZT_VALUE_TEXT, 0});
    for (int row = 0; row < rowCount; ++row) {
        std::string texts[columns];
        const void* values[columns];
        for (int column = 0; column < columns; ++column) values[column] = (texts[column] = textOf(row, column)).c_str();
        const void* const* rows[] = {values};
        const ZtRowArray array{columns, 1, rows, types.data(), row + 1 == rowCount ? ZT_APPEND_REFRESH : 0};
        SendMessageA(report, ZTM_APPENDROWS, 0, reinterpret_cast<LPARAM>(&array));
    }
    SendMessageA(report, ZTM_SCROLLTOROW, 0, rowCount / 2);
    return report;
}

struct Times {
    // Medians of runs that take turns with each other.
    double paint;        // into a host's bitmap
    double windowPaint;  // in the report's window
    double bare;         // the bare loop
    // The fastest of a few runs.
    double scroll = 0;  // a page down or up
    double bareBesideScroll = 0;
    double layout;
    // Medians of runs that take turns with each other, of the report of a million rows.
    double repaint = 0;
    double toFarRow = 0;     // there and back between rows 90,000 apart, each painted
    double toNearRow = 0;    // the same 90 rows apart, still a page away
    double bareRepaint = 0;  // of the same page by a bare program in its own window
    double repaintBesideOffScreen = 0;
    double bareOffScreenRepaint = 0;  // the same, painted off the screen first and copied in
    double bareOffScreenPaint = 0;    // as `windowPaint` is, in turns with
    double bareBesideOffScreen = 0;   // the bare loop
};

// Sends the report to one row and then the other, and paints what it shows each time.
auto scrollingBetween(HWND report, int first, int second) {
    return [=] {
        for (int i = 0; i < repeats; ++i) {
            SendMessageA(report, ZTM_SCROLLTOROW, 0, i % 2 ? first : second);
            UpdateWindow(report);
            handOver();
        }
    };
}

void jumpingAgainstRepainting(HWND report, Times& times) {
    const auto repaint = [&] {
        for (int i = 0; i < repeats; ++i) {
            RedrawWindow(report, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            handOver();
        }
    };
    {
        // The screen has room for two pages side by side, so each bare window takes its turn with repaints alone.
        const BareWindow bareOffScreen{BareWindow::OffScreen};
        const auto [repainting, bareRepainting] =
            bench::interleavedMedians(15, repaint, [&] { bareOffScreen.repaint(); });
        times.repaintBesideOffScreen = repainting;
        times.bareOffScreenRepaint = bareRepainting;
    }
    const BareWindow bare;
    const auto [repainting, farJumps, nearJumps, bareRepainting] =
        bench::interleavedMedians(15, repaint, scrollingBetween(report, 100'000, 190'000),
                                  scrollingBetween(report, 100'000, 100'090), [&] { bare.repaint(); });
    times.repaint = repainting;
    times.bareRepaint = bareRepainting;
    times.toFarRow = farJumps;
    times.toNearRow = nearJumps;
}

Times measureReport(int rowCount) {
    const HWND report = openReport(rowCount);
    UpdateWindow(report);
    const PageBitmap hostsPage;
    const BareGdi bareGdi;
    const auto redraw = [](HWND window) {
        return [=] {
            for (int i = 0; i < repeats; ++i) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        };
    };
    const auto [paint, windowPaint, bare] = bench::interleavedMedians(
        15, [&] { paintForAHost(report, hostsPage); }, redraw(report), [&] { bareGdi.paint(); });
    Times times{paint, windowPaint, bare};
    // Page scrolls one after the other, their pixels left in the window until the next look at the queue, and the bare
    // loop at once after them: the fastest of a few runs each.
    times.scroll = bench::seconds(
        [&] {
            for (int i = 0; i < repeats; ++i) SendMessageA(report, WM_VSCROLL, i % 2 ? SB_PAGEUP : SB_PAGEDOWN, 0);
        },
        7);
    times.bareBesideScroll = bench::seconds([&] { bareGdi.paint(); }, 7);
    if (rowCount > 200'000) {
        {
            const BareWindow bareOffScreen{BareWindow::OffScreen};
            const auto [offScreen, bareBeside] =
                bench::interleavedMedians(15, redraw(bareOffScreen), [&] { bareGdi.paint(); });
            times.bareOffScreenPaint = offScreen;
            times.bareBesideOffScreen = bareBeside;
        }
        jumpingAgainstRepainting(report, times);
    }
    times.layout = bench::seconds([&] { ShowWindow(report, SW_HIDE), ztSetDetailHeight(report, 1, 1, rowHeight); }, 7);
    DestroyWindow(report);
    return times;
}

}  // namespace

int main() {
    bench::Figures figures;
    const Times thousand = measureReport(1000);
    const Times tenth = measureReport(100'000);
    const Times million = measureReport(1'000'000);
    figures.ratio("painting a page, a million rows against a thousand", million.paint, thousand.paint, 1.2);
    figures.ratio("scrolling a page, a million rows against a thousand", million.scroll, thousand.scroll, 1.2);
    figures.ratio("painting a page against bare GDI", million.paint, million.bare, 2);
    figures.ratio("scrolling a page against bare GDI", million.scroll, million.bareBesideScroll, 2);
    // What the window system adds, on the report's side and on a bare program's that paints as the report does, into
    // a bitmap and then into its window.
    std::printf("repainting a page in the window, a million rows against a thousand: %.2f\n",
                million.windowPaint / thousand.windowPaint);
    std::printf("repainting a page in the window, against bare GDI: %.2f\n", million.windowPaint / million.bare);
    figures.ratio("repainting a page, against a bare program repainting it in its window", million.repaint,
                  million.bareRepaint, 1.5);
    std::printf("a bare window painting a page off the screen and copying it in, against bare GDI: %.2f\n",
                million.bareOffScreenPaint / million.bareBesideOffScreen);
    figures.ratio("repainting a page, against a bare program painting it off the screen and copying it in",
                  million.repaintBesideOffScreen, million.bareOffScreenRepaint, 1.2);
    figures.ratio("laying out ten times the rows", million.layout, tenth.layout, 12);
    figures.ratio("scrolling to a row and painting the page, against a repaint of the page", million.toFarRow,
                  million.repaint, 1.2);
    std::printf("a repaint, a jump far and one near: %.2f, %.2f and %.2f ms\n", million.repaint * 1e3 / repeats,
                million.toFarRow * 1e3 / repeats, million.toNearRow * 1e3 / repeats);
    figures.ratio("scrolling to a row 90,000 rows away, against one 90 rows away", million.toFarRow, million.toNearRow,
                  1.2);
    return figures.exitCode();
}
