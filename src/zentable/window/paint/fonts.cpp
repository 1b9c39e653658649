// From font attributes to a font on a device.
#include <zentable/dialog_services.h>

#include <algorithm>
#include <array>

#include "support/gdi/device.h"
#include "support/gdi/owners.h"
#include "zentable/expression/attributes.h"
#include "zentable/model/instance.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/handle_cache.h"
#include "zentable/window/print/print_state.h"

namespace zentable {

namespace {

// Both the check in isUpToDate and the copy in realize run over this list. An attribute missing
// from it could change without the font being built again.
constexpr std::array fontMembers{&ZtFontAttrs::charset,   &ZtFontAttrs::face,        &ZtFontAttrs::family,
                                 &ZtFontAttrs::height,    &ZtFontAttrs::italic,      &ZtFontAttrs::pitch,
                                 &ZtFontAttrs::weight,    &ZtFontAttrs::width,       &ZtFontAttrs::strikethrough,
                                 &ZtFontAttrs::underline, &ZtFontAttrs::orientation, &ZtFontAttrs::escapement};

constexpr int pointsPerInch = 72;
constexpr int printerBias = 1;

}  // namespace

// The entry that a font block last led to, and all that this depended on.
struct RealizedFont {
    // What a font depends on besides its attributes. The defaulted comparison covers every field,
    // so one added here takes part in isUpToDate without further code.
    struct Scale {
        int devicePerInch = 0;
        int outputPerInch = 0;
        ZtUnits units{};
        int zoom = 0;
        int previewZoom = 0;
        bool metafile = false;  // where a font without a height takes the screen's

        bool operator==(const Scale&) const = default;
    };

