#include "zentable/nested/placement.h"

#include "support/gdi/owners.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/nested/occurrence.h"
#include "zentable/window/grid/grid_commands.h"
#include "zentable/window/paint/borders.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/object_painters.h"
#include "zentable/window/paint/pages.h"
#include "zentable/window/paint/painter.h"

namespace zentable {

namespace {

// A child is laid out as one long page; its parent's layout breaks it into the parent's pages.
constexpr int32_t unpaged = INT32_MAX / 4;

// Lengths of a child are those of its parent's output at the time.
OutputKey outputOf(const ZtInstance& report) {
    return {report.printing,    report.printPreview,     report.drawingMetafile, report.zoom,
            report.previewZoom, report.metrics.output.x, report.metrics.output.y};
}

void takeOutputOf(const ZtInstance& parent, ZtInstance& child) {
    const bool changed = outputOf(child) != outputOf(parent) || child.metrics.screen.y != parent.metrics.screen.y;
    child.printing = parent.printing;
    child.printPreview = parent.printPreview;
    child.drawingMetafile = parent.drawingMetafile;
    child.zoom = parent.zoom;
    child.previewZoom = parent.previewZoom;
    child.negativePreviewZoom = parent.negativePreviewZoom;
    child.keepColors = parent.keepColors;
    child.metrics = parent.metrics;
    if (!changed) return;
    ztResetObjectCaches(child);
    ztFreeGdiCaches(child, true);
}

// Measuring adds this once for each of the child's rows; page breaks of existing reports depend on it.
int32_t borderAllowance(ZtInstance& parent, const ReportObject& object) {
    switch (static_cast<BorderStyle>(attributeInt(parent, object.border))) {
    case BorderStyle::Shadow: return 16;
    case BorderStyle::Box: return 4;
    case BorderStyle::Resize: return 4 * GetSystemMetrics(SM_CYFRAME);
    case BorderStyle::Lowered:
    case BorderStyle::Raised: return 8;
    default: return 2;
    }
}

// The heights of the child's parts as it is laid out now.
struct ChildParts {
    int32_t headers = 0;
    int32_t rows = 0;  // the detail rows with their group bands
    int32_t summary = 0;
    int32_t footer = 0;

