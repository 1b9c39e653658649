#include "support/ui/font_list.h"

#include <zentable/print_job.h>

#include <utility>

#include "support/gdi/device.h"
#include "support/gdi/owners.h"
#include "support/storage/pool_resource.h"

namespace support {
namespace {

int pointsOf(HDC dc, const TEXTMETRICA& metrics) {
    return MulDiv(metrics.tmHeight - metrics.tmInternalLeading, 72, GetDeviceCaps(dc, LOGPIXELSY));
}

// Visits one font of every face of the printer or the screen, or every font of one face.
template <class Visit>
void forEachFont(bool ofPrinter, const char* face, Visit visit) {
    struct Walk {
        HDC dc;
        Visit& visit;

        static int CALLBACK step(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM self) {
            const Walk& walk = *reinterpret_cast<const Walk*>(self);
            walk.visit(walk.dc, *font, *metrics, type);
            return 1;
        }
    };
    const auto enumerate = [&](HDC dc) {
        Walk walk{dc, visit};
        EnumFontsA(dc, face, Walk::step, reinterpret_cast<LPARAM>(&walk));
    };
    if (!ofPrinter) {
        enumerate(WindowDc{nullptr});
    } else if (const CreatedDc printer{shGetPrinterDC(nullptr)}) {
        enumerate(printer);
    }
}

char faceType(DWORD fontType, bool ofPrinter) {
    if (fontType & TRUETYPE_FONTTYPE) return SH_FACE_TRUETYPE;
    if (fontType & DEVICE_FONTTYPE && ofPrinter) return SH_FACE_PRINTER;
    return fontType & (RASTER_FONTTYPE | DEVICE_FONTTYPE) ? SH_FACE_RASTER : SH_FACE_VECTOR;
}

ShFontFace& appendFace(ShFontList& fonts, const LOGFONTA& font) {
    auto* face = allocateZeroed<ShFontFace>(fonts.heap, fonts.pool);
    lstrcpynA(face->name, font.lfFaceName, sizeof face->name);
    face->characterSet = font.lfCharSet;
    face->pitchAndFamily = font.lfPitchAndFamily;
    (fonts.last ? fonts.last->next : fonts.first) = face;
    fonts.last = face;
    ++fonts.count;
    return *face;
}

void collectFaces(ShFontList& fonts, bool ofPrinter) {
    forEachFont(ofPrinter, nullptr, [&](HDC, const LOGFONTA& font, const TEXTMETRICA& metrics, DWORD fontType) {
        const char type = faceType(fontType, ofPrinter);
        ShFontFace* known = findFace(fonts, font.lfFaceName);
        if (known && type != SH_FACE_TRUETYPE) return;
        ShFontFace& face = known ? *known : appendFace(fonts, font);
        face.type = type;
        face.scalable = type == SH_FACE_TRUETYPE || type == SH_FACE_VECTOR || metrics.tmPitchAndFamily & TMPF_VECTOR;
    });
}

void freeFaces(ShFontList& fonts) {
    while (fonts.first) qxstg_free(fonts.heap, std::exchange(fonts.first, fonts.first->next));
    fonts.last = fonts.current = nullptr;
    fonts.count = 0;
}

}  // namespace

ShFontFace* findFace(const ShFontList& fonts, const char* name) {
    ShFontFace* face = name ? fonts.first : nullptr;
    while (face && lstrcmpiA(face->name, name) != 0) face = face->next;
    return face;
}

std::set<int> pointSizesOf(const ShFontFace& face) {
    if (face.scalable) return {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    std::set<int> sizes;
    forEachFont(
        face.type == SH_FACE_PRINTER, face.name,
        [&](HDC dc, const LOGFONTA&, const TEXTMETRICA& metrics, DWORD) { sizes.insert(pointsOf(dc, metrics)); });
    return sizes;
}

}  // namespace support

using namespace support;

ShFontList* ZTAPI shFontNew(QxstgHeap* heap, uint32_t pool, uint32_t characterWidth, uint32_t itemHeight,
                            uint16_t devices) {
    auto* fonts = allocateZeroed<ShFontList>(heap, pool);
    fonts->heap = heap;
    fonts->pool = pool;
    fonts->devices = devices;
    fonts->characterWidth = characterWidth;
    fonts->itemHeight = itemHeight;
    shFontRefresh(fonts);
    return fonts;
}

void ZTAPI shFontRefresh(ShFontList* fonts) {
    if (!fonts) return;
    freeFaces(*fonts);
    if (fonts->devices & SH_FONTS_PRINTER) collectFaces(*fonts, true);
    if (fonts->devices & SH_FONTS_SCREEN) collectFaces(*fonts, false);
    fonts->current = fonts->first;
    shFontSetCurrent(fonts, "Arial");
}

void ZTAPI shFontDelete(ShFontList* fonts) {
    if (!fonts) return;
    freeFaces(*fonts);
    qxstg_free(fonts->heap, fonts);
}

ShFontFace* ZTAPI shFontSetCurrent(ShFontList* fonts, const char* face) {
    if (!fonts) return nullptr;
    if (ShFontFace* found = findFace(*fonts, face)) fonts->current = found;
    return fonts->current;
}

int32_t ZTAPI shFontLogfontToPoint(HDC dc, const LOGFONTA* logicalFont) {
    if (!dc) {
        const WindowDc screen{nullptr};
        return screen ? shFontLogfontToPoint(screen, logicalFont) : 0;
    }
    const Font font{*logicalFont};
    const Selected selection{dc, font};
    return pointsOf(dc, textMetrics(dc));
}
