#include "zentable/rows/filter.h"

#include "support/gdi/owners.h"
#include "zentable/expression/compile.h"
#include "zentable/expression/evaluate.h"
#include "zentable/expression/tree.h"
#include "zentable/model/objects.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/filter_dialog.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/reorder_focus.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/scopes.h"
#include "zentable/rows/sort.h"

namespace zentable {
namespace {

// A chain of computed fields longer than this is taken to read anything.
constexpr int fieldsFollowed = 4;

bool readsLaterRows(const ZtInstance& instance, const ZtExpr* expr, int depth = 0) {
    bool found = depth > fieldsFollowed;
    walkNodes(expr, [&](const ZtExprNode& node) {
        if (found) return false;
        if (isColumnRef(node.opcode)) found = node.as<ColumnRef>().rowOffset > 0;
        if (node.opcode == Op::Describe) found = true;
        if (isFieldRef(node.opcode)) {
            const ZtObject* object = instance.objectNamed(node.as<NameRef>().name);
            const ComputeObject* field = object ? object->as<ComputeObject>() : nullptr;
            found = field && readsLaterRows(instance, field->expression.get(), depth + 1);
        }
        return !found;
    });
    return found;
}

// Rows lie apart in memory, the more so after a sort. While one is tested, the record of one far on is fetched,
// and of one nearer, whose record is here by then, the end of its items.
void fetchAhead(const std::vector<RowPtr>& rows, int32_t index) {
    constexpr int32_t farOn = 64, nearer = 32;
    if (index >= farOn) __builtin_prefetch(rows[index - farOn].get());
    if (index < nearer) return;
    if (const std::span<ZtItem> items = rows[index - nearer]->slots(); !items.empty())
        __builtin_prefetch(&items.back());
}

// The rows are tested from the last to the first, and the filter sees the buffer shrink. Unless it looks at the rows
// behind, it cannot tell in what order they are, so a rejected row just changes places with the last.
void rejectRows(ZtInstance& instance, const ZtExpr& filter) {
    ZtTable& table = *instance.table;
    std::vector<RowPtr>& rows = table.primary().rows;
    const bool keepOrder = readsLaterRows(instance, &filter);
    tableResults(instance);

    std::vector<ZtRow*> passed;
    for (int32_t index = table.rowCount(); index-- > 0;) {
        fetchAhead(rows, index);
        if (ztExprEvalBool(&filter, {&instance, index, &table})) {
            passed.push_back(rows[index].get());
            continue;
        }
        table.filtered().rows.push_back(std::move(rows[index]));
        if (keepOrder) {
            rows.erase(rows.begin() + index);
        } else {
            std::swap(rows[index], rows.back());
            rows.pop_back();
        }
    }
    std::ranges::reverse(passed);
    table.primary().reorder(passed);
}

// True when any came back.
bool restoreFilteredRows(ZtTable& table) {
    std::vector<RowPtr> returning = std::exchange(table.filtered().rows, {});
    std::ranges::move(returning, std::back_inserter(table.primary().rows));
    return !returning.empty();
}

}  // namespace

int32_t ztSetFilter(ZtInstance& instance, const char* text) {
    const Text chosen = text ? Text{text} : ztFilterDialog(instance);
    if (!chosen) return -1;
    ExprRef filter = chosen->empty() ? nullptr : ztExprCompileText(instance, *chosen, ZtExprKind::Boolean);
    if (text && *text && !filter) return -1;

    instance.table->contents.filter = std::move(filter);
    instance.table->filterPending = true;
    instance.definitionChanged = true;
    return 0;
}

int32_t ztFilterApply(ZtInstance& instance, bool redraw, bool layout) {
    const DataRowsScope dataRows{instance};
    const bool shown = isShownByEngine(instance);
    redraw = redraw && !dataRows.leftQueryMode();
    ++instance.dataGeneration;
    if (redraw && shown) {
        if (!ztAcceptText(instance)) return -1;
        leaveCurrentCellForReorder(instance);
    }

    const support::WaitCursor waiting;
    if (layout) dropNestedOccurrences(instance);
    ZtTable& table = *instance.table;
    const bool restored = std::exchange(table.filterPending, false) && restoreFilteredRows(table);
    if (const ExprRef filter = table.contents.filter) rejectRows(instance, *filter);
    const bool sorted = restored && ztSortRows(instance, layout);
    if (!sorted && layout && shown) ztLayout(instance);

    ztRecalcTableAggregates(instance);
    ztOleBlobRenumber(instance);
    if (shown && !dataRows.leftQueryMode()) {
        instance.view.scrollY = 0;
        refreshViewport(instance);
        ztRecalcPageAggregates(instance);
    }
    ztRedrawComputes(instance);
    resetEmbeddedObjects(instance);
    if (redraw && shown) {
        enterFirstCellAfterReorder(instance);
        sendScrollToTop(instance);
    }
    if (redraw) repaintNow(instance);
    return instance.table->filtered().count();
}

}  // namespace zentable
