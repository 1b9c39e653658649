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

// A shown report of `rowCount` rows, `x` pixels from the screen's left, at its middle row.
HWND openReport(int rowCount, int x) {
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
    const HWND report = ztCreateWindow(nullptr, "", WS_POPUP | WS_VISIBLE, x, 0, width, height, nullptr, 0, nullptr,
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

auto paintingForAHost(HWND report, HDC page) {
    return [=] { paintForAHost(report, page); };
}

auto redrawing(HWND window) {
    return [=] {
        for (int i = 0; i < repeats; ++i) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    };
}

auto repainting(HWND report) {
    return [=] {
        for (int i = 0; i < repeats; ++i) {
            RedrawWindow(report, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            handOver();
        }
    };
}

// Page scrolls one after the other, their pixels left in the window until the next look at the queue; that look is
// taken before each run (not counted), so that no run pays for what the one before it left.
auto scrollingPages(HWND report) {
    return bench::prepared(handOver, [=] {
        for (int i = 0; i < repeats; ++i) SendMessageA(report, WM_VSCROLL, i % 2 ? SB_PAGEUP : SB_PAGEDOWN, 0);
    });
}

// Lays out all rows again.
auto layingOut(HWND report) {
    return [=] { ztSetDetailHeight(report, 1, 1, rowHeight); };
}

// A page of the report of a million rows against one of a thousand beside it, and against bare GDI.
void pagesOfMillionAndThousand(HWND million, bench::Figures& figures) {
    const HWND thousand = openReport(1000, width);
    UpdateWindow(thousand);
    const PageBitmap hostsPage;
    const BareGdi bareGdi;
    const auto [paint, paintOfThousand, windowPaint, windowPaintOfThousand, bare] =
        bench::inTurns(15, paintingForAHost(million, hostsPage), paintingForAHost(thousand, hostsPage),
                       redrawing(million), redrawing(thousand), [&] { bareGdi.paint(); });
    const auto [scroll, scrollOfThousand, bareBesideScroll] = bench::inTurns(
        15, scrollingPages(million), scrollingPages(thousand), bench::prepared(handOver, [&] { bareGdi.paint(); }));
    DestroyWindow(thousand);

    figures.ratio("painting a page, a million rows against a thousand", paint, paintOfThousand, 1.2);
    figures.ratio("scrolling a page, a million rows against a thousand", scroll, scrollOfThousand, 1.2);
    figures.ratio("painting a page against bare GDI", paint, bare, 2);
    figures.ratio("scrolling a page against bare GDI", scroll, bareBesideScroll, 2);
    // What the window system adds, on the report's side and on a bare program's that paints as the report does, into
    // a bitmap and then into its window.
    std::printf("repainting a page in the window, a million rows against a thousand: %.2f\n",
                windowPaint / windowPaintOfThousand);
    std::printf("repainting a page in the window, against bare GDI: %.2f\n", windowPaint / bare);
    {
        const BareWindow bareOffScreen{BareWindow::OffScreen};
        const auto [offScreen, bareBeside] = bench::inTurns(15, redrawing(bareOffScreen), [&] { bareGdi.paint(); });
        std::printf("a bare window painting a page off the screen and copying it in, against bare GDI: %.2f\n",
                    offScreen / bareBeside);
    }
}

// Repaints of the report's page, against a bare program's beside it, and against jumps to rows far and near.
void repaintsAndJumps(HWND report, bench::Figures& figures) {
    {
        // The screen has room for two pages side by side, so each bare window takes its turn with repaints alone.
        const BareWindow bareOffScreen{BareWindow::OffScreen};
        const auto [repaint, bareRepaint] = bench::inTurns(15, repainting(report), [&] { bareOffScreen.repaint(); });
        figures.ratio("repainting a page, against a bare program painting it off the screen and copying it in", repaint,
                      bareRepaint, 1.2);
    }
    const BareWindow bare;
    const auto [repaint, farJumps, nearJumps, bareRepaint] =
        bench::inTurns(15, repainting(report), scrollingBetween(report, 100'000, 190'000),
                       scrollingBetween(report, 100'000, 100'090), [&] { bare.repaint(); });
    figures.ratio("repainting a page, against a bare program repainting it in its window", repaint, bareRepaint, 1.5);
    figures.ratio("scrolling to a row and painting the page, against a repaint of the page", farJumps, repaint, 1.2);
    std::printf("a repaint, a jump far and one near: %.2f, %.2f and %.2f ms\n", repaint * 1e3 / repeats,
                farJumps * 1e3 / repeats, nearJumps * 1e3 / repeats);
    figures.ratio("scrolling to a row 90,000 rows away, against one 90 rows away", farJumps, nearJumps, 1.2);
}

// Laying out the rows of the report of a million, hidden, against those of one of 100,000.
void layoutOfMillionAndTenth(HWND million, bench::Figures& figures) {
    const HWND tenth = openReport(100'000, width);
    UpdateWindow(tenth);
    for (const HWND report : {million, tenth}) {
        ShowWindow(report, SW_HIDE);
        // The first layout gives each row a place of its own, once.
        ztSetDetailHeight(report, 1, 1, rowHeight);
    }
    const auto [ofMillion, tenOfTenth] = bench::inTurns(9, layingOut(million), bench::repeated(10, layingOut(tenth)));
    DestroyWindow(tenth);
    figures.ratio("laying out ten times the rows", ofMillion, tenOfTenth / 10, 12);
}

}  // namespace

int main() {
    bench::Figures figures;
    const HWND million = openReport(1'000'000, 0);
    UpdateWindow(million);
    pagesOfMillionAndThousand(million, figures);
    repaintsAndJumps(million, figures);
    layoutOfMillionAndTenth(million, figures);
    DestroyWindow(million);
    return figures.exitCode();
}
