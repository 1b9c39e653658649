// Building a grid's column table from the places of its objects, and laying the columns out.
#include <zentable/printing.h>

#include "support/containers/heap_sort.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/current_row.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/grid/grid_commands.h"
#include "zentable/window/grid/grid_table.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/pages.h"
#include "zentable/window/placement_attributes.h"

namespace zentable {
namespace {

// Constant means that the expression has no parsed tree in root. An object without a visible
// expression, or with one that is computed row by row, therefore never counts as hidden in
// isHidden, even if it yields 0 for some row.
bool hasConstantVisibility(const ZtObject& object) { return object.visible && !object.visible->root; }
bool isHidden(const ZtObject& object) { return hasConstantVisibility(object) && object.visible->longConstant == 0; }

// Compares the hidden flag first and the x position second, so constantly hidden columns sort
// behind all others: a visible object at x 500 comes before a hidden one at x 10, because false is
// less than true. Positions may be expressions, so they are read for row 0.
int32_t compareByPlace(ZtInstance& instance, const ZtObject& a, const ZtObject& b) {
    const ForRow firstRow{instance, 0};
    const auto order =
        std::pair{isHidden(a), ztObjectRawX(instance, a)} <=> std::pair{isHidden(b), ztObjectRawX(instance, b)};
    return order < 0 ? -1 : order > 0;
}

void sortColumns(ZtInstance& instance) {
    support::heapSort(instance.grid->columns, [&](const GridColumn& a, const GridColumn& b) {
        return ztSpreadSheetModifyXSort(&instance, &a, &b);
    });
}

// Relies on the hidden columns standing at the end, as sortColumns leaves them, and steps back
// from there. Five columns of which the last two are hidden give 3; a hidden column between
// visible ones would still be counted.
void countVisibleColumns(GridState& grid) {
    grid.visibleCount = grid.count();
    while (grid.visibleCount > 0 && isHidden(*grid.columns[grid.visibleCount - 1].object)) --grid.visibleCount;
}

// The column that the object's left half lies over.
size_t columnUnder(ZtInstance& instance, const std::vector<ColumnSpan>& columns, const ZtObject& object) {
    const ColumnSpan span = spanOf(instance, object);
    // For an object from 100 to 200 this accepts a column that ends at 100 or one that starts at
    // 150, but not one that starts at 151.
    const auto liesOver = [&](ColumnSpan column) {
        return column.right >= span.left && column.left <= span.left + span.width() / 2;
    };
    // With several header levels a header text can reach over many columns and belongs to the
    // first of them. The last column is left out of the search and so becomes the answer when no
    // other fits. The list must not be empty here, which ztGridAssignObjects ensures.
    if (ztIsHeaderBand(object.band) && instance.headers.size() > 1) {
        return std::find_if(columns.begin(), columns.end() - 1, liesOver) - columns.begin();
    }
    // The rightmost column by place, not by order: a column hidden by a visible of 0 sorts after the others, and the
    // heading of the column that touches it on the right must stay with its own column.
    size_t index = 0;
    bool found = false;
    for (size_t at = 0; at < columns.size(); ++at) {
        // A collapsed column shares its x with its right neighbour and would attract that
        // neighbour's objects, so it only takes objects that have no width themselves.
        if (!liesOver(columns[at]) || (columns[at].width() == 0 && span.width() != 0)) continue;
        if (!found || columns[at].left >= columns[index].left) index = at;
        found = true;
    }
    // Still 0 if nothing matched, so an object that lies over no column joins the first one.
    return index;
}

// Rebuilds the member lists from the present positions of the objects. The spans are measured
// once, in the order of the columns, so that an index from columnUnder fits both lists.
void ztGridAssignObjects(ZtInstance& instance) {
    std::vector<GridColumn>& columns = instance.grid->columns;
    if (columns.empty()) return;
    std::vector<ColumnSpan> spans;
    for (GridColumn& column : columns) {
        spans.push_back(spanOf(instance, *column.object));
        // Replaces the old list, so a repeated call adds no duplicates, and puts the column's own
        // object first.
        column.members = {column.object};
    }
    forEachObject(instance, [&](ZtObject& object) {
        const ZtBand* band = object.band;
        // Objects of the two layers belong to no column and stay where they are when columns move.
        // Fields in the detail band are left out because they are columns themselves.
        const bool onLayer = band == instance.background.get() || band == instance.foreground.get();
        const bool isColumn = band == &instance.detail && object.as<FieldObject>();
        if (onLayer || isColumn || object.kind == ZtObjectKind::Crosstab) return;
        columns[columnUnder(instance, spans, object)].members.push_back(&object);
    });
}

// 0 where there are no pages.
int32_t pageWidthOf(ZtInstance& instance) {
    ZtInstance& outer = outermostReport(instance);
    if (outer.print.columns > 1) return 0;
    if (outer.printing) return outer.view.clientWidth - outer.view.paintOrigin.x;
    return outer.printPreview ? ztHScrollPages(outer).printableWidth : 0;
}

// Other devices and zooms have other pixels, and must not round the designed widths to theirs.
bool hasScreenScale(const ZtInstance& instance) {
    return !instance.printing && instance.zoom == 0 && (!instance.printPreview || instance.previewZoom == 0);
}

// The first position in report units that is not left of a pixel.
int32_t unitsFrom(const ZtInstance& instance, int64_t pixel) {
    // The conversion to units can round down so far that converting back lands one pixel short. If
    // pixel 7 came back as 6, the comparison would be true and add one unit.
    const int32_t units = ztPixelsToUnitsX(instance, saturate<int32_t>(pixel));
    return saturate<int32_t>(int64_t{units} + (ztUnitsToPixelsX(instance, units) < pixel));
}

void setWidthKeepingExpression(ZtInstance& instance, BoxObject& object, int32_t units) {
    // The old expression is held before setLength changes object.width, because its tail and its
    // root are put back afterwards.
    const ExprRef old = object.width;
    const size_t tab = old && old->root ? old->source.find('\t') : std::string::npos;
    // A computed width of a header object stays entirely as it is.
    if (old && old->root && ztIsHeaderBand(object.band)) return;
    setLength(instance, object.width, ZtExprAxis::Horizontal, units);
    // The source holds the constant before a tab and the expression behind it. Without a tab the
    // new constant is all that remains; otherwise only the part before the tab changes.
    if (tab == std::string::npos) return;
    object.width->source += old->source.substr(tab);
    object.width->root = old->root;
    object.width->evaluate = true;
}

void placeMembers(ZtInstance& instance, const GridColumn& column, int32_t x, int32_t width) {
    // Members follow the column only if its visibility is constant: they get its expression when
    // it is hidden and none when it is shown. If the column's visibility is computed, each member
    // keeps its own.
    const bool sharesVisibility = hasConstantVisibility(*column.object);
    const ExprRef visible = isHidden(*column.object) ? column.object->visible : nullptr;
    for (ZtObject* member : column.members) {
        if (sharesVisibility) member->visible = visible;
        // Lines, pictures and other kinds keep their designed place; only texts and table blobs
        // are aligned with the column.
        if (!member->as<TextualObject>() && member->kind != ZtObjectKind::TableBlob) continue;
        BoxObject& box = *member->as<BoxObject>();
        setLength(instance, box.x, ZtExprAxis::Horizontal, x);
        if (member == column.object) {
            setLength(instance, box.width, ZtExprAxis::Horizontal, width);
        } else {
            setWidthKeepingExpression(instance, box, width);
        }
    }
}

bool isTabStop(const ColumnObject* column) { return column->tabSequence != 0 && column->tabSequence != noTabStop; }

void ztGridRenumberTabs(ZtInstance& instance) {
    std::vector<ColumnObject*> order;
    for (const GridColumn& column : instance.grid->columns) {
        if (auto* object = column.object->as<ColumnObject>()) order.push_back(object);
    }
    // Brings the tab stops to the front while both groups keep their order from left to right. The
    // stops then get 10, 20, 30 and so on, held below noTabStop, because reaching that value would
    // take a column out of the tab order.
    const auto others = std::ranges::stable_partition(order, isTabStop);
    uint16_t sequence = 0;
    for (auto stop = order.begin(); stop != others.begin(); ++stop) {
        (*stop)->tabSequence = sequence = std::min<uint16_t>(sequence + 10, noTabStop - 1);
    }

    ZtTable& table = *instance.table;
    std::unordered_map<const ColumnObject*, size_t> places;
    for (const ColumnObject* object : order) places.emplace(object, places.size());
    // Taken before tabOrder is sorted, since currentTab is an index and would point at another
    // object afterwards.
    ColumnObject* current = currentColumnObject(table);
    // Stops come first, each group in grid order. Objects that are no grid column share the place
    // behind the last one and keep their order among themselves.
    std::ranges::stable_sort(table.tabOrder, {}, [&](const ColumnObject* object) {
        return std::pair{!isTabStop(object), places.contains(object) ? places[object] : places.size()};
    });
    if (!current) return;
    const auto tab = static_cast<int>(std::ranges::find(table.tabOrder, current) - table.tabOrder.begin());
    // The index follows the same object to its new place, and the current cell is set again only
    // if that index changed.
    if (std::exchange(table.currentTab, tab) != tab) ztSetCurrentCell(instance, table.currentRow, tab, true);
}

}  // namespace

void ztGridInit(ZtInstance& instance) {
    if (!isGridLike(instance) || instance.grid) return;
    ztGridColumnsAlloc(instance, instance.table->columnCount());
    for (const ObjectPtr& object : instance.detail.objects) {
        if (object->as<FieldObject>()) ztGridColumnAdd(instance, *object);
    }
    const ForRow firstRow{instance, 0};
    sortColumns(instance);
    // Must come after sorting, as the spans follow the column order, and before the layout, which
    // moves the objects away from the designed places that decide where they belong.
    ztGridAssignObjects(instance);
    ztGridLayoutColumns(instance);
}

void ztGridReset(ZtInstance& instance) {
    instance.grid.reset();
    ztGridInit(instance);
    if (instance.grid) ztInvalidate(instance, nullptr);
}

void ztGridColumnsAlloc(ZtInstance& instance, int count) {
    // Replaces an existing table with an empty one. The count only reserves memory, and a negative
    // one counts as 0.
    if (isGridLike(instance)) instance.grid.emplace().columns.reserve(std::max(count, 0));
}

void ztGridColumnAdd(ZtInstance& instance, ZtObject& object) {
    GridState* grid = instance.grid.find();
    if (!grid) return;
    grid->columns.push_back({&object});
    // Counts hidden columns too, until ztGridLayoutColumns counts again.
    grid->visibleCount = grid->count();
}

void ztGridColumnAddObject(ZtInstance& instance, int index, ZtObject& object) {
    GridState* grid = instance.grid.find();
    if (grid && index >= 0 && index < grid->count()) grid->columns[index].members.push_back(&object);
}

void ztGridResortColumns(ZtInstance& instance) {
    if (!instance.grid) return;
    // The members travel inside their GridColumn, so they need no new assignment after sorting.
    sortColumns(instance);
    ztGridLayoutColumns(instance);
}

// Walks the columns in their present order with x in device pixels, while positions, widths and
// the total are stored in report units.
void ztGridLayoutColumns(ZtInstance& instance, int gap) {
    GridState* grid = instance.grid.find();
    if (!grid || grid->columns.empty()) return;
    const int64_t pageWidth = pageWidthOf(instance);
    int64_t x = gap;
    int64_t total = 0;
    bool firstOfPage = true;
    for (const GridColumn& column : grid->columns) {
        const int32_t designed = designedLength(column.object->as<BoxObject>()->width);
        const int32_t pixels = std::max(ztUnitsToPixelsX(instance, designed), 0);
        // On an unscaled screen the width is rounded to whole pixels; a column of 0 pixels keeps
        // its designed width.
        const int32_t width = hasScreenScale(instance) && pixels > 0 ? ztPixelsToUnitsX(instance, pixels) : designed;
        // With pages of 600 pixels and a gap of 2, a column of 100 pixels at x 550 would end at
        // 650 and moves to 602. A column of 700 pixels already at 602 stays: 602 + 600 - 1200 is
        // 2, not more than the gap, so it stands at the start of its page and moving it on would
        // not help.
        if (const int64_t pageEnd = pageWidth > 0 ? (x / pageWidth + 1) * pageWidth : INT64_MAX;
            !firstOfPage && pixels > 0 && x + pixels > pageEnd && x + pageWidth - pageEnd > gap) {
            x = pageEnd + gap;
        }

        const int32_t left = unitsFrom(instance, x);
        placeMembers(instance, column, left, width);
        if (!isHidden(*column.object)) total = std::max(total, int64_t{left} + width);
        // A column without pixels gets a position but uses up neither space nor gap, so the next
        // one starts at the same x.
        if (pixels == 0) continue;
        // Goes on from the pixel that the stored position really falls on, so rounding does not
        // add up over the columns.
        x = int64_t{ztUnitsToPixelsX(instance, left)} + pixels + gap;
        firstOfPage = false;
    }
    instance.reportWidth = saturate<int32_t>(total);
    // Both calls read the finished order of the columns; ztGridMoveColumn relies on this after it
    // has only rotated them.
    countVisibleColumns(*grid);
    ztGridRenumberTabs(instance);
}

std::vector<ZtObject*> gridColumnObjects(ZtInstance& instance) {
    std::vector<ZtObject*> objects;
    if (const GridState* grid = instance.grid.find()) {
        for (const GridColumn& column : grid->columns) objects.push_back(column.object);
    }
    return objects;
}

std::vector<ZtObject*> objectsStackedWith(ZtInstance& instance, const ZtObject& column) {
    const GridState* grid = instance.grid.find();
    if (!grid) return {};
    const auto found = std::ranges::find(grid->columns, &column, &GridColumn::object);
    if (found == grid->columns.end()) return {};
    // Works on a copy, so the column's own list keeps its own object.
    std::vector<ZtObject*> others = found->members;
    std::erase(others, &column);
    return others;
}

}  // namespace zentable

// Answers 0, the value for equal places, if the instance is not live or an object is null, and
// also passes 0 to guarded as the fallback.
int32_t ZTAPI ztSpreadSheetInitSort(void* instance, const void* a, const void* b) {
    using namespace zentable;
    ZtInstance* report = liveInstance(instance);
    if (!report || !a || !b) return 0;
    return guarded(*report, 0, [&] {
        return compareByPlace(*report, *static_cast<const ZtObject*>(a), *static_cast<const ZtObject*>(b));
    });
}

int32_t ZTAPI ztSpreadSheetModifyXSort(void* instance, const void* a, const void* b) {
    const auto objectOf = [](const void* entry) {
        return entry ? static_cast<const zentable::GridColumn*>(entry)->object : nullptr;
    };
    return ztSpreadSheetInitSort(instance, objectOf(a), objectOf(b));
}
