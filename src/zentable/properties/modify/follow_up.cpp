// Bringing the running report up to date, once, after all the statements of a call.
#include "resources/properties_ids.h"
#include "support/gdi/owners.h"
#include "zentable/crosstab/changes.h"
#include "zentable/editing/editor_commands.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/upcalls.h"
#include "zentable/properties/modify/context.h"
#include "zentable/properties/subject.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/db/hooks.h"
#include "zentable/rows/filter.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/progress_text.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/sort.h"
#include "zentable/window/grid/grid_commands.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/print/label_copies.h"
#include "zentable/window/print/print_commands.h"
#include "zentable/window/scroll/scrolling.h"

namespace zentable {
namespace {

// The layout itself follows with the reset of the view.
void rebuildCrosstab(ZtInstance& report) {
    // Fetches the source rows again and generates the crosstab's table from them. Sorting and
    // filtering come before the aggregates and groups, which are computed over the rows in their
    // final order and number.
    const support::WaitCursor waiting;
    ztNotifyMessageText(report, IDS_READING_DATA);
    std::unique_ptr<ZtTable> generated = reloadCrosstabSource(report);
    // Without a generated table the report keeps the one it has, and only the message text is put
    // back.
    if (!generated) return ztNotifyMessageText(report, IDS_READY);

    ztCrosstabRebuild(report, std::move(generated));
    ztSortRows(report, false);
    if (report.table->contents.filter) ztFilterApply(report, false, false);
    ztRecalcTableAggregates(report);
    ztRecalcGroups(report);
}

// Starts the view afresh for a changed design: bands are placed and laid out before the visible
// rows are worked out from them. The current cell is given up, as its row and column numbers may
// mean nothing in the new layout.
void resetView(ZtInstance& report) {
    ztPlaceBands(report, report.view.clientWidth, report.view.clientHeight);
    relayout(report);
    sendScrollToTop(report);
    ztCalcVisibleRows(report);
    ztSetCurrentCell(report, -1, -1, true);
    InvalidateRect(report.window, nullptr, TRUE);
}

// Making an editor can reach the host, which may change the list.
void recreateEditors(ZtInstance& report) {
    std::vector<ColumnObject*>& changed = report.modify->changedColumns;
    while (!changed.empty()) {
        ColumnObject& column = *changed.front();
        // Taken off the list before its editor is made, so a column that the host changes
        // meanwhile can be noted again and gets another turn.
        changed.erase(changed.begin());
        ztEditCreate(report, column, true);
        // Has to stand before any further use of the report or the column, because the host may
        // have closed the report during the call above.
        throwIfGone(report);
        if (column.editStyle.is(EditKind::DropDownReport)) ztDdztShareTrans(report, &column);
        ztInvalidateObject(report, column, allVisibleRows);
    }
}

// Sorts the columns first, since a reset or layout works on their order; a reset makes the
// separate layout needless. It sets widthChanged for the scroll bars, so it must run before
// followUp looks at that flag.
void updateGrid(ZtInstance& report, ZtModifyFlags& flags) {
    if (!report.grid || !(flags.gridResort || flags.gridReset || flags.gridRelayout)) return;
    if (flags.gridResort) ztGridResortColumns(report);
    if (flags.gridReset) {
        ztGridReset(report);
    } else if (flags.gridRelayout) {
        ztGridLayoutColumns(report, 2);
    }
    ztInvalidate(report, nullptr);
    ztComputeReportWidth(report);
    flags.widthChanged = true;
}

}  // namespace

// Works from the largest change to the smallest, as earlier steps raise flags for later ones: a
// rebuild asks for a new view, a label layout for a relayout, a grid change for new scroll bars.
void followUp(ZtInstance& report, ZtModifyFlags& flags, int32_t firstRow) {
    if (flags.crosstabRebuild) {
        // A rebuild covers what the other flags ask for, so only the width change is carried over.
        // The noted columns are dropped before it, or recreateEditors would follow pointers to
        // columns of the layout that is being replaced.
        flags = {.widthChanged = flags.widthChanged, .resetView = true};
        report.modify->changedColumns.clear();
        rebuildCrosstab(report);
    }
    if (flags.resetView) resetView(report);
    recreateEditors(report);
    if (flags.recalculate) ztRecalcAfterModify(report);
    if (flags.labelRelayout && report.processing == Processing::Label) {
        ztLabelFreeClones(report);
        ztLabelLayout(report);
        flags.relayout = true;
    }
    updateGrid(report, flags);

    // The parent of a nested child lays it out.
    if (flags.relayout && !nestedParentOf(report)) {
        relayout(report);
        ztInvalidate(report, nullptr);
        // The row that was on top before the statements ran is brought back, if the table still
        // has it. Rows count from 0 here and from 1 in the scroll request: row 4 is asked for as
        // 5.
        if (firstRow >= 0 && report.table->primary().has(firstRow))
            ztScrollRequest(report, ZT_SCROLL_TOROW, firstRow + 1);
    } else if (flags.widthChanged) {
        ztSetScrollBars(report);
    }
}

}  // namespace zentable
