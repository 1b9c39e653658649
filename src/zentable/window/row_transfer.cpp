// Discarding rows, and moving or copying them between buffers and reports.
#include <zentable/messages.h>
#include <zentable/row_transfer.h>

#include <algorithm>

#include "zentable/model/instance.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/host_items.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/scopes.h"
#include "zentable/rows/sharing.h"
#include "zentable/window/current_cell.h"

namespace zentable {

namespace {

// One buffer of the report that owns the rows.
struct Side {
    ZtInstance& instance;
    const OccurrenceScope& occurrence;
    ZtBufferId id;

    ZtRowBuffer& buffer() const { return instance.table->buffer(id); }
    bool isPrimary() const { return id == ZtBufferId::Primary; }
    // Only the primary buffer of a report that is not a nested child has a current row to keep in
    // place; a negative row means none.
    bool hasCurrentRow() const { return isPrimary() && !instance.nestedChild && instance.table->currentRow >= 0; }
    int32_t currentRow() const { return currentDataRow(*instance.table); }
};

// The 0-based rows [first, end).
struct Span {
    int32_t first;
    int32_t end;

    int32_t size() const { return end - first; }
};

// Turns the host's inclusive rows, counted from 1, into a half-open span from 0. A last row beyond
// the end is cut: rows 3 to 99 of 5 become [2, 5). Nothing comes back for a first row below 1 or
// when no row is left, as in an empty buffer.
std::optional<Span> spanOf(const ZtRowBuffer& buffer, int32_t first, int32_t last) {
    last = std::min(last, buffer.count());
    return first >= 1 && last >= first ? std::optional{Span{first - 1, last}} : std::nullopt;
}

// How far the current row moves up; to the row before them when it is among those that go.
int32_t shiftByRemoval(const Side& side, Span span) {
    if (!side.hasCurrentRow() || span.first > side.currentRow()) return 0;
    // With row 5 current, removing [1, 3) gives -2. Removing [3, 7) takes the current row too and
    // gives 3 - 5 - 1 = -3, which leads to row 2, just before the gap.
    return span.end <= side.currentRow() ? -span.size() : span.first - side.currentRow() - 1;
}

// Hands the rows over instead of freeing them, so that the caller decides when they are destroyed.
// Erasing the emptied places closes the gap.
std::vector<RowPtr> takeOut(ZtRowBuffer& buffer, Span span) {
    const auto first = buffer.rows.begin() + span.first;
    const auto end = buffer.rows.begin() + span.end;
    std::vector<RowPtr> taken(std::make_move_iterator(first), std::make_move_iterator(end));
    buffer.rows.erase(first, end);
    return taken;
}

// Makes new rows that belong to the target and marks them as new and modified there, whatever
// their state was in the source.
std::vector<RowPtr> copiesFor(ZtInstance& target, const Side& source, Span span) {
    std::vector<RowPtr> copies;
    for (int32_t index = span.first; index < span.end; ++index) {
        ZtRow& copy = *copies.emplace_back(ztNewRowSlot(target));
        ztCopyRowValues(target, copy, *source.instance.table, source.buffer()[index]);
        copy.isNew = copy.modified = true;
    }
    return copies;
}

// To be called before the rows are touched.
void beginChange(const Side& side) {
    ++side.instance.dataGeneration;
    if (side.isPrimary()) dropNestedOccurrences(side.instance);
}

void showChange(const Side& side) {
    ZtInstance& instance = side.instance;
    ztOleBlobRenumber(instance);
    if (side.isPrimary()) {
        ztRecalcGroups(instance);
        ztRecalcTableAggregates(instance);
    }
    // A nested child does not lay itself out here; its rows go back to the occurrence that they
    // came from.
    if (instance.nestedChild) return side.occurrence.copyBack();
    // The other buffers are not displayed, so a change in them needs no layout or repaint.
    if (!side.isPrimary()) return;
    relayout(instance);
    ztRecalcPageAggregates(instance);
    resetEmbeddedObjects(instance);
    ztInvalidate(instance, nullptr);
}

// Several data rows may share one displayed row, so the cell is turned into a data row, shifted
// there and turned back.
void shiftCurrentRow(ZtInstance& instance, int32_t shift) {
    if (shift == 0) return;
    const ZtTable& table = *instance.table;
    const Cell old = currentCell(table);
    DataCell item = ztNupToRow(instance, old);
    // The lower bound is applied first, so an empty table ends at -1 and yields an empty cell. A
    // shift that leads above the first row stops at row 0.
    item.row = std::min(std::max(item.row + shift, 0), table.rowCount() - 1);
    Cell cell = item.row < 0 ? Cell{} : ztNupFromRow(instance, item).value_or(Cell{old.row - 1, old.tab});
    cell.row = std::min(cell.row, table.rowCount() - 1);

    if (old.tab >= 0 && isShownByEngine(instance)) return ztSetCurrentCell(instance, cell.row, cell.tab, true);
    if (!isShownByEngine(instance)) ztSendMessage(instance.window, ZTM_SCROLLTOROW, 0, cell.row);
    // The message goes through the host's window procedure, which may destroy the report.
    throwIfGone(instance);
    ztChangeCurrentRow(instance, cell.row, old.row);
}

void finishChange(const Side& side, int32_t shift) {
    if (!side.isPrimary() || side.instance.nestedChild) return;
    ztRefreshSharers(side.instance);
    shiftCurrentRow(side.instance, shift);
}

// Different column counts and different types give different error codes. Date counts as DateTime,
// so rows can pass between such columns.
int compareColumns(const ZtTable& source, const ZtTable& target) {
    if (source.columnCount() != target.columnCount()) return ZT_BAD_COLUMN;
    const auto kind = [](const ZtColumnDesc& column) {
        return column.type == ZtColumnType::Date ? ZtColumnType::DateTime : column.type;
    };
    return std::ranges::equal(source.columns, target.columns, {}, kind, kind) ? ZT_OK : ZT_BAD_ARGUMENT;
}

int transfer(const Side& source, Span span, const Side& target, int32_t before, bool moves) {
    const bool oneReport = &source.instance == &target.instance;
    const bool oneBuffer = oneReport && source.id == target.id;
    // Rows dropped in front of one of themselves would not change places.
    if (moves && oneBuffer && before >= span.first && before < span.end) return ZT_OK;

    // Both shifts are worked out before any row moves, because they compare against the current
    // row as it still stands.
    int32_t sourceShift = moves ? shiftByRemoval(source, span) : 0;
    int32_t targetShift = target.hasCurrentRow() && before <= target.currentRow() ? span.size() : 0;
    // In one buffer both shifts concern the same current row and are added up. With row 5 current,
    // moving [7, 9) in front of row 2 gives 0 + 2, and moving [1, 3) in front of row 8 gives -2 +
    // 0.
    if (oneBuffer) targetShift += std::exchange(sourceShift, 0);
    beginChange(source);
    beginChange(target);

    std::vector<RowPtr>& rows = target.buffer().rows;
    std::vector<RowPtr> leaving;  // freed last, since freeing a blob can reach its server
    // A move within one report keeps the row objects themselves. Between two reports the target
    // gets copies, and the originals are taken out afterwards.
    std::vector<RowPtr> arriving =
        moves && oneReport ? takeOut(source.buffer(), span) : copiesFor(target.instance, source, span);
    if (moves && !oneReport) leaving = takeOut(source.buffer(), span);
    // Taking rows out above the insertion point slides it up: [1, 3) moved in front of row 8 is
    // inserted at 6.
    if (moves && oneBuffer && before >= span.end) before -= span.size();
    // Also clears the mark on rows that leave the delete buffer.
    for (const RowPtr& row : arriving) row->deleting = target.id == ZtBufferId::Delete;
    rows.insert(rows.begin() + before, std::make_move_iterator(arriving.begin()),
                std::make_move_iterator(arriving.end()));

    // Both reports are whole again before either tells its host anything.
    const bool sourceChanged = moves && !oneBuffer;
    if (sourceChanged) showChange(source);
    // Showing one report can run host code that destroys the other, so each is checked before it
    // is used again.
    throwIfGone(target.instance);
    showChange(target);
    throwIfGone(source.instance);
    if (sourceChanged) finishChange(source, sourceShift);
    throwIfGone(target.instance);
    finishChange(target, targetShift);
    if (target.isPrimary()) ztSetCurrentCell(target.instance, 0, 0, false);
    updateWindow(target.instance);
    // The transfer is complete by now, so a source that has gone is passed over and the result
    // stays ZT_OK.
    if (!source.instance.gone) updateWindow(source.instance);
    return ZT_OK;
}

}  // namespace

}  // namespace zentable