    int32_t total() const { return headers + rows + summary + footer; }
};

ChildParts partsOf(const ZtInstance& child) {
    const ZtTable& table = *child.table;
    ChildParts parts{.headers = ztBandListHeight(child, child.headers),
                     .summary = summaryHeight(child),
                     .footer = bandHeight(child, child.footer)};
    if (table.rowCount() == 0) return parts;
    const ZtRowView& last = table.view(table.rowCount() - 1);
    int64_t bottom = int64_t{last.y} + last.height;
    if (const ZtGroupBreak* groupBreak = last.groupBreak(); groupBreak && groupBreak->closes >= 0) {
        bottom = std::max<int64_t>(
            bottom, int64_t{groupBreak->trailerY} + ztGroupBandsHeight(child, groupBreak->closes, false));
    }
    parts.rows = static_cast<int32_t>(std::clamp<int64_t>(bottom, 0, unpaged));
    return parts;
}

// Whether the child is painted in newspaper columns, side by side within its occurrence.
bool printsInColumns(const ZtInstance& child) { return child.print.columns > 1 && !child.hasNestedReports; }

// The height of the tallest of the child's columns, each of which is a page of its layout.
int32_t tallestColumn(ZtInstance& child) {
    const ZtTable& table = *child.table;
    const auto& records = child.layout->pages.records;
    int64_t tallest = 0;
    for (size_t i = 0; i < records.size() && i < static_cast<size_t>(child.print.columns); ++i) {
        if (!table.primary().has(records[i].firstRow) || !table.primary().has(records[i].lastRow)) break;
        const ZtRowView& last = table.view(records[i].lastRow);
        tallest = std::max(tallest, int64_t{last.y} + last.height - table.view(records[i].firstRow).y);
    }
    return static_cast<int32_t>(std::clamp<int64_t>(tallest, 0, unpaged));
}

// What an auto-sized occurrence needs, with the border allowance when the child prints in one column.
int32_t neededHeight(ZtInstance& parent, const ReportObject& object, ZtInstance& child, bool inColumns) {
    if (inColumns && child.layout) {
        const ChildParts parts = partsOf(child);
        return parts.headers + tallestColumn(child) + parts.summary + parts.footer;
    }
    const int32_t rows = child.table->rowCount();
    const int32_t allowance = child.print.columns <= 1 ? rows * borderAllowance(parent, object) : 0;
    return partsOf(child).total() + allowance;
}

void layOutChild(const ZtInstance& parent, ZtInstance& child, HDC dc) {
    takeOutputOf(parent, child);
    child.view = Viewport{};
    forgetRowLayout(child);
    ztLayout(child, dc);
}

// Whether every row of the child lies in one of its newspaper columns.
bool columnsHoldEveryRow(ZtInstance& child) {
    const auto& records = child.layout->pages.records;
    for (size_t i = static_cast<size_t>(std::max<int>(child.print.columns, 1)); i < records.size(); ++i) {
        if (child.table->primary().has(records[i].firstRow)) return false;
    }
    return true;
}

// Lays the child out, in its newspaper columns when asked. An occurrence that grows with its child keeps to its
// columns only while they hold all its rows; a longer one goes on in one column from page to page, so that no row is
// lost. Answers whether the child was laid out in columns.
bool layOutChildIn(const ZtInstance& parent, const ReportObject& object, ZtInstance& child, HDC dc, bool inColumns) {
    {
        const support::Restore columns{child.nested->inColumns, inColumns};
        layOutChild(parent, child, dc);
    }
    if (!inColumns || !object.autoHeight || !child.layout || columnsHoldEveryRow(child)) return inColumns;
    const support::Restore columns{child.nested->inColumns, false};
    layOutChild(parent, child, dc);
    return false;
}

// The occurrence's top in the outermost report's layout: its row's, its own, and its parent's when that is nested.
int32_t occurrenceY(ZtInstance& parent, const ReportObject& object, int32_t row) {
    int64_t y = int64_t{attributeInt(parent, object.y)};
    if (object.band == &parent.detail && parent.table->primary().has(row)) y += parent.table->view(row).y;
    const ZtNestedState* state = parent.nestedChild ? parent.nested.find() : nullptr;
    if (state && state->bound) y += state->bound->y;
    return static_cast<int32_t>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
}

const ZtNestedOccurrence::Measure* measureFor(const ZtNestedOccurrence& occurrence, const OutputKey& key) {
    for (const auto& measure : occurrence.measures) {
        if (measure.key == key) return &measure;
    }
    return nullptr;
}

// The occurrence, made when missing and measured anew when it is stale or was measured for other output.
ZtNestedOccurrence* measured(ZtInstance& parent, ReportObject& object, int32_t row, HDC dc, bool again) {
    ZtNestedOccurrence* occurrence = ztNestedFind(parent, object, row);
    if (!occurrence || !occurrence->retrieved || !nestedChildOf(parent, object)) {
        if (parent.table->fetching && !occurrence) return nullptr;
        ztNestedCreate(parent, object, row, true);
        occurrence = ztNestedFind(parent, object, row);
        if (!occurrence) return nullptr;
    }
    if (occurrence->flags & ZtNestedOccurrence::Stale) {
        occurrence->measures.clear();
        occurrence->flags &= ~ZtNestedOccurrence::Stale;
    }
    const OutputKey key = outputOf(parent);
    if (!again && measureFor(*occurrence, key)) return occurrence;

    const NestedBinding binding{parent, object, row};
    if (!binding) return measureFor(*occurrence, key) ? occurrence : nullptr;
    ZtInstance& child = *binding.child;
    const EntryGuard keepChild{child};
    const ForRow forRow{parent, row};
    // An occurrence that grows with its child is as tall as the child's tallest column.
    const bool inColumns = layOutChildIn(parent, object, child, dc, object.autoHeight && printsInColumns(child));
    const ZtNestedOccurrence::Measure measure{key, neededHeight(parent, object, child, inColumns),
                                              ztUnitsToPixelsX(child, child.reportWidth)};
    std::erase_if(occurrence->measures, [&](const auto& old) { return old.key == key; });
    occurrence->measures.push_back(measure);
    occurrence->y = occurrenceY(parent, object, row);
    placeNestedName(parent, *occurrence);
    return occurrence;
}

bool isGridLikeChild(const ZtInstance& child) {
    return child.processing == Processing::Grid || child.processing == Processing::Crosstab;
}

// The rows of the child that the clip box reaches, below a detail band that begins at a client y.
void chooseVisibleRows(ZtInstance& child, int32_t detailTop, const RECT& clip) {
    ZtTable& table = *child.table;
    const int32_t count = table.rowCount();
    int32_t first = 0;
    while (first < count && detailTop + table.view(first).y + table.view(first).height < clip.top) ++first;
    int32_t last = first;
    while (last + 1 < count && detailTop + table.view(last + 1).y < clip.bottom) ++last;
    table.firstVisibleRow = count == 0 ? -1 : std::min(first, count - 1);
    table.lastVisibleRow = count == 0 ? -1 : last;
}

// Puts the child's bands in their places within the occurrence's rectangle.
void placeBands(ZtInstance& child, const ReportObject& object, const RECT& box) {
    const ChildParts parts = partsOf(child);
    int32_t top = box.top;
    for (const auto& band : child.headers) {
        const int32_t height = bandHeight(child, *band);
        band->rect = {box.left, top, box.right, top + height};
        top += height + 1;
    }
    child.view.nestedDetailTop = box.top + parts.headers;
    const int32_t trailing = box.top + parts.headers + parts.rows + parts.summary;
    // The footer of an occurrence of fixed height stands at its bottom; one that grows with its rows follows them.
    const int32_t footerTop =
        object.autoHeight ? std::min<int32_t>(trailing, box.bottom - parts.footer) : box.bottom - parts.footer;
    child.footer.rect = {box.left, footerTop, box.right, footerTop + parts.footer};
    child.detail.rect = {box.left, child.view.nestedDetailTop, box.right, footerTop};
    child.summary.rect = child.detail.rect;
    if (child.background) child.background->rect = box;
    if (child.foreground) child.foreground->rect = box;
}

// Every page of the child after its first begins with its header bands.
void repeatHeaders(ZtInstance& child, ZtPaintContext& context) {
    const auto& records = child.layout->pages.records;
    const int32_t headers = ztBandListHeight(child, child.headers);
    for (size_t i = 1; i < records.size() && headers > 0; ++i) {
        const int32_t first = records[i].firstRow;
        if (!child.table->primary().has(first)) break;
        int32_t top = child.view.nestedDetailTop + child.table->view(first).y - headers;
        for (const auto& band : child.headers) {
            const int32_t height = bandHeight(child, *band);
            band->rect = {child.footer.rect.left, top, child.footer.rect.right, top + height};
            top += height + 1;
            context.band = band.get();
            context.rowTop = 0;
            child.evalRow = first;
            ztPaintObjects(child, context, *band);
        }
    }
}

// Every page of the child before its last ends with its footer, in the room that its layout left at the bottom.
void repeatFooters(ZtInstance& child, ZtPaintContext& context) {
    const auto& records = child.layout->pages.records;
    const int32_t height = bandHeight(child, child.footer);
    const PageOrigin origin = nestedPageOrigin(child);
    if (height <= 0 || origin.reserved < height) return;
    const RECT last = child.footer.rect;
    for (size_t i = 1; i < records.size(); ++i) {
        const int32_t next = records[i].firstRow;
        if (!child.table->primary().has(next)) break;
        // The rows of the next page begin below its repeated headers.
        const int32_t pageEnd = child.view.nestedDetailTop + child.table->view(next).y - origin.top;
        child.footer.rect = {last.left, pageEnd - height, last.right, pageEnd};
        context.band = &child.footer;
        context.rowTop = 0;
        child.evalRow = records[i - 1].lastRow;
        ztPaintObjects(child, context, child.footer);
    }
    child.footer.rect = last;
}

// Each page record of the child is one newspaper column, side by side within the occurrence.
void paintColumns(ZtInstance& child, ZtPaintContext& context, const RECT& box) {
    const auto& records = child.layout->pages.records;
    ZtTable& table = *child.table;
    if (records.empty() || !table.primary().has(records.front().firstRow)) return ztPaintPage(child, context);
    const support::Restore column{child.printColumn, 1};
    const int32_t width = ztUnitsToPixelsX(child, child.print.columnWidth);
    const int32_t top = table.view(records.front().firstRow).y;
    for (size_t i = 0; i < records.size() && i < static_cast<size_t>(child.print.columns); ++i) {
        if (!table.primary().has(records[i].firstRow)) break;
        child.printColumn = static_cast<int>(i) + 1;
        child.view.nestedLeft = box.left + static_cast<int32_t>(i) * width;
        child.view.scrollY = table.view(records[i].firstRow).y - top;
        table.firstVisibleRow = records[i].firstRow;
        table.lastVisibleRow = records[i].lastRow;
        ztPaintPage(child, context);
    }
}

// In a composite report whose detail band grows with its rows, an auto-sized child that does not trail its footer
// shows the footer of its last page at the bottom of that page.
bool footerAtPageBottom(const ZtInstance& parent, const ReportObject& object) {
    return object.autoHeight && !object.trailFooter && object.band == &parent.detail && parent.detail.autoHeight &&
           !parent.nestedChild && parent.processing == Processing::Composite &&
           (parent.printing || parent.printPreview) && !parent.drawingMetafile;
}

// Moves the footer down to the bottom of the page's detail area when the child ends on this page. Answers the
// region that the child paints within: the page's detail area then, else the parent's row.
HRGN footerToPageBottom(ZtInstance& parent, ZtInstance& child, ZtPaintContext& context, RECT& box) {
    const HRGN page = paneRegion(context, parent.detail);
    RECT area;
    if (!page || GetRgnBox(page, &area) <= NULLREGION) return context.clipRegion;
    RECT& footer = child.footer.rect;
    const int32_t height = footer.bottom - footer.top;
    // The child's last page is the one on which its rows end.
    if (height <= 0 || footer.top < area.top || footer.top >= area.bottom) return context.clipRegion;
    const int32_t top = area.bottom - height - (parent.printPreview ? 0 : 1);
    if (top <= footer.top) return context.clipRegion;
    footer.top = top;
    footer.bottom = top + height;
    child.detail.rect.bottom = child.summary.rect.bottom = top;
    box.bottom = std::max<LONG>(box.bottom, area.bottom);
    return page;
}

void paintChild(ZtInstance& child, ZtPaintContext& context, const RECT& box, HRGN within, bool inColumns) {
    RECT clip;
    if (GetClipBox(context.dc, &clip) == ERROR || clip.right <= clip.left) clip = box;
    chooseVisibleRows(child, child.view.nestedDetailTop, clip);

    const support::Region region{box};
    if (within && !child.drawingMetafile) CombineRgn(region, region, within, RGN_AND);
    ZtPaintContext inner{context.dc};
    inner.refDC = context.refDC;
    inner.updateRegion = context.updateRegion;
    inner.paintRect = context.paintRect;
    inner.clipRegion = context.clipRegion;
    inner.onPrinter = context.onPrinter;
    inner.rulesAsEscapes = context.rulesAsEscapes;
    inner.clipTo(child, region);

    const support::OnExit restore{[&] {
        if (!child.drawingMetafile) SelectClipRgn(context.dc, context.clipRegion);
        context.selected = {};
    }};
    if (inColumns) return paintColumns(child, inner, box);
    ztPaintPage(child, inner);
    repeatHeaders(child, inner);
    repeatFooters(child, inner);
}

// What the border of a nested report adds to its child's width, in the parent's pixels.
int32_t borderWidth(ZtInstance& parent, const ReportObject& object) {
    switch (borderOf(parent, object)) {
    case BorderStyle::Shadow: return 8;
    case BorderStyle::Resize: return 2 * GetSystemMetrics(SM_CXFRAME);
    case BorderStyle::Lowered:
    case BorderStyle::Raised: return 4;
    default: return 2;
    }
}

// Every composite report around the child reaches at least to the child's right edge, in its own coordinates.
void widenEnclosingComposites(ZtInstance& parent, const ReportObject& object, int32_t width) {
    int64_t right = int64_t{attributeInt(parent, object.x)} + width;
    for (ZtInstance* report = &parent; report;) {
        if (report->processing == Processing::Composite) {
            const int32_t units = ztPixelsToUnitsX(*report, saturate<int32_t>(right));
            report->reportWidth = std::max(report->reportWidth, units);
        }
        const ZtNestedState* state = report->nestedChild ? report->nested.find() : nullptr;
        report = state && state->object ? state->parent : nullptr;
        if (report) right += attributeInt(*report, state->object->x);
    }
}

}  // namespace

int32_t nestedReportHeight(ZtInstance& parent, ReportObject& object, HDC dc, int32_t row, bool keepChildHeight) {
    // The preview shows the printer's layout, whose rows were measured with the child as tall as it is on paper.
    if (parent.printPreview && !parent.printing && !parent.drawingMetafile) {
        int32_t onPaper = 0;
        {
            const support::Restore printing{parent.printing, true};
            const support::Restore previewing{parent.printPreview, false};
            onPaper = nestedReportHeight(parent, object, nullptr, row, keepChildHeight);
        }
        return toPreviewPixels(parent, onPaper);
    }
    const bool again = parent.remeasureNestedHeights && !keepChildHeight;
    const ZtNestedOccurrence* occurrence = measured(parent, object, row, dc, again);
    const auto* measure = occurrence ? measureFor(*occurrence, outputOf(parent)) : nullptr;
    return measure ? measure->height : 0;
}

int32_t nestedReportY(ZtInstance& parent, ReportObject& object, HDC dc, int32_t row) {
    // The child is laid out as one page, whose top is the top of the occurrence.
    measured(parent, object, row, dc, parent.remeasureNestedPositions);
    return 0;
}

bool hasGridChild(ZtInstance& parent, const ReportObject& object) {
    const NestedChild* record = nestedChildOf(parent, object);
    return record && isGridLikeChild(*record->instance);
}

int32_t ztNestedAutoWidth(ZtInstance& parent, ReportObject& object, int32_t width) {
    const NestedBinding binding{parent, object, parent.evalRow};
    if (!binding) return width;
    ZtInstance& child = *binding.child;
    const EntryGuard keepChild{child};
    takeOutputOf(parent, child);
    if (isGridLikeChild(child)) ztGridLayoutColumns(child, 2);
    const int32_t childWidth =
        saturate<int32_t>(int64_t{ztUnitsToPixelsX(child, child.reportWidth)} + borderWidth(parent, object));
    widenEnclosingComposites(parent, object, childWidth);
    return childWidth;
}

std::optional<SIZE> nestedOccurrenceSize(ZtInstance& parent, ReportObject& object, int32_t row) {
    const ZtNestedOccurrence* occurrence = ztNestedFind(parent, object, row);
    const NestedChild* record = occurrence ? nestedChildOf(parent, object) : nullptr;
    if (!record || record->instance->table->fetching || occurrence->measures.empty()) return std::nullopt;
    const auto* measure = measureFor(*occurrence, outputOf(parent));
    if (!measure) measure = &occurrence->measures.back();
    return SIZE{measure->width, measure->height};
}

void ztNestedReportWidth(ZtInstance& parent, ZtPaintContext&) {
    const auto isNested = [](const ObjectPtr& object) { return object->kind == ZtObjectKind::Report; };
    if (std::ranges::none_of(parent.detail.objects, isNested)) return;
    std::optional<int64_t> right;
    forEachObject<ReportObject>(parent, [&](ReportObject& object) {
        for (int32_t row = 0; row < parent.table->rowCount(); ++row) {
            if (!ztNestedFind(parent, object, row)) continue;
            const ForRow forRow{parent, row};
            // A nested report that slides left is as wide as its child.
            const int32_t designed = attributeInt(parent, object.width);
            const int32_t width = object.slideLeft ? ztNestedAutoWidth(parent, object, designed) : designed;
            const int64_t edge = int64_t{attributeInt(parent, object.x)} + width;
            right = std::max(right.value_or(edge), edge);
        }
    });
    if (!right) return;
    const int32_t units = ztPixelsToUnitsX(parent, saturate<int32_t>(*right));
    if (units > parent.reportWidth) parent.reportWidth = units;
}

void ztPaintNested(ZtInstance& parent, ZtPaintContext& context, ReportObject& object) {
    const int32_t row = parent.evalRow;
    if (!context.band || !measured(parent, object, row, nullptr, false)) return;
    // The preview's rows were measured with the child as tall as it is on paper, so its occurrence is that tall
    // there. Asked before the child is bound and laid out for the preview, which measuring on paper would undo.
    const bool preview = parent.printPreview && !parent.printing && !parent.drawingMetafile;
    const int32_t onPaper = preview && object.autoHeight ? nestedReportHeight(parent, object, nullptr, row, true) : 0;
    const NestedBinding binding{parent, object, row};
    if (!binding || binding.child->table->fetching) return;
    ZtInstance& child = *binding.child;
    const EntryGuard keepChild{child};
    const ForRow forRow{parent, row};

    const int32_t x = attributeInt(parent, object.x);
    const int32_t y = attributeInt(parent, object.y);
    const int32_t left = ztDocToClientX(parent, context.rightPane, x, false);
    const int32_t top = ztDocToClientY(parent, *context.band, context.rowTop + y, false);
    // A child in newspaper columns fills its occurrence column after column, each column going on from the last row
    // of the one before.
    const bool inColumns = layOutChildIn(parent, object, child, nullptr, printsInColumns(child));
    int32_t height = attributeInt(parent, object.height);
    if (object.autoHeight) height = preview ? onPaper : neededHeight(parent, object, child, inColumns);
    RECT box{left, top, left + attributeInt(parent, object.width), top + height};
    paintBorderOf(parent, context, object, box);
    // A child is painted at its own width, which may reach beyond its object; a graph or OLE report fills the object.
    const bool fillsObject = child.processing == Processing::Graph || child.processing == Processing::Ole;
    const int32_t own = std::min<int32_t>(
        fillsObject ? box.right - box.left : ztUnitsToPixelsX(child, child.reportWidth), 32767 - std::max(left, 0));
    if (box.right < left + own) box.right = left + own + 20;
    if (!context.needs(parent, box)) return;
    const int32_t width = box.right - box.left;

    child.view.nestedLeft = left;
    child.view.clientWidth = width;
    child.view.clientHeight = child.view.detailAreaHeight = height;
    child.nested->area = box;
    object.activeRow = row;
    placeBands(child, object, box);
    const HRGN within =
        footerAtPageBottom(parent, object) ? footerToPageBottom(parent, child, context, box) : context.clipRegion;
    paintChild(child, context, box, within, inColumns);
}

// A child in the detail band of a parent that is broken into pages has its rows broken into the same pages, with
// room for its headers at the top of each further page.
PageOrigin nestedPageOrigin(ZtInstance& child) {
    const ZtNestedState* state = child.nested.find();
    ZtInstance* parent = state ? state->parent : nullptr;
    const ReportObject* object = parent ? state->object : nullptr;
    const bool paged = parent && (parent->printing || parent->printPreview) && !parent->drawingMetafile;
    if (!paged || !object || !parent->layout) return {.pageHeight = unpaged};

    // The child is laid out in the printer's pixels, in the preview as well.
    const support::Restore printing{parent->printing, true};
    const support::Restore previewing{parent->printPreview, false};
    const int32_t headers = ztBandListHeight(child, child.headers);
    const int32_t start =
        ztUnitsToPixelsY(*parent, parent->groupHeaderHeight) + attributeInt(*parent, object->y) + headers;
    const int32_t pageHeight = parent->layout->pageHeight;
    if (state->inColumns) {
        // A column of an occurrence that grows with its child is as long as the parent's page leaves room for, above
        // the space that the parent's growing band keeps below its objects.
        const int32_t below = object->band == &parent->detail ? parent->layout->spaceBelowDetail.value_or(0) : 0;
        const int32_t height =
            object->autoHeight ? pageHeight - start - below : attributeInt(*parent, object->height) - headers;
        return {.pageHeight = std::max(height - bandHeight(child, child.footer), 1)};
    }
    if (object->band != &parent->detail) return {.pageHeight = unpaged};
    if (pageHeight <= 2 * (start + headers)) return {.pageHeight = unpaged};
    return {.pageY = start, .pageHeight = pageHeight, .reserved = bandHeight(child, child.footer), .top = headers};
}

RECT nestedPaintArea(ZtInstance& child) { return child.nested ? child.nested->area : RECT{}; }

}  // namespace zentable
