/*
 * Switches a report between its data rows and its criteria rows, and keeps criteria, sort row and
 * display in step. ztQueryModeToggle is the centre: the first switch makes the criteria buffer and
 * its rows, and each switch exchanges the visible range with the one set aside. The sort and clear
 * commands call it first where needed, because the criteria rows must be the ones in force while
 * they are changed. Criteria exist both as items in rows and as tokens in the buffer, so adding or
 * removing the sort row has to shift both alike.
 */
#include <zentable/messages.h>
#include <zentable/query.h>

#include "resources/editing_ids.h"
#include "support/os/scope.h"
#include "support/storage/pool_resource.h"
#include "support/text/ascii.h"
#include "zentable/editing/editor.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/messages.h"
#include "zentable/model/objects.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/query/criteria.h"
#include "zentable/rows/query/query_commands.h"
#include "zentable/rows/query/sql_keywords.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_commands.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/scopes.h"
#include "zentable/window/cell_styles.h"
#include "zentable/window/paint/geometry.h"

namespace zentable {
namespace {

// The sort row's texts are compared as the string table has them, so they are loaded the way it gives them.
std::string sortChoice(int id) { return messageText(id).substr(0, 50); }

bool holdsUnion(std::string_view select) {
    if (isStructured(select)) return support::findNoCase(select, "UNION") != std::string_view::npos;
    return keywordAt(select, "union") != std::string_view::npos;
}

// An SQL SELECT whose text has no SELECT, or a second one: the criteria could not tell which it restricts.
bool isNestedSelect(std::string_view select) {
    if (isStructured(select)) return false;
    // The second search starts 6 characters on, right behind the first "select". A subquery in the
    // WHERE clause is thus enough to refuse the switch.
    const size_t first = support::findNoCase(select, "select");
    return first == std::string_view::npos || wordAt(select.substr(first + 6), "select") != std::string_view::npos;
}

// Decides both for the switch itself and for ztCanChangeQryMode. The SELECT is examined last, once
// table.sql is known to hold one.
bool mayChange(const ZtInstance& instance) {
    const ZtTable& table = *instance.table;
    const bool boundChild = instance.nestedChild && nestedParentOf(instance);
    const bool processed = instance.processing != Processing::Default && instance.processing != Processing::Grid;
    if (boundChild || table.fetching || table.shareOwner || processed || !table.sql) return false;
    return !holdsUnion(*table.sql) && !isNestedSelect(*table.sql);
}

void appendCriteriaRows(ZtInstance& instance) {
    for (int row = 0; row < criteriaRowCount; ++row) ztInsertRow(instance, 0);
}

// The criteria rows have replaced the data rows, or the other way round: the window starts again at the top.
void showFromTheTop(ZtInstance& instance) {
    instance.view.scrollX[0] = instance.view.scrollX[1] = 0;
    instance.view.scrollY = 0;
    ztCalcVisibleRows(instance);
    ztSetScrollBars(instance);
    // Handlers of these messages may destroy the report, so each send is followed by a check that
    // throws before the instance is used again.
    ztSendMessage(instance.window, WM_VSCROLL, SB_TOP, 0);
    throwIfGone(instance);
    ztSendMessage(instance.window, WM_HSCROLL, SB_LEFT, 0);
    throwIfGone(instance);
}

void showSwitchedRows(ZtInstance& instance) {
    if (!instance.queryMode) {
        // The column's own editor takes over from the plain one of query mode.
        const ColumnObject* column = currentColumnObject(*instance.table);
        if (column && ztColumnUsesPlainEdit(instance, *column)) putEditorAway(instance);
    }
    showFromTheTop(instance);
    if (!instance.queryMode && instance.querySort) {
        if (const HWND list = querySortList(instance)) ShowWindow(list, SW_HIDE);
    }
    ztInvalidate(instance, nullptr);
    moveCurrentCell(instance, 1, 1, Landing::NextEditable);
}

}  // namespace

std::string ascendingText() { return sortChoice(IDS_ASCENDING); }
std::string descendingText() { return sortChoice(IDS_DESCENDING); }
std::string notSortedText() { return sortChoice(IDS_NOT_SORTED); }

// querySort alone does not prove that the row exists: ztQuerySortToggle sets it before the first
// switch has made a criteria buffer.
bool hasSortRow(const ZtInstance& instance) { return instance.querySort && instance.table->criteria; }

bool ztQueryModeToggle(ZtInstance& instance, bool redraw) {
    ZtTable& table = *instance.table;
    if (!mayChange(instance)) return false;
    // A refused criterion does not stop the switch, but no data row may take it as a value.
    std::optional<Text> refused;
    // ztAcceptText comes first in the condition so that it runs in both modes, while the editor's
    // row is still in force. The outer optional says that a text was refused; the inner one is
    // that text, which may be none.
    if (!ztAcceptText(instance) && instance.queryMode) {
        refused = currentEditorText(instance);
        instance.editorChanged = false;
    }
    if (!instance.queryMode) ztDdztShareTrans(instance);

    {
        const support::Restore suspended{instance.notificationsSuspended, true};
        instance.queryMode = !instance.queryMode;
        table.showsCriteria = instance.queryMode;
        const bool firstEntry = !table.criteria;
        ZtCriteriaBuffer& criteria = firstEntry ? table.criteria.emplace(table.columnCount()) : table.criteria.get();
        // The exchange precedes the inserting of rows, so that they count against the criteria's
        // own range while that of the data rows waits aside. Switching back exchanges the same
        // pairs again.
        std::swap(table.firstVisibleRow, criteria.asideFirstVisible);
        std::swap(table.lastVisibleRow, criteria.asideLastVisible);
        if (firstEntry) {
            appendCriteriaRows(instance);
            if (instance.querySort && !instance.nestedChild) ztQuerySortRowAdd(instance);
        }
        if (!instance.queryMode) {
            criteria.refusedText = std::move(refused);
        } else if (std::optional<Text> waiting = std::exchange(criteria.refusedText, {})) {
            // The refused text counts as a pending change again if the editor still shows exactly
            // that text. Either way the exchange has emptied refusedText, so it is offered once.
            if (!instance.editorChanged && currentEditorText(instance) == *waiting) instance.editorChanged = true;
        }
    }
    if (redraw && !instance.nestedChild && isShownByEngine(instance)) showSwitchedRows(instance);
    return true;
}

// Needs a criteria buffer and the criteria rows in force; the callers see to both.
void ztQuerySortRowAdd(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    // ztInsertRow and ztOnDeleteRow count rows from 1, items and cells from 0: the row inserted at
    // 1 is filled as row 0.
    ztInsertRow(instance, 1);
    const std::string notSorted = notSortedText();
    for (int column = 1; column <= table.columnCount(); ++column) {
        ztSetItemValue(instance, 0, column, std::string_view{notSorted});
    }
    for (int column = 1; column <= table.columnCount(); ++column) {
        // The new cell takes row 0; the others move down with their rows.
        CriteriaCells& cells = table.criteria->makeCells(column);
        cells.insert(cells.begin(), ZtCriteriaCell{});
        cells.front()->add(ZtCriteriaTokenKind::Value, notSorted);
    }
}

void ztQuerySortRowRemove(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    if (table.rowCount() > 0) ztOnDeleteRow(instance, 1);
    // Without its first cell, each column's other cells move up by one, as their rows have done.
    for (std::optional<CriteriaCells>& cells : table.criteria->columns) {
        if (cells && !cells->empty()) cells->erase(cells->begin());
    }
}

void ztQuerySortToggle(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    if (table.fetching) return;
    ztAcceptText(instance);
    // Set before the switch below, because a first switch reads it and adds the sort row itself;
    // adding one here as well would make two.
    instance.querySort = !instance.querySort;
    if (!table.criteria) {
        ztQueryModeToggle(instance, true);
        return;
    }
    // A report that shows data is switched to its criteria first, and stays there.
    if (!instance.queryMode && !ztQueryModeToggle(instance, true)) return;

    {
        const support::Restore suspended{instance.notificationsSuspended, true};
        instance.querySort ? ztQuerySortRowAdd(instance) : ztQuerySortRowRemove(instance);
    }
    if (!isShownByEngine(instance)) return;
    showFromTheTop(instance);
    ztInvalidate(instance, nullptr);
    table.currentTab = -1;
}

void ztQueryClear(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    if (!table.criteria) return;
    const bool wasOn = instance.queryMode;
    // If the data rows are showing, query mode is entered without drawing and left again at the
    // end, so that the rows replaced below are the criteria rows.
    if (!wasOn && !ztQueryModeToggle(instance, false)) return;

    // The old tokens go before ztQuerySortRowAdd makes new cells, which would otherwise be lost
    // with them.
    for (std::optional<CriteriaCells>& cells : table.criteria->columns) cells.reset();
    {
        const support::Restore suspended{instance.notificationsSuspended, true};
        // Only the criteria rows go: the deleted and filtered rows are the data rows'.
        std::exchange(table.criteriaRows.rows, {});
        table.firstVisibleRow = table.lastVisibleRow = -1;
        forgetRowLayout(instance);
        appendCriteriaRows(instance);
        if (instance.querySort) ztQuerySortRowAdd(instance);
    }
    if (!wasOn) ztQueryModeToggle(instance, false);
}

// Makes no new rows: the next switch finds no criteria buffer, counts as a first entry and builds
// them.
void discardCriteria(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    table.criteria.reset();
    table.criteriaRows.rows.clear();
    table.showsCriteria = instance.queryMode = false;
}

void carryCriteria(ZtInstance& instance, ZtTable& oldTable, std::span<const uint16_t> newNumbers) {
    ZtTable& table = *instance.table;
    ZtCriteriaBuffer* old = oldTable.criteria.find();
    if (!old) return;
    ZtCriteriaBuffer& fresh = table.criteria.emplace(table.columnCount());
    // Columns count from 1, and the shorter list ends the walk. With newNumbers 0, 2, 0, 1, the
    // criteria of column 1 go to 2, those of 2 are dropped and those of 3 go to 1.
    for (size_t column = 1; column < old->columns.size() && column < newNumbers.size(); ++column) {
        const int to = newNumbers[column];
        if (to > 0 && table.hasColumn(to)) fresh.columns[to] = std::move(old->columns[column]);
    }

    // The criteria rows are made again, each cell from its tokens.
    const support::Restore suspended{instance.notificationsSuspended, true};
    // Both flags are on just until the function returns, so that the new rows and items become
    // criteria although the report is showing data.
    const support::Restore shown{table.showsCriteria, true};
    const support::Restore mode{instance.queryMode, true};
    const int rows = criteriaRowCount + (instance.querySort ? 1 : 0);
    for (int row = 0; row < rows; ++row) ztNewRowInitialValues(instance);
    for (int column = 1; column <= table.columnCount(); ++column) {
        for (int32_t row = 0; row < rows; ++row) {
            const ZtCriteriaCell* cell = fresh.cell(column, row);
            if (!cell) continue;
            std::string text;
            for (const ZtCriteriaToken& token : cell->tokens) {
                // Implicit tokens stay in the cell but are not shown: an implicit "=" and a 5
                // appear as "5 ".
                if (!token.implicit) text += token.text + ' ';
            }
            ztSetItemValue(instance, row, column, std::string_view{text});
        }
    }
}

int16_t ztQueryDataRowCount(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    const int32_t first = hasSortRow(instance) ? 1 : 0;
    // A count that can only grow: each column is searched from its last row up, but not into rows
    // already counted. If the first column has its last cell in row 3, this becomes 4, and the
    // next column needs a cell in row 4 or later to raise it.
    int32_t last = first;
    for (int column = 1; table.criteria && column <= table.columnCount(); ++column) {
        const ZtObject* object = table.columns[column].object;
        const CriteriaCells* cells = table.criteria->cellsOf(column);
        if (!object || !object->as<ColumnObject>() || !cells || !isVisible(instance, *object)) continue;
        for (int32_t row = std::min<int32_t>(cells->size(), first + criteriaRowCount) - 1; row >= last; --row) {
            if ((*cells)[row]) {
                last = row + 1;
                break;
            }
        }
    }
    // Without a cell the result is 1, or 2 with a sort row, which is part of the count.
    return static_cast<int16_t>(std::max(last, first + 1));
}

}  // namespace zentable

int16_t ZTAPI ztCanChangeQryMode(HWND window) {
    using namespace zentable;
    ZtInstance* instance = instanceOf(window);
    return instance && instance->table && mayChange(*instance);
}

// Gives the kept text in one of two ways. With block->result it is a copy on the block's heap;
// without it, a pointer into the instance's own string, which the caller must not free and which
// lasts until that string changes.
char* ZTAPI ztInvokeCriteriaUpdate(ZtCriteriaUpdate* block) {
    using namespace zentable;
    ZtInstance* instance = block ? instanceOf(block->window) : nullptr;
    if (!instance || !instance->table) return nullptr;
    if (block->result && *block->result) {
        // The previous answer must come from the same heap. Its pointer is cleared so that a call
        // without kept criteria leaves no dead address behind.
        qxstg_free(block->heap, *block->result);
        *block->result = nullptr;
    }
    const Text& kept = instance->query->dialogCriteria;
    char* copy = nullptr;
    if (kept && block->result) *block->result = copy = support::allocateText(block->heap, block->pool, *kept);
    // Set whether or not there was a text to give.
    block->flags |= 1;
    if (copy) return copy;
    return kept && !block->result ? const_cast<char*>(kept->c_str()) : nullptr;
}