    FontRef entry;
    std::array<ExprRef, fontMembers.size()> attributes;
    Scale scale;
    // Set when an attribute has an expression tree; isUpToDate then refuses the entry and every
    // call evaluates the attributes again.
    bool perRow = false;
    // The average character width in 1/100000 of the line height: 7 pixels in a line of 14 give
    // 50000.
    int32_t widthRatio = 0;
};

namespace {

int previewZoomOf(const ZtInstance& instance) { return instance.printPreview ? instance.previewZoom : 0; }

// Both 0 and 100 stand for the natural size.
bool isScaled(int zoom) { return zoom != 0 && zoom != 100; }

// The product is taken in 64 bits and the division cuts towards zero: -13 at a zoom of 50 becomes
// -6.
int32_t zoomed(int32_t length, int zoom) {
    return zoom == 0 ? length : saturate<int32_t>(int64_t{length} * zoom / 100);
}

// Minus 10 points at 96 per inch become -13. The sign has to survive, because GDI reads a negative
// lfHeight as the character height and a positive one as the cell height.
int32_t pointsToHeight(int32_t negativePoints, int perInch) { return MulDiv(negativePoints, perInch, pointsPerInch); }

int resolutionOf(const ZtInstance& instance, HDC dc) {
    return instance.drawingMetafile || !dc ? instance.metrics.screen.y : GetDeviceCaps(dc, LOGPIXELSY);
}

bool isPrinter(HDC dc) {
    const int technology = dc ? GetDeviceCaps(dc, TECHNOLOGY) : DT_RASDISPLAY;
    return dc && (technology == DT_PLOTTER || technology == DT_RASPRINTER);
}

// Pitch 1 is fixed, 2 is variable and anything else the default. A family outside 1 to 5 adds no
// bits, which also keeps the index inside the table.
BYTE pitchAndFamily(int pitch, int family) {
    constexpr BYTE families[] = {FF_DONTCARE, FF_ROMAN, FF_SWISS, FF_MODERN, FF_SCRIPT, FF_DECORATIVE};
    const int pitchBits = pitch == 1 ? FIXED_PITCH : pitch == 2 ? VARIABLE_PITCH : DEFAULT_PITCH;
    return static_cast<BYTE>(pitchBits | (family >= 1 && family <= 5 ? families[family] : 0));
}

void setFace(LOGFONTA& font, std::string_view face) {
    // Clears the whole array, not just the terminator: realize uses the raw bytes of the LOGFONTA
    // as cache key, and the rest of a longer name would make equal fonts differ. The copy stops
    // one short of the array, so a zero always remains at the end.
    std::ranges::fill(font.lfFaceName, '\0');
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
}

bool isUpToDate(const RealizedFont& realized, const ZtFontAttrs& font, const RealizedFont::Scale& scale) {
    if (!realized.entry || realized.perRow || realized.scale != scale) return false;
    return std::ranges::equal(realized.attributes, fontMembers, {}, {},
                              [&](auto member) -> const ExprRef& { return font.*member; });
}

// Leads a font block to its shared cache entry. If neither the attributes nor the scale changed,
// the last entry is returned without evaluating anything; otherwise the attributes become a
// LOGFONTA whose bytes are the key, so that blocks with equal values meet in one entry. No font
// handle is kept here: ztSelectFont and measuringFont call makeFont for that.
RealizedFont& realize(ZtInstance& instance, ZtFontAttrs& font, ZtPaintContext& context) {
    if (context.pixelsPerInch == 0) {
        context.onPrinter = isPrinter(context.dc);
        context.pixelsPerInch = resolutionOf(instance, context.dc);
    }
    const RealizedFont::Scale scale{context.pixelsPerInch,   instance.printing ? instance.metrics.output.y : 0,
                                    instance.units,          instance.zoom,
                                    previewZoomOf(instance), instance.drawingMetafile};
    RealizedFont& realized = font.realized.get();
    if (isUpToDate(realized, font, scale)) return realized;

    LOGFONTA logFont;
    realized.perRow = ztFontFromAttrs(instance, font, logFont, context.dc);
    // This marks a zoomed font for createFont. As part of the key, it also keeps a zoomed font
    // apart from an unzoomed one of the same height.
    if (isScaled(scale.zoom) || isScaled(scale.previewZoom)) logFont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    realized.scale = scale;
    std::ranges::transform(fontMembers, realized.attributes.begin(), [&](auto member) { return font.*member; });
    realized.entry = instance.paintCaches->fonts.get({reinterpret_cast<const char*>(&logFont), sizeof logFont}, [&] {
        auto entry = std::make_shared<ZtFontCacheEntry>();
        entry->logFont = logFont;
        return entry;
    });
    return realized;
}

TEXTMETRICA metricsOf(HDC dc, HFONT font) {
    const support::Selected selected{dc, font};
    return support::textMetrics(dc);
}

// A zoomed font must be scalable; where the device answers with a larger raster font, another face is taken.
support::Font createFont(LOGFONTA logFont, HDC dc, bool onPrinter) {
    const bool scalableOnly = logFont.lfOutPrecision == OUT_TT_ONLY_PRECIS;
    logFont.lfQuality = onPrinter || scalableOnly ? PROOF_QUALITY : DRAFT_QUALITY;
    support::Font font{logFont};
    if (!scalableOnly) return font;

    const int perInch = GetDeviceCaps(dc, LOGPIXELSY);
    const TEXTMETRICA metrics = metricsOf(dc, font);
    // Both sides are compared in points. At 96 per inch an lfHeight of -20 asks for 15 points; a
    // font whose height without internal leading is 24 pixels has 18, so Arial is taken instead.
    const int wanted =
        logFont.lfHeight < 0 ? -MulDiv(logFont.lfHeight, pointsPerInch, perInch) : shFontLogfontToPoint(dc, &logFont);
    if (MulDiv(metrics.tmHeight - metrics.tmInternalLeading, pointsPerInch, perInch) <= wanted) return font;
    setFace(logFont, "Arial");
    return support::Font{logFont};
}

// The pixels by which each character in the preview must grow to be as wide as on paper.
int printerWidthExtra(ZtInstance& instance, const ZtFontAttrs& font, LOGFONTA logFont, int screenCharWidth,
                      ZtPaintContext& context) {
    const int32_t height = attributeInt(instance, font.height);
    // Only a height in points can be carried over to the printer's resolution; any other gets no
    // extra width.
    if (height >= 0) return 0;
    // Created once and kept in the context for the other fonts. Without a printer the spacing
    // stays as it is.
    if (!context.printerDc) context.printerDc = ztCreatePrinterDC(instance, false);
    const HDC printer = context.printerDc;
    if (!printer) return 0;

    logFont.lfHeight = zoomed(pointsToHeight(height, GetDeviceCaps(printer, LOGPIXELSY)), instance.zoom);
    // A width of 0 lets GDI choose the width that goes with the height on the printer.
    logFont.lfWidth = 0;
    const int64_t screenPerInch = instance.metrics.screen.x;
    // Widths are compared in thousandths of an inch. A character of 8 pixels at 96 per inch is 83
    // wide and one of 60 dots at 600 per inch is 100; the difference of 17 gives (96 * 17 + 499) /
    // 1000, or 2 pixels. The result is negative when the printer's font is narrower.
    const int64_t onScreen = int64_t{screenCharWidth} * 1000 / screenPerInch;
    const int64_t onPaper = int64_t{metricsOf(printer, support::Font{logFont}).tmAveCharWidth} * 1000 /
                            std::max(GetDeviceCaps(printer, LOGPIXELSX), 1);
    return saturate<int>((screenPerInch * (onPaper - onScreen) + 499) / 1000);
}

// Creates the font and stores what was measured with it: line height and extra spacing in the
// shared entry, the width ratio in the font block. The measuring device is used, so that this also
// works while a metafile is drawn.
support::Font makeFont(ZtInstance& instance, const ZtFontAttrs& font, RealizedFont& realized, ZtPaintContext& context) {
    ZtFontCacheEntry& entry = *realized.entry;
    const HDC dc = context.measuringDc(instance);
    support::Font made = createFont(entry.logFont, dc, context.onPrinter);
    const TEXTMETRICA metrics = metricsOf(dc, made);
    entry.lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    entry.charExtra = 0;
    if (context.onPrinter) return made;

    if (instance.printPreview && instance.fontBias == printerBias) {
        entry.charExtra = printerWidthExtra(instance, font, entry.logFont, metrics.tmAveCharWidth, context);
    }
    // In a zoomed preview, or with another fontBias, the ratio from an earlier call stays.
    if (instance.fontBias == 0 && !isScaled(previewZoomOf(instance))) {
        realized.widthRatio =
            entry.lineHeight == 0 ? 0 : saturate<int32_t>(int64_t{metrics.tmAveCharWidth} * 100000 / entry.lineHeight);
    }
    return made;
}

// Printer drivers may draw a height of 0 as nothing at all, and readers of metafiles as nothing or at a size of their
// own: there a font without a height takes the screen's.
int32_t screenHeightAt(const ZtInstance& instance, const LOGFONTA& logFont, int pixelsPerInch) {
    const support::WindowDc screen{nullptr};
    const int cellHeight = metricsOf(screen, support::Font{logFont}).tmHeight;
    // A cell of 16 pixels on a screen of 96 per inch becomes 100 on a printer of 600.
    return MulDiv(cellHeight, pixelsPerInch, std::max<int>(instance.metrics.screen.y, 1));
}

// A font without a height is as tall on paper and in a metafile as the screen draws it, and grows and shrinks with
// the zoom as the rows and widths do; elsewhere the device's own default height (0) stands.
int32_t unsetHeight(const ZtInstance& instance, const LOGFONTA& logFont, HDC dc) {
    const bool scaledView = isScaled(instance.zoom) || isScaled(previewZoomOf(instance));
    const int perInch = instance.drawingMetafile ? instance.metrics.screen.y
                        : isPrinter(dc)          ? GetDeviceCaps(dc, LOGPIXELSY)
                        : scaledView             ? instance.metrics.screen.y
                                                 : 0;
    if (perInch == 0) return 0;
    // The result is positive, a cell height, which fits the tmHeight it comes from. In a window
    // zoomed to 200, a default of 16 pixels becomes 32.
    return zoomed(zoomed(screenHeightAt(instance, logFont, perInch), instance.zoom), previewZoomOf(instance));
}

}  // namespace

// Evaluates the attributes into `logFont`. The result tells whether they must be evaluated again
// for each row, which realize keeps as perRow.
bool ztFontFromAttrs(ZtInstance& instance, const ZtFontAttrs& font, LOGFONTA& logFont, HDC dc) {
    const auto number = [&](const ExprRef& attribute) { return attributeInt(instance, attribute); };
    const auto byte = [&](const ExprRef& attribute) { return static_cast<BYTE>(number(attribute)); };

    logFont = {};
    const int32_t height = number(font.height);
    // Heights from 0 up are in the report's units, negative ones in points. The two zooms
    // multiply: -13 at a zoom of 200 is -26, and in a preview at 50 it is -13 again.
    logFont.lfHeight = height >= 0 ? ztUnitsToPixelsY(instance, height)
                                   : zoomed(zoomed(pointsToHeight(height, resolutionOf(instance, dc)), instance.zoom),
                                            previewZoomOf(instance));
    logFont.lfWidth = number(font.width);
    logFont.lfEscapement = number(font.escapement);
    logFont.lfOrientation = number(font.orientation);
    logFont.lfWeight = number(font.weight);
    logFont.lfItalic = byte(font.italic);
    logFont.lfUnderline = byte(font.underline);
    logFont.lfStrikeOut = byte(font.strikethrough);
    logFont.lfCharSet = byte(font.charset);
    logFont.lfPitchAndFamily = pitchAndFamily(number(font.pitch), number(font.family));
    if (const char* face = ztEvalAttrString(instance, font.face.get())) setFace(logFont, face);
    // Has to come last, since unsetHeight creates a font from the other fields to measure it. A
    // small height that was rounded to 0 pixels ends here as well.
    if (logFont.lfHeight == 0) logFont.lfHeight = unsetHeight(instance, logFont, dc);

    return std::ranges::any_of(fontMembers, [&](auto member) {
        return member != &ZtFontAttrs::charset && font.*member && (font.*member)->root;
    });
}

// The handle is made on first use and stays in the entry, one for printers and one for other
// devices.
ZtFontCacheEntry& ztSelectFont(ZtInstance& instance, ZtFontAttrs& font, ZtPaintContext& context) {
    RealizedFont& realized = realize(instance, font, context);
    ZtFontCacheEntry& entry = *realized.entry;
    support::Font& handle = context.onPrinter ? entry.printerFont : entry.screenFont;
    if (!handle) handle = makeFont(instance, font, realized, context);
    // The handle is compared too, because ztFreeGdiCaches can reset the fonts of an entry that
    // lives on, and the next one made may be different.
    if (context.selected.font == realized.entry && context.selected.fontHandle == handle) return entry;

    const auto select = [&](HDC dc) {
        SelectObject(dc, handle);
        SetTextCharacterExtra(dc, context.onPrinter ? 0 : entry.charExtra);
    };
    select(context.dc);
    // While a metafile is drawn, text is measured on refDC, so it needs the same font and spacing
    // as the target.
    if (context.measuringDc(instance) != context.dc) select(context.refDC);
    context.selected.font = realized.entry;
    context.selected.fontHandle = handle;
    return entry;
}

// Uses a handle of its own in the entry and leaves context.selected alone, so the font that
// painting has selected stays valid.
FontRef measuringFont(ZtInstance& instance, ZtFontAttrs& font, ZtPaintContext& context) {
    RealizedFont& realized = realize(instance, font, context);
    if (!realized.entry->measureFont) realized.entry->measureFont = makeFont(instance, font, realized, context);
    return realized.entry;
}

// Gives 0 until makeFont has stored a ratio for this font block.
int32_t fontWidthRatio(const ZtFontAttrs& font) { return font.realized ? font.realized.find()->widthRatio : 0; }

}  // namespace zentable
