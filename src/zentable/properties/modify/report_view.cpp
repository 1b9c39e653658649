// The report attributes that change how its window shows it: preview, zoom, scroll positions and the timer.
#include <zentable/definition.h>

#include "zentable/editing/editor.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/units.h"
#include "zentable/model/upcalls.h"
#include "zentable/nested/changes.h"
#include "zentable/properties/modify/report_setters.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/print/print_commands.h"
#include "zentable/window/print/print_state.h"
#include "zentable/window/scroll/scroll_state.h"
#include "zentable/window/scroll/scrolling.h"
#include "zentable/window/scroll/split_bar.h"
#include "zentable/window/window_state.h"

namespace zentable {
namespace {

using Context = ZtModifyContext;

constexpr int32_t largestZoom = 32000;

void passToNested(ZtInstance& report, void (*pass)(ZtInstance&, ReportObject&)) {
    forEachObject<ReportObject>(report, [&](ReportObject& child) { pass(report, child); });
}

void setPreview(Context& context) {
    ZtInstance& report = context.report;
    const bool on = ztModifyParseBool(context);
    // Leaving the preview passes this check in any case; entering it is refused to a report that
    // has nested reports.
    require(on || !report.hasNestedReports);

    scrollToOrigin(report);
    report.printPreview = on;
    dropDeviceCaches(report);
    ztSetPageMetrics(report);
    if (report.printPreview) {
        putEditorAway(report);
        if (report.hasFocus) SetFocus(report.window);
        // SetFocus sends its messages before it returns, and their handlers may destroy the
        // report. This check must come before report is used again.
        throwIfGone(report);
    } else {
        report.view.paintOrigin = {};
        report.printState->rightMargin = report.printState->bottomMargin = 0;
    }
    context.flags.gridRelayout |= bool{report.grid};
    passToNested(report, ztNestedSetPrintPreview);
    // Copies what the report holds by now instead of on, so a change made while the focus moved is
    // passed on too.
    changeBoth(context, [&](ZtInstance& instance) { instance.printPreview = report.printPreview; });
    resetLayout(report);
}

void measurePreviewAgain(ZtInstance& report) {
    ztSetPageMetrics(report);
    dropDeviceCaches(report);
}

// The choice is stored in both instances even outside the preview; only a report now in preview
// has to be measured and laid out again.
void setRulers(Context& context) {
    const bool on = ztModifyParseBool(context);
    changeBoth(context, [&](ZtInstance& instance) { instance.previewRulers = on; });
    if (!context.report.printPreview) return;
    measurePreviewAgain(context.report);
    resetLayout(context.report);
}

void setPreviewZoom(Context& context) {
    ZtInstance& report = context.report;
    context.mirrored = true;
    const std::optional<int32_t> percent = integerIfValid(context, INT16_MIN, largestZoom);
    if (!percent) return;

    if (report.hasNestedReports) scrollToOrigin(report);
    changeBoth(context, [&](ZtInstance& instance) {
        // A negative zoom keeps its low 16 bits and a flag beside them: -100 is stored as 65436
        // with negativePreviewZoom set, 150 as 150 without it. The limits, -32768 and 32000, both
        // fit 16 bits.
        instance.previewZoom = static_cast<uint16_t>(*percent);
        instance.negativePreviewZoom = *percent < 0;
    });
    // The new zoom is measured before the nested reports receive it, and the layout follows after
    // them.
    if (report.printPreview) measurePreviewAgain(report);
    passToNested(report, ztNestedSetPreviewZoom);
    if (report.printPreview) resetLayout(report);
}

void setZoom(Context& context) {
    ZtInstance& report = context.report;
    context.mirrored = true;
    // For these two kinds the statement ends before its value is read, without failing.
    if (report.processing == Processing::Graph || report.processing == Processing::Ole) return;
    const std::optional<int32_t> percent = integerIfValid(context, 1, largestZoom);
    if (!percent) return;

    scrollToOrigin(report);
    changeBoth(context, [&](ZtInstance& instance) { instance.zoom = static_cast<uint16_t>(*percent); });
    dropDeviceCaches(report);
    passToNested(report, ztNestedSetZoom);
    resetLayout(report);
}

// Describe reads a crosstab's own bias, and its source design is what gets saved.
void setFontBias(Context& context) {
    const auto bias = static_cast<int16_t>(parseInteger(context));
    changeBoth(context, [&](ZtInstance& instance) { instance.fontBias = bias; });
    // Dropped before the repaint, which could otherwise draw with what was cached under the old
    // bias.
    dropDeviceCaches(context.report);
    ztInvalidate(context.report, nullptr);
}

// In pixels; none also for what only a window that can be split has, in any other.
std::optional<int32_t> parseDistanceAcross(Context& context, bool needsSplit) {
    context.mirrored = true;
    const std::optional<int32_t> units = integerIfValid(context);
    if (!units || (needsSplit && !(context.report.style & ZT_STYLE_SPLIT_SCROLL))) return std::nullopt;
    // A negative distance is not passed over but taken as 0.
    return std::max(ztUnitsToPixelsX(context.report, *units), 0);
}

// rightPane chooses the pane and at the same time makes the window's split style a condition; the
// left pane does without it.
template <bool rightPane>
void setHorizontalPosition(Context& context) {
    if (const auto x = parseDistanceAcross(context, rightPane))
        scrollHorizontally(context.report, rightPane, ZT_SB_SETPOS, *x);
}

void setSplit(Context& context) {
    if (const auto x = parseDistanceAcross(context, true)) ztSetSplitPosition(context.report, *x);
}

void setVerticalPosition(Context& context) {
    ZtInstance& report = context.report;
    context.mirrored = true;
    const std::optional<int32_t> units = integerIfValid(context);
    if (!units) return;
    // A position set against an outdated layout could be wrong, so pending work is done first,
    // recalculation ahead of layout.
    if (report.layoutPending) {
        if (report.recalcPending) ztRecalcAll(report);
        relayout(report);
    }
    scrollVertically(report, ZT_SB_SETPOS, std::max(ztUnitsToPixelsY(report, *units), 0));
}

// Zero does not stop the timer but stands for one minute: 0 is stored as 60000, 5000 as 5000. The
// old timer is ended before one is started with the changed interval.
void setTimerInterval(Context& context) {
    constexpr int32_t oneMinute = 60'000;
    const int32_t interval = parseInteger(context);
    KillTimer(context.target.window, refreshTimer);
    context.target.timerInterval = interval != 0 ? interval : oneMinute;
    startRefreshTimer(context.target);
}

constexpr ZtKeyword<ReportSetter> setters[] = {
    {"font.bias", setFontBias},
    {"horizontalscrollposition", setHorizontalPosition<false>},
    {"horizontalscrollposition2", setHorizontalPosition<true>},
    {"horizontalscrollsplit", setSplit},
    {"print.preview", setPreview},
    {"print.preview.rulers", setRulers},
    {"print.preview.zoom", setPreviewZoom},
    {"timer_interval", setTimerInterval},
    {"verticalscrollposition", setVerticalPosition},
    {"zoom", setZoom},
};

}  // namespace

ReportSetter findViewSetter(std::string_view name) { return ztKeywordLookup(name, setters).value_or(nullptr); }

// Sets the positions and nothing else; layout and repaint are left to the caller.
void scrollToOrigin(ZtInstance& report) {
    Viewport& view = report.view;
    view.scrollX[0] = view.scrollX[1] = view.scrollY = view.pageLeft = view.pageContinuation = 0;
    rowScrollY(report) = previewScrollY(report) = 0;
}

void dropDeviceCaches(ZtInstance& report) {
    ztFreeGdiCaches(report, false);
    ztResetObjectCaches(report);
}

void resetLayout(ZtInstance& report) {
    // While a crosstab is being built the layout is left alone, so the setters can call this
    // without testing for it.
    if (report.buildingCrosstab) return;
    report.scroll->lineStepY = detailHeight(report);
    report.view.scrollY = 0;
    ztPlaceBands(report, report.view.clientWidth, report.view.clientHeight);
    relayout(report);
    // Without rows there is no cell to go to, so the current one is not set here.
    if (report.table->rowCount() > 0) ztSetCurrentCell(report, 0, 0, true);
    ztInvalidate(report, nullptr);
}

}  // namespace zentable
