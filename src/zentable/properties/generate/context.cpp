/*
 * Converts between report units and pixels, picks and measures the fonts, sizes columns and texts
 * from the result, and writes the opening clause of the generated syntax. measureFonts() chooses a
 * font for data and one for texts, measures both on the screen and stores metrics and fonts in the
 * context. columnWidth(), entryWidth() and measureText() read those metrics, so it has to run
 * before them.
 */
#include "zentable/properties/generate/context.h"

#include <algorithm>
#include <cstring>

#include "support/text/ascii.h"
#include "zentable/properties/generate/pieces.h"
#include "zentable/properties/generate/table_statement.h"

namespace zentable::generate {
namespace {

// The caller passes the character size, scale and resolution of one axis. The inch and centimetre
// cases add just under half the divisor to round to the nearest pixel: at 96 pixels per inch, 250
// thousandths give (24000 + 499) / 1000 = 24.
int32_t unitsToPixels(const GenContext& context, int32_t value, int32_t character, int32_t characterScale,
                      int32_t perInch) {
    switch (context.settings.units) {
    case ZtUnits::Chars: return value * character * 2 / characterScale;
    case ZtUnits::Pixels: return value;
    case ZtUnits::Inch1000: return (perInch * value + 499) / 1000;
    case ZtUnits::Cm1000: return (perInch * value + 1269) / 2540;
    }
    return value;
}

int32_t pixelsToUnits(const GenContext& context, int32_t value, int32_t character, int32_t characterScale,
                      int32_t perInch) {
    switch (context.settings.units) {
    // The added 1 makes up for the truncated division, so converting back does not lose a pixel.
    // With a character 7 wide, 10 pixels give 640 / 14 + 1 = 46, which returns as 10, while 45
    // would return as 9. The lower bound of 1 avoids division by zero.
    case ZtUnits::Chars: return value * characterScale / std::max(character * 2, 1) + 1;
    case ZtUnits::Pixels: return value;
    case ZtUnits::Inch1000: return value * 1000 / std::max(perInch, 1);
    case ZtUnits::Cm1000: return value * 2540 / std::max(perInch, 1);
    }
    return value;
}

bool hasFace(const LOGFONTA& font) { return font.lfFaceName[0] != '\0'; }

LOGFONTA catalogFont(const GenContext& context, const DbiCatalogFont& stored) {
    // Zeroed first, so what the catalog does not store, such as the width, stays 0 and Windows
    // picks it.
    LOGFONTA font{};
    font.lfHeight = fontTextHeightPixels(context, stored.height);
    font.lfWeight = stored.weight;
    font.lfItalic = static_cast<BYTE>(stored.italic != 0);
    font.lfUnderline = static_cast<BYTE>(stored.underline != 0);
    font.lfCharSet = stored.charSet;
    font.lfPitchAndFamily = stored.pitchAndFamily;
    support::copyText(font.lfFaceName,
                      std::string_view{stored.faceName, strnlen(stored.faceName, sizeof stored.faceName)});
    return font;
}

enum class CatalogFont { Data, Heading, Label };

// The first column's table speaks for the whole report, even when later columns come from other
// tables.
const DbiCatalogTable* firstTable(const GenContext& context) {
    return context.columns.empty() ? nullptr : context.columns.front()->table;
}

// The style's font, the catalog's, or the screen's system font.
LOGFONTA chooseFont(const GenContext& context, const LOGFONTA& styleFont, CatalogFont which, bool defaultWhenNoFace) {
    // In a query the style's own face wins over the catalog; otherwise the catalog is asked first.
    if (context.isQuery() && hasFace(styleFont)) return styleFont;
    if (const DbiCatalogTable* table = firstTable(context)) {
        const DbiCatalogFont& stored = which == CatalogFont::Data      ? table->dataFont
                                       : which == CatalogFont::Heading ? table->headingFont
                                                                       : table->labelFont;
        // A stored height of 0 counts as no font and falls through to the style's.
        if (stored.height != 0) return catalogFont(context, stored);
    }
    // Starts from the style's font, so italic, underline and character set survive when only the
    // face is missing.
    LOGFONTA font = styleFont;
    if (defaultWhenNoFace && !hasFace(font)) {
        font.lfHeight = context.screenLineHeight;
        font.lfWeight = FW_NORMAL;
        font.lfPitchAndFamily = 0x22;
        support::copyText(font.lfFaceName, "System");
    }
    return font;
}

// Measures the font and answers it as the style keeps it.
GenMetrics measure(const GenContext& context, LOGFONTA& font) {
    // A copy, so the width handed to Windows in pixels does not replace the one in report units
    // that the caller stores.
    LOGFONTA device = font;
    if (device.lfWidth != 0) device.lfWidth = unitsToPixelsX(context, device.lfWidth);
    GenMetrics metrics;
    const support::WindowDc screen{nullptr};
    const support::Font created{device};
    {
        const support::Selected selected{screen, created};
        TEXTMETRICA text{};
        GetTextMetricsA(screen, &text);
        metrics.lineHeight = text.tmHeight + text.tmExternalLeading;
        // Cell height less internal leading is the height of the characters proper: 16 less 3 at
        // 96 pixels per inch gives 13 * 72 / 96, rounded to 10 points.
        metrics.pointSize = MulDiv(text.tmHeight - text.tmInternalLeading, 72, context.pixelsPerInchY);
        metrics.characterWidth = text.tmAveCharWidth;
        INT widths[256]{};
        if (GetCharWidthA(screen, 0, 255, widths))
            std::copy(std::begin(widths), std::end(widths), metrics.widths.begin());
    }
    return metrics;
}

}  // namespace

void GenContext::report(const std::string& message) const {
    // Without an error buffer the message is dropped.
    if (!errorText) return;
    support::copyText(errorText, ZT_ERROR_TEXT_SIZE, message);
}

// With scale 64 across and 128 down, a character unit is 1/32 of the character width or 1/64 of
// its height.
int32_t unitsToPixelsX(const GenContext& context, int32_t value) {
    return unitsToPixels(context, value, context.screenCharacterWidth, 64, context.pixelsPerInchX);
}
int32_t unitsToPixelsY(const GenContext& context, int32_t value) {
    return unitsToPixels(context, value, context.screenCharacterHeight, 128, context.pixelsPerInchY);
}
int32_t pixelsToUnitsX(const GenContext& context, int32_t value) {
    return pixelsToUnits(context, value, context.screenCharacterWidth, 64, context.pixelsPerInchX);
}
int32_t pixelsToUnitsY(const GenContext& context, int32_t value) {
    return pixelsToUnits(context, value, context.screenCharacterHeight, 128, context.pixelsPerInchY);
}

int32_t fontTextHeightPixels(const GenContext& context, long height) {
    // A positive height is in 64ths of the screen character height, whatever units the report
    // uses: 64 is one full character.
    if (height >= 0) return static_cast<int32_t>(height * context.screenCharacterHeight * 2 / 128);
    // A negative height is in points and stays negative, which Windows takes as character height
    // without leading: -10 at 96 pixels per inch gives -13.
    return -MulDiv(static_cast<int>(-height), context.pixelsPerInchY, 72);
}

int32_t columnWidth(const GenContext& context, const DbiColumnDesc& column) {
    int32_t width = 0;
    if (column.width != 0) {
        // The catalog's width is in 32nds of a character, so it becomes pixels first and report
        // units after. It is not held to maximumColumnWidth.
        width = pixelsToUnitsX(context, context.screenCharacterWidth * column.width * 2 / 64);
    } else {
        // Guesses from the length, or 8 characters without one; the type tests below then override
        // that, the last match winning.
        int32_t characters = column.length != 0 ? std::min(int32_t{column.length}, 4096) : 8;
        if (isNumericType(column.dataType) || column.dataType == 7) characters = 12;
        if (column.dataType == 8) characters = 10;
        if (column.dataType == 9) characters = 22;
        width = std::min(pixelsToUnitsX(context, context.columnMetrics.characterWidth * characters),
                         context.maximumColumnWidth);
    }
    // Query columns are at least one inch wide.
    if (context.isQuery()) width = std::max(width, pixelsToUnitsX(context, context.pixelsPerInchX));
    return width;
}

int32_t entryWidth(const GenContext& context, const ZtGenDescColumn& entry) {
    // A given width is already in report units; the limit keeps a large unsigned value from
    // turning negative in the cast.
    if (entry.width != 0) return static_cast<int32_t>(std::min(uint32_t{entry.width}, uint32_t{INT32_MAX}));
    const auto length = static_cast<int32_t>(std::min(uint32_t{entry.length}, 4096u));
    return std::min(pixelsToUnitsX(context, length * context.columnMetrics.characterWidth), context.maximumColumnWidth);
}

void measureFonts(GenContext& context, bool textIsLabel) {
    LOGFONTA column = chooseFont(context, context.columnStyle.font, CatalogFont::Data, true);
    context.columnMetrics = measure(context, column);
    LOGFONTA text =
        chooseFont(context, context.textStyle.font, textIsLabel ? CatalogFont::Label : CatalogFont::Heading, true);
    context.textMetrics = measure(context, text);
    // The pieces read the face, weight and the other codes from here; heights are written as measured points.
    context.columnStyle.font = column;
    // Both styles are overwritten, so a second call would start from the chosen fonts, not the
    // original ones.
    context.textStyle.font = text;
}

Extent measureText(const GenContext& context, std::string_view text, bool inColumnFont) {
    const GenMetrics& metrics = inColumnFont ? context.columnMetrics : context.textMetrics;
    int32_t widest = 0, line = 0, lines = 1;
    for (const char c : text) {
        // Only a carriage return starts a new line and line feeds are skipped, so "\r\n" counts
        // once. Empty text still has the height of one line.
        if (c == '\r') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        } else if (c != '\n') {
            // The cast keeps characters above 127 from becoming negative indexes.
            line += metrics.widths[static_cast<unsigned char>(c)];
        }
    }
    // The last line has no return after it and is compared here.
    widest = std::max(widest, line);
    return {pixelsToUnitsX(context, widest), pixelsToUnitsY(context, lines * metrics.lineHeight)};
}

