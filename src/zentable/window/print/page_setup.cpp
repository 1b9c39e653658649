/*
 * Turns a report's print settings into a printer device context and into margins on that printer's
 * page. ztCreatePrinterDC asks the driver for a device mode when a setting calls for one: wishesOf
 * fills in the settings, and ztPrinterDevMode has the driver merge them with its own. With the
 * context at hand, ztSetPrintMargins subtracts the strips that the printer cannot reach and leaves
 * the margins in the view and the print state.
 */
#include "zentable/window/print/page_setup.h"

#include <winspool.h>

#include "support/os/scope.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/window/print/print_state.h"

namespace zentable {
namespace {

constexpr uint32_t noMarginsStyle = 0x0100;

// Counts from 1, as 0 means that no orientation is set. AskUser leads to the printer's dialog and
// puts no orientation into the wishes.
enum Orientation { Landscape = 1, Portrait, AskUser };

ZT_CLOSER(CloseSpoolerHandle, ClosePrinter);
using OpenedPrinter = support::Owned<HANDLE, CloseSpoolerHandle>;

bool isOnEndlessPaper(const ZtInstance& instance) {
    return instance.processing == Processing::Label && !instance.label.sheet;
}

// Collated copies are not asked of the driver.
bool printerMakesCopies(const PrintSettings& print) { return print.copies > 1 && !print.collate; }

// When nothing here applies, ztCreatePrinterDC opens the printer with its own defaults and does
// not ask the driver for a mode.
bool needsDeviceMode(const ZtInstance& instance, bool prompt) {
    const PrintSettings& print = instance.print;
    return print.orientation || print.duplex || print.paperSize || print.paperSource || print.color || print.quality ||
           print.scale || printerMakesCopies(print) || isOnEndlessPaper(instance) || (print.prompt && prompt);
}

// The length of paper does not depend on how large the preview shows it.
int16_t ztUnitsToTenthsMm(ZtInstance& instance, int64_t length) {
    const support::Restore preview{instance.printPreview, false};
    const support::Restore printing{instance.printing, false};
    // With both flags off the conversion gives screen pixels, which the division below relies on.
    // At 96 pixels to the inch, 960 pixels are 960 * 254 / 96 = 2540 tenths of a millimetre.
    const int64_t pixels = ztUnitsToPixelsY(instance, saturate<int32_t>(length));
    return saturate<int16_t>(pixels * 254 / instance.metrics.screen.y);
}

// The entry that a setting, counted from 1, names; the first for any other value.
int16_t chosen(std::initializer_list<int16_t> values, size_t setting) {
    // The list must not be empty. For duplex, 2 gives the second entry, horizontal, while 5 falls
    // back to simplex.
    return std::data(values)[setting >= 1 && setting <= values.size() ? setting - 1 : 0];
}

DEVMODEA wishesOf(ZtInstance& instance, const std::string& device) {
    DEVMODEA mode{};
    // One character less than the field holds, so that the zeroed structure keeps a terminating
    // null behind a long name.
    device.copy(reinterpret_cast<char*>(mode.dmDeviceName), CCHDEVICENAME - 1);
    mode.dmSpecVersion = 0x400;
    mode.dmSize = sizeof mode;
    // The driver heeds a member when its bit is set in dmFields, so the two are set together or
    // not at all.
    const auto wish = [&](bool given, DWORD field, int16_t& member, int value) {
        if (!given) return;
        mode.dmFields |= field;
        member = static_cast<int16_t>(value);
    };

    const PrintSettings& print = instance.print;
    const LabelSettings& label = instance.label;
    // The length of one sheet of labels with its margins: 4 rows of 900 with a spacing of 100 and
    // margins of 200 each make 4400 units.
    const int64_t sheet = int64_t{label.height + label.rowSpacing} * label.rows + print.marginBottom + print.marginTop;
    wish(isOnEndlessPaper(instance), DM_PAPERLENGTH, mode.dmPaperLength, ztUnitsToTenthsMm(instance, sheet));
    wish(printerMakesCopies(print) && instance.processing != Processing::RichText, DM_COPIES, mode.dmCopies,
         print.copies);
    wish(print.duplex, DM_DUPLEX, mode.dmDuplex,
         chosen({DMDUP_SIMPLEX, DMDUP_HORIZONTAL, DMDUP_VERTICAL}, print.duplex));
    wish(print.paperSize, DM_PAPERSIZE, mode.dmPaperSize, print.paperSize);
    wish(print.paperSource, DM_DEFAULTSOURCE, mode.dmDefaultSource, print.paperSource);
    wish(print.scale, DM_SCALE, mode.dmScale, print.scale);
    wish(print.color, DM_COLOR, mode.dmColor, chosen({DMCOLOR_COLOR, DMCOLOR_MONOCHROME}, print.color));
    wish(print.quality, DM_PRINTQUALITY, mode.dmPrintQuality,
         chosen({DMRES_HIGH, DMRES_MEDIUM, DMRES_LOW, DMRES_DRAFT}, print.quality));
    wish(print.orientation == Landscape || print.orientation == Portrait, DM_ORIENTATION, mode.dmOrientation,
         print.orientation == Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    return mode;
}

// The driver's whole device mode; empty when it refuses, or the user cancels.
std::vector<std::byte> ztPrinterDevMode(ZtInstance& instance, std::string device, bool prompt) {
    HANDLE handle = nullptr;
    if (!OpenPrinterA(device.data(), &handle, nullptr)) return {};
    const OpenedPrinter printer{handle};
    // With no mode flags the call returns the size of the device mode, which includes the driver's
    // private data and so may exceed DEVMODEA.
    const LONG size = DocumentPropertiesA(instance.window, printer, device.data(), nullptr, nullptr, 0);
    if (size <= 0) return {};

    std::vector<std::byte> merged(std::max<size_t>(size, sizeof(DEVMODEA)));
    DEVMODEA wishes = wishesOf(instance, device);
    // The caller must allow a dialog as well as the settings ask for one.
    const bool asks = prompt && (instance.print.prompt || instance.print.orientation == AskUser);
    const LONG answer =
        DocumentPropertiesA(instance.window, printer, device.data(), reinterpret_cast<DEVMODEA*>(merged.data()),
                            &wishes, DM_IN_BUFFER | DM_OUT_BUFFER | (asks ? DM_IN_PROMPT : 0));
    // The dialog dispatches messages while it is open, so the report can be gone by now. The
    // printer's handle is closed by its owner even when this throws.
    throwIfGone(instance);
    // A negative answer is a failure; cancelling is looked for when a dialog was shown.
    if (answer < 0 || (asks && answer == IDCANCEL)) return {};
    return merged;
}

struct MarginPair {
    int32_t before;
    int32_t after;
};

// A negative second margin is the size of the area between the two.
MarginPair marginsWithin(int32_t page, MarginPair wanted, MarginPair unprintable) {
    // On a page of 1000, margins of 100 and -600 give 1000 - 100 - 600 = 300 after an area of 600.
    const int64_t after = wanted.after >= 0 ? wanted.after : int64_t{page} - wanted.before + wanted.after;
    // The device's origin already lies past the unprintable strip, so that strip is taken off: a
    // margin of 100 with a strip of 20 leaves 80, and one of 10 leaves 0.
    const MarginPair margins{std::max(saturate<int32_t>(int64_t{wanted.before} - unprintable.before), 0),
                             std::max(saturate<int32_t>(after - unprintable.after), 0)};
    // Margins that leave no room between them are both dropped, such as 600 and 500 on a page of
    // 1000.
    return int64_t{margins.before} + margins.after >= page ? MarginPair{} : margins;
}

}  // namespace

support::PrinterEntry printerOf(const ZtInstance& instance) {
    support::PrinterEntry printer = support::defaultPrinter();
    if (const Text& file = instance.print.fileName; file && !file->empty()) printer.port = *file;
    return printer;
}

// The context is empty when the driver refuses or the user cancels, so callers have to test it.
support::CreatedDc ztCreatePrinterDC(ZtInstance& instance, bool prompt) {
    const support::PrinterEntry printer = printerOf(instance);
    if (printer.device.empty() || !needsDeviceMode(instance, prompt)) return printer.createDc();
    const std::vector<std::byte> mode = ztPrinterDevMode(instance, printer.device, prompt);
    return mode.empty() ? support::CreatedDc{} : printer.createDc(reinterpret_cast<const DEVMODEA*>(mode.data()));
}

Resolution resolutionOf(HDC dc) {
    // At least 1, because the preview divides by these numbers.
    return {std::max(GetDeviceCaps(dc, LOGPIXELSX), 1), std::max(GetDeviceCaps(dc, LOGPIXELSY), 1)};
}

RECT unprintableBorders(HDC dc) {
    const int left = std::max(GetDeviceCaps(dc, PHYSICALOFFSETX), 0);
    const int top = std::max(GetDeviceCaps(dc, PHYSICALOFFSETY), 0);
    // What remains of the paper after the printable part and the first strip: 5100 - 4900 - 100
    // leaves 100 on the right.
    return {left, top, std::max(GetDeviceCaps(dc, PHYSICALWIDTH) - GetDeviceCaps(dc, HORZRES) - left, 0),
            std::max(GetDeviceCaps(dc, PHYSICALHEIGHT) - GetDeviceCaps(dc, VERTRES) - top, 0)};
}

bool hasMargins(const ZtInstance& instance) { return (instance.style & noMarginsStyle) == 0; }

// A window without margins gets zeros, which also replace those of an earlier call.
void ztSetPrintMargins(ZtInstance& instance, HDC dc) {
    MarginPair across{}, down{};
    if (hasMargins(instance)) {
        // The paper's margins must not shrink or grow with the report's zoom, which is put back at
        // the end of the block.
        const support::Restore zoom{instance.zoom, 0};
        const PrintSettings& print = instance.print;
        const RECT borders = unprintableBorders(dc);
        const auto x = [&](int32_t units) { return ztUnitsToPixelsX(instance, units); };
        const auto y = [&](int32_t units) { return ztUnitsToPixelsY(instance, units); };
        across = marginsWithin(GetDeviceCaps(dc, HORZRES), {x(print.marginLeft), x(print.marginRight)},
                               {borders.left, borders.right});
        down = marginsWithin(GetDeviceCaps(dc, VERTRES), {y(print.marginTop), y(print.marginBottom)},
                             {borders.top, borders.bottom});
    }
    instance.view.paintOrigin = {across.before, down.before};
    instance.printState->rightMargin = across.after;
    instance.printState->bottomMargin = down.after;
}

SIZE rulerSize(const ZtInstance& instance) {
    if (!instance.previewRulers || !hasMargins(instance)) return {};
    // At 96 pixels to the inch this is 96 / 4 * 12 / 16 = 18 pixels.
    return {instance.metrics.screen.x / 4 * 12 / 16, instance.metrics.screen.y / 4 * 12 / 16};
}

}  // namespace zentable