using namespace zentable;

int16_t ZTAPI ztRowsDiscard(HWND window, int32_t first, int32_t last, int16_t buffer) {
    return onRowOwner(window, [&](ZtInstance& instance, const OccurrenceScope& occurrence) -> int {
        ZtRowBuffer* rows = hostBuffer(*instance.table, buffer);
        const std::optional<Span> span = rows ? spanOf(*rows, first, last) : std::nullopt;
        if (!span) return ZT_BAD_ARGUMENT;

        // The cast relies on hostBuffer having accepted the number above.
        const Side side{instance, occurrence, static_cast<ZtBufferId>(buffer)};
        const int32_t shift = shiftByRemoval(side, *span);
        beginChange(side);
        // Held until the end of the call, so the rows are freed only after the report has been
        // brought up to date.
        const std::vector<RowPtr> leaving = takeOut(*rows, *span);
        showChange(side);
        finishChange(side, shift);
        updateWindow(instance);
        return ZT_OK;
    });
}

int16_t ZTAPI ztRowsMove(HWND sourceWindow, int32_t first, int32_t last, int16_t sourceBuffer, HWND targetWindow,
                         int32_t before, int16_t targetBuffer, uint32_t flags) {
    return onRowOwner(sourceWindow, [&](ZtInstance& source, const OccurrenceScope& sourceOccurrence) {
        return onRowOwner(targetWindow, [&](ZtInstance& target, const OccurrenceScope& targetOccurrence) -> int {
            if (!hostBuffer(*source.table, sourceBuffer) || !hostBuffer(*target.table, targetBuffer))
                return ZT_BAD_ARGUMENT;
            // Compared before any text is accepted, so reports that do not match are refused
            // without disturbing an edit.
            if (const int difference = compareColumns(*source.table, *target.table)) return difference;
            if (first < 1 || last < first || before < 1 || !ztAcceptText(source)) return ZT_BAD_ARGUMENT;
            // Accepting the text of one report may run host code that destroys the other.
            throwIfGone(target);
            if (!ztAcceptText(target)) return ZT_BAD_ARGUMENT;
            throwIfGone(source);

            // Only now, since the host may have changed the rows while the texts were accepted.
            const Side from{source, sourceOccurrence, static_cast<ZtBufferId>(sourceBuffer)};
            const Side to{target, targetOccurrence, static_cast<ZtBufferId>(targetBuffer)};
            const std::optional<Span> span = spanOf(from.buffer(), first, last);
            if (!span) return ZT_BAD_ARGUMENT;
            // Without flags the rows are moved. With both flags they are moved within one report
            // and copied between two.
            const bool copies = (flags & ZT_ROWS_COPY) && !((flags & ZT_ROWS_MOVE) && &source == &target);
            // The host's position counts from 1 and may lie past the end: 99 in a buffer of 5 rows
            // becomes 5, which appends.
            return transfer(from, *span, to, std::min(before - 1, to.buffer().count()), !copies);
        });
    });
}