void writeHeader(GenContext& context) {
    const GenReportSettings& settings = context.settings;
    context << "release 5;\r\n";
    // Leaves the parenthesis open; exactly one branch at the end closes it, so further settings
    // must be written before that.
    context.put(
        "zentable(units=%d timer_interval=%d color=%d processing=%d print.margin.bottom=%d "
        "print.margin.left=%d print.margin.right=%d print.margin.top=%d",
        static_cast<int>(settings.units), settings.timerInterval, settings.color, settings.processing,
        context.printMarginBottom, context.printMarginLeft, context.printMarginRight, context.printMarginTop);
    if (settings.messageTitle) context << " message.title=\"" << escaped(*settings.messageTitle) << "\"";
    if (settings.rowResize > 0) context.put(" row.resize=%d ", settings.rowResize);
    if (context.style == GenStyle::Graph || context.style == GenStyle::Ole) context << " print.orientation=1 ";

    const GenLabel& label = context.label;
    // Labels are tested first, so rows_per_detail is never written for them. A count of 0 columns
    // or rows is written as 1.
    if (settings.processing == 2) {
        context.put(
            " label.columns=%d label.columns.spacing=%d label.ellipse_height=%d label.ellipse_width=%d "
            "label.height=%d label.rows=%d label.rows.spacing=%d label.shape=%s label.sheet=%s "
            "label.topdown=%s label.width=%d",
            label.columns != 0 ? label.columns : 1, label.columnsSpacing, label.ellipseHeight, label.ellipseWidth,
            label.height, label.rows != 0 ? label.rows : 1, label.rowsSpacing,
            label.shape.empty() ? "roundrectangle" : label.shape.c_str(), label.sheet ? "yes" : "no",
            label.topDown ? "yes" : "no", label.width);
        if (label.name) {
            context << " label.name=\"" << escaped(*label.name) << "\")";
        } else {
            context << " label.name=\" \")";
        }
    } else if (context.crosstab.dynamic && settings.processing == 4) {
        context << " crosstab.dynamic= yes)";
    } else if (settings.rowsPerDetail != 1) {
        // Written only when it differs from 1.
        context.put(" rows_per_detail=%d)", settings.rowsPerDetail);
    } else {
        context << ")";
    }
}

}  // namespace zentable::generate
