// Lines, shapes and pictures on a print job's page.
#include <zentable/images.h>

#include <algorithm>

#include "support/gdi/owners.h"
#include "support/gdi/print_job.h"

using namespace support;

namespace {

template <class Draw>
int32_t withPen(PrtJobHandle handle, int32_t width, Draw draw) {
    return withJob(handle, [&](const PrtJob& job) {
        if (width <= 1) {
            draw(job.dc);
            return 0;
        }
        const Pen pen{PS_SOLID, width, RGB(0, 0, 0)};
        const Selected selection{job.dc, pen};
        draw(job.dc);
        return 0;
    });
}

RECT onPage(const PrtRect& box) { return {box.x, -box.y, box.x + box.width, -(box.y + box.height)}; }

// The box is read only once the handle has proved to be a job's.
template <class Draw>
int32_t withBox(PrtJobHandle handle, const PrtRect* box, int32_t width, Draw draw) {
    if (!box) return -1;
    return withPen(handle, width, [&](HDC dc) { draw(dc, onPage(*box)); });
}

int32_t thousandthsOf(int32_t pixels, HDC screen, int axis) {
    return static_cast<int32_t>(int64_t{pixels} * 1000 / std::max(GetDeviceCaps(screen, axis), 1));
}

void printPicture(HDC dc, const OsImage& image, const PrtRect& box) {
    const RECT logical = onPage(box);
    POINT corners[] = {{logical.left, logical.top}, {logical.right, logical.bottom}};
    LPtoDP(dc, corners, 2);
    const auto [from, to] = corners;
    SetMapMode(dc, MM_TEXT);
    osPicturePrint(dc, from.x, from.y, to.x - from.x, to.y - from.y, image.bits, image.header);
    SetMapMode(dc, MM_HIENGLISH);
}

}  // namespace

int32_t ZTAPI prtJobBitmap(QxstgHeap* heap, PrtJobHandle handle, const char* fileName, int32_t x, int32_t y,
                           int32_t width, int32_t height) {
    return withJob(handle, [&](const PrtJob& job) {
        const WindowDc screen{job.owner};
        OsImageRequest request{};
        request.heap = heap;
        request.dc = screen;
        request.name = fileName;
        request.flags = OS_IMAGE_NATURAL_SIZE;
        OsImage* image = osImageCreate(&request);
        const OnExit destroy{[&] { osImageDestroy(image); }};
        if (!image || !image->bits) return -1;

        if (width == 0 || height == 0) {
            width = thousandthsOf(image->width, screen, LOGPIXELSX);
            height = thousandthsOf(image->height, screen, LOGPIXELSY);
        }
        printPicture(job.dc, *image, {x, y, width, height});
        return 0;
    });
}

int32_t ZTAPI prtJobLine(PrtJobHandle handle, const POINT* from, const POINT* to, int32_t penWidth) {
    if (!from || !to) return -1;
    const POINT points[] = {{from->x, -from->y}, {to->x, -to->y}};
    return prtJobPolyline(handle, points, 2, penWidth);
}

int32_t ZTAPI prtJobPolyline(PrtJobHandle handle, const POINT* points, int32_t count, int32_t penWidth) {
    return withPen(handle, penWidth, [&](HDC dc) { Polyline(dc, points, count); });
}

int32_t ZTAPI prtJobRect(PrtJobHandle handle, const PrtRect* box, int32_t penWidth) {
    return withBox(handle, box, penWidth,
                   [](HDC dc, const RECT& r) { Rectangle(dc, r.left, r.top, r.right, r.bottom); });
}

int32_t ZTAPI prtJobOval(PrtJobHandle handle, const PrtRect* box, int32_t penWidth) {
    return withBox(handle, box, penWidth, [](HDC dc, const RECT& r) { Ellipse(dc, r.left, r.top, r.right, r.bottom); });
}

int32_t ZTAPI prtJobRoundRect(PrtJobHandle handle, const PrtRect* box, int32_t cornerWidth, int32_t cornerHeight,
                              int32_t penWidth) {
    return withBox(handle, box, penWidth, [&](HDC dc, const RECT& r) {
        RoundRect(dc, r.left, r.top, r.right, r.bottom, cornerWidth, cornerHeight);
    });
}
