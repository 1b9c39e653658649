// Owners of GDI objects and device contexts, and of what is selected into them.
#pragma once

#include <windows.h>

#include "support/os/owners.h"

namespace support {

ZT_CLOSER(DeleteGdiObject, DeleteObject);
ZT_CLOSER(DeleteDeviceContext, DeleteDC);

using Bitmap = Owned<HBITMAP, DeleteGdiObject>;
using Palette = Owned<HPALETTE, DeleteGdiObject>;
using CreatedDc = Owned<HDC, DeleteDeviceContext>;

struct Pen : Owned<HPEN, DeleteGdiObject> {
    using Owned::Owned;
    Pen(int style, int width, COLORREF color) : Owned{CreatePen(style, width, color)} {}
};

struct Brush : Owned<HBRUSH, DeleteGdiObject> {
    using Owned::Owned;
    explicit Brush(COLORREF color) : Owned{CreateSolidBrush(color)} {}
    Brush(int hatch, COLORREF color) : Owned{CreateHatchBrush(hatch, color)} {}
};

struct Font : Owned<HFONT, DeleteGdiObject> {
    using Owned::Owned;
    explicit Font(const LOGFONTA& description) : Owned{CreateFontIndirectA(&description)} {}
};

struct Region : Owned<HRGN, DeleteGdiObject> {
    using Owned::Owned;
    explicit Region(const RECT& box) : Owned{CreateRectRgnIndirect(&box)} {}
};

// A memory device context like the given one, or like the screen.
struct MemoryDc : CreatedDc {
    explicit MemoryDc(HDC like = nullptr) : CreatedDc{CreateCompatibleDC(like)} {}
};

// The device context of a window's client area; of the screen for a null window.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window{window}, dc{GetDC(window)} {}
    WindowDc(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc) ReleaseDC(window, dc);
    }

    operator HDC() const { return dc; }

private:
    HWND window;
    HDC dc;
};

// The device context for answering WM_PAINT.
class PaintDc {
public:
    explicit PaintDc(HWND window) : window{window} { BeginPaint(window, &paint); }
    PaintDc(const PaintDc&) = delete;
    ~PaintDc() { EndPaint(window, &paint); }

    operator HDC() const { return paint.hdc; }

private:
    HWND window;
    PAINTSTRUCT paint{};
};

// Keeps a pen, brush, font or bitmap selected for a scope. A null object selects nothing.
class [[nodiscard]] Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc{dc}, previous{object ? SelectObject(dc, object) : nullptr} {}
    Selected(const Selected&) = delete;
    ~Selected() {
        if (previous) SelectObject(dc, previous);
    }

private:
    HDC dc;
    HGDIOBJ previous;
};

// Puts the whole state of a device context back at the end of a scope.
class [[nodiscard]] SavedDc {
public:
    explicit SavedDc(HDC dc) : dc{dc}, saved{SaveDC(dc) != 0} {}
    SavedDc(const SavedDc&) = delete;
    ~SavedDc() {
        // Relative, since that is all a metafile can record.
        if (saved) RestoreDC(dc, -1);
    }

private:
    HDC dc;
    bool saved;
};

// Shows the hourglass for a scope.
class [[nodiscard]] WaitCursor {
public:
    WaitCursor() = default;
    WaitCursor(const WaitCursor&) = delete;
    ~WaitCursor() { SetCursor(previous); }

private:
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
};

}  // namespace support
