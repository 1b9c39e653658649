// One page or screenful, band by band. The rows between the header and the footer are in detail_area.cpp.
#include "zentable/window/paint/painter.h"

#include "zentable/model/colors.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/object_walk.h"
#include "zentable/window/bands.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/object_painters.h"
#include "zentable/window/paint/pages.h"
#include "zentable/window/paint/sliding.h"
#include "zentable/window/print/cancellation.h"
#include "zentable/window/print/preview.h"

namespace zentable {

namespace {

// Drawing into a metafile does not count, so no messages are dispatched between its objects.
bool isPrintRun(const ZtInstance& instance) { return instance.printing && !instance.drawingMetafile; }

bool isShown(ZtInstance& instance, const ZtObject& object, bool onRow) {
    // Such an object appears in the first newspaper column and is left out of the later ones.
    if (object.hideSnaked && instance.printColumn > 1) return false;
    if (onRow && (object.suppressed || object.queryOnly) && !instance.queryMode) return false;
    // Visibility is evaluated for the row the object takes its values from, which may lie some
    // rows away from the band's own.
    const ForRow scope{instance, instance.evalRow + rowOffsetOf(object)};
    return isVisible(instance, object);
}

void paintEachObject(ZtInstance& instance, ZtPaintContext& context, ZtBand& band, bool onRow) {
    // One pass spans the whole band, so positions that depend on neighbours are worked out once
    // and shared by its objects.
    const GeometryPass pass{instance};
    const int32_t row = instance.evalRow;
    // By index, and looked up after the yield: a message may have changed the band.
    for (size_t i = 0; i < band.objects.size(); ++i) {
        // The order matters: the yield may run code that shortens the band, so the index is tested
        // again after it and before the object is used.
        if (isPrintRun(instance) && (ztPaintYield(instance) || i >= band.objects.size())) return;
        // Set anew for each object, so that a row left behind by one object does not reach the
        // next.
        instance.evalRow = row;
        if (isShown(instance, *band.objects[i], onRow)) paintObject(instance, context, *band.objects[i]);
    }
    instance.evalRow = row;
}

// The row whose values a header, the footer or a layer shows.
int32_t rowForBand(const ZtInstance& instance, const ZtBand& band) {
    const ZtTable& table = *instance.table;
    const int32_t last = table.lastVisibleRow;
    // True when the last row is the sole visible one and its top is already scrolled out of view.
    // With 10 rows, row 9 at 900 and a scroll position of 920, the band is evaluated for row 10,
    // which the page functions recognise as standing behind the last row.
    const bool behindLastRow = last >= 0 && last == table.firstVisibleRow && last + 1 == table.rowCount() &&
                               !instance.nestedChild && table.rowTop(last) < instance.view.scrollY;
    if (behindLastRow) return table.rowCount();
    return band.kind == BandKind::Header ? table.firstVisibleRow : last;
}

void paintFixedBand(ZtInstance& instance, ZtPaintContext& context, ZtBand* band) {
    // The background and foreground layers may be absent, and a cancelled print skips the
    // remaining bands.
    if (!band || isPaintCancelled(instance)) return;
    if (instance.printPreview && !instance.nestedChild) ztPreviewBandRect(instance, *band);
    context.band = band;
    context.rowTop = 0;
    // A nested child has no regions of its own, and stays inside its parent's.
    if (const HRGN region = paneRegion(context, *band)) context.clipTo(instance, region);
    instance.evalRow = rowForBand(instance, *band);
    ztPaintObjects(instance, context, *band);
}

// A crosstab without rows still paints if it has a definition.
bool hasNothingToPaint(ZtInstance& instance) {
    if (instance.processing == Processing::Crosstab && instance.table->rowCount() == 0 && !firstCrosstabDef(instance)) {
        return true;
    }
    return isPaintCancelled(instance) || (!instance.nestedChild && isDrawingWholeAreaObject(instance));
}

}  // namespace

void ztPaintPage(ZtInstance& instance, ZtPaintContext& context) {
    if (hasNothingToPaint(instance)) return;
    // The preview and nested children paint without band regions, so there is nothing for them to
    // make or free.
    const bool ownsRegions = !instance.printPreview && !instance.nestedChild;
    if (ownsRegions) ztMakeBandRegions(instance);
    // The caller's clip region is put back before the band regions are freed, because until then
    // the context may still name one of them.
    const support::OnExit unclip{[&, outerClip = context.clipRegion] {
        context.clipTo(instance, outerClip);
        if (ownsRegions) ztFreeBandRegions(instance);
    }};

    // The later newspaper columns land on the same sheet, so the page itself is drawn with the
    // first one alone.
    if (instance.printPreview && !instance.nestedChild && instance.printColumn <= 1) {
        ztPaintPreviewPage(instance, context);
    }
    // The order of the calls is the stacking order: background, headers, rows, footer, grid, and
    // the foreground on top. Painting can dispatch messages during a print, so cancellation is
    // tested again before each step.
    paintFixedBand(instance, context, instance.background.get());
    for (size_t i = 0; i < instance.headers.size(); ++i) paintFixedBand(instance, context, instance.headers[i].get());
    if (!isPaintCancelled(instance)) ztPaintBands(instance, context);
    paintFixedBand(instance, context, &instance.footer);
    if (isGridLike(instance) && !isPaintCancelled(instance)) ztGridPaint(instance, context);
    paintFixedBand(instance, context, instance.foreground.get());
}

void ztPaintObjects(ZtInstance& instance, ZtPaintContext& context, ZtBand& band) {
    // A crosstab paints the band without asking whether it lies in the area to be painted.
    if (instance.processing != Processing::Crosstab && !needsBand(instance, context, band)) return;
    ztFillBandBackground(instance, context, band, false);
    paintEachObject(instance, context, band, false);
}

void ztPaintRowObjects(ZtInstance& instance, ZtPaintContext& context, int32_t row, ZtBand& band) {
    // The row stays set afterwards, since paintEachObject restores the value it found on entry,
    // which is this one.
    instance.evalRow = row;
    paintEachObject(instance, context, band, true);
}

void ztFillBandBackground(ZtInstance& instance, ZtPaintContext& context, const ZtBand& band, bool highlight) {
    // A highlight is painted even on a band that has no colour of its own.
    if (instance.printing || instance.printPreview || (!highlight && !band.color)) return;
    const uint32_t color = highlight ? GetSysColor(COLOR_HIGHLIGHT) : attributeInt(instance, band.color);
    RECT area;
    // GetRgnBox returns 0 on failure and NULLREGION for an empty region, so this one comparison
    // rules out both.
    if ((color & transparentColorBit) == 0 && GetRgnBox(context.clipRegion, &area) > NULLREGION) {
        fillWithColor(instance, context.dc, area, ztResolveColor(color));
    }
}

HRGN paneRegion(const ZtPaintContext& context, const ZtBand& band) {
    // Null makes paintFixedBand keep the clip region that is already set.
    return band.regions ? HRGN{band.regions.find()->pane[context.rightPane]} : nullptr;
}

bool needsBand(const ZtInstance& instance, const ZtPaintContext& context, const ZtBand& band) {
    if (instance.printPreview || instance.nestedChild) return true;
    RECT area = band.rect;
    // The band's rectangle is stored without the paint origin and scroll adjustment, so it is
    // moved to where it appears before the comparison: a top of 100 with an origin of 0 and an
    // adjustment of 40 is tested from 59, one pixel above 60.
    OffsetRect(&area, 0, instance.view.paintOrigin.y - instance.view.verticalAdjustment);
    --area.top;
    return context.needs(instance, area);
}

bool isPaintCancelled(ZtInstance& instance) {
    // The flag is read from the outermost report, so nested children stop together with it.
    // Without a print state nothing is cancelled.
    const PrintState* print = outermostReport(instance).printState.find();
    return print && print->cancelled;
}

bool ztPaintYield(ZtInstance& instance) {
    // Each look at the queue is a round trip to the window system, and a page may have hundreds of objects. The page
    // loop empties the queue before every page and takes one message after each sheet's body; between objects one
    // look in each hundredth of a second keeps the cancel dialog as quick.
    constexpr ULONGLONG interval = 10;  // milliseconds

    ZtInstance& outer = outermostReport(instance);
    PrintState& print = outer.printState.get();
    if (print.cancelled) return true;
    const ULONGLONG now = GetTickCount64();
    // Within the interval the answer is false without a look at the queue, since a cancelled print
    // has already returned above.
    if (now - print.lastYield < interval) return false;
    print.lastYield = now;

    // Handlers run by the pump may evaluate other rows, so evalRow is restored on return.
    const ForRow keepRow{instance, instance.evalRow};
    // The painted position is noted before the messages run, to be compared with the table as they
    // leave it.
    const int32_t lastRow = outer.table->lastVisibleRow;
    const size_t record = outer.pageNumber;
    if (!pumpPrintMessages(&outer)) print.cancelled = true;
    // A message may have closed either report. These calls leave by exception, so the comparison
    // below works on reports that still exist.
    throwIfGone(outer);
    throwIfGone(instance);

    // If row 49 was the last visible one and only 40 rows remain, the page being painted no longer
    // exists and the print stops. A negative last row means that no rows were visible, so there is
    // nothing to compare.
    if (lastRow >= 0 && (lastRow >= outer.table->rowCount() || record >= outer.layout->pages.records.size())) {
        print.cancelled = print.rowsChanged = true;
    }
    return print.cancelled;
}

}  // namespace zentable
