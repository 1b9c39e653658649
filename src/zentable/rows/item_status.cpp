// The host reads and sets whether rows and items count as new or modified.
#include <zentable/items.h>

#include "zentable/model/item_access.h"
#include "zentable/rows/host_items.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/scopes.h"
#include "zentable/rows/sharing.h"

using namespace zentable;

namespace {

// Checks the address, then calls `use(row)`.
template <class Use>
int16_t withRow(const ZtTable& table, int32_t row, int column, int bufferId, Use use) {
    const ZtRowBuffer* buffer = hostBuffer(table, bufferId);
    if (!buffer) return ZT_BAD_ARGUMENT;
    if (row < 1 || row > buffer->count()) return ZT_BAD_ROW;
    // Column 0 passes the check because it addresses the row as a whole; the callers tell the two
    // cases apart.
    if (column != 0 && !table.hasColumn(column)) return ZT_BAD_COLUMN;
    return static_cast<int16_t>(use((*buffer)[row - 1]));
}

bool isItemModified(const ZtRow& row, int column) {
    // A new row has no earlier values to compare with, so once it is modified, each of its items
    // that is not null counts as modified. In any other row, an item counts when its original has
    // been kept.
    return row.isNew ? row.modified && !row.slot(column).isNull() : row.original(column) != nullptr;
}

int16_t setRowStatus(ZtRow& row, int status) {
    switch (status) {
    case ZT_STATUS_UNCHANGED: row.forgetChanges(); return ZT_OK;
    case ZT_STATUS_MODIFIED:
        // Marks the row alone. No originals are made, so items that had none still read as
        // unmodified.
        row.modified = true;
        row.isNew = false;
        return ZT_OK;
    case ZT_STATUS_NEW:
    case ZT_STATUS_NEW_MODIFIED:
        // ZT_STATUS_NEW does not clear an existing mark: a row that was already modified ends up
        // both new and modified.
        row.modified = row.modified || status == ZT_STATUS_NEW_MODIFIED;
        row.isNew = true;
        row.keyModified = false;
        return ZT_OK;
    default: return ZT_BAD_ARGUMENT;
    }
}

int16_t setItemStatus(ZtInstance& owner, ZtRow& row, int column, int status) {
    if (status != ZT_STATUS_UNCHANGED && status != ZT_STATUS_MODIFIED) return ZT_BAD_ARGUMENT;
    // An item without an original is already unchanged, so the request succeeds without touching
    // the row.
    if (status == ZT_STATUS_UNCHANGED && row.original(column)) {
        row.dropOriginal(column);
        // When the last original goes, nothing in the row differs any more and the row itself
        // becomes unchanged.
        if (!row.hasOriginals()) row.forgetChanges();
    } else if (status == ZT_STATUS_MODIFIED && !row.original(column)) {
        // A value in the file is never rewritten, so two items may name it.
        const ZtItem& current = row.slot(column);
        const bool onDisk = current.kind() == ZtItem::Kind::OnDisk;
        // The original is made equal to the current value: its mere presence is what marks the
        // item as modified. Any value not in the file gets an item of its own, so that a later
        // write to the cell leaves the original alone.
        row.keepOriginal(column, onDisk ? current.borrow() : ZtItem{owner, current.value()});
        // Without this mark ztGetNextModifiedRow would pass over the row.
        row.modified = true;
    }
    return ZT_OK;
}

}  // namespace

int16_t ZTAPI ztGetItemStatus(HWND window, int32_t row, int16_t column, int16_t buffer) {
    return onBoundReport(window, [&](ZtInstance& instance) {
        const DataRowsScope dataRows{instance};
        return withRow(*instance.table, row, column, buffer, [&](const ZtRow& found) {
            // The cast needs ZT_STATUS_UNCHANGED to be 0 and ZT_STATUS_MODIFIED to be 1.
            return column == 0 ? found.status() : static_cast<ZtItemStatus>(isItemModified(found, column));
        });
    });
}

int16_t ZTAPI ztSetItemStatus(HWND window, int32_t row, int16_t column, int16_t buffer, int16_t status) {
    return onRowOwner(window, [&](ZtInstance& owner, const OccurrenceScope&) {
        // The criteria rows of query mode hold texts, which no status may turn into originals.
        const DataRowsScope dataRows{owner};
        // Set before the address is checked, so a refused call also leads to a fresh calculation.
        owner.table->contents.aggregatesStale = true;
        const int16_t answer = withRow(*owner.table, row, column, buffer, [&](ZtRow& found) {
            return column == 0 ? setRowStatus(found, status) : setItemStatus(owner, found, column, status);
        });
        // Only primary rows are refreshed in the sharing reports; a status set in the other
        // buffers ends here.
        if (answer == ZT_OK && buffer == ZT_BUFFER_PRIMARY) ztRefreshSharedRowStatus(owner, row - 1);
        return answer;
    });
}

int32_t ZTAPI ztGetNextModifiedRow(HWND window, int32_t row, int16_t bufferId) {
    return onBoundReport<int32_t>(window, [&](ZtInstance& instance) -> int32_t {
        const ZtRowBuffer* buffer = hostBuffer(*instance.table, bufferId);
        // Unlike the other calls here, this one refuses query mode outright and does not switch to
        // the data rows.
        if (!buffer || row < 0 || instance.queryMode) return ZT_BAD_ARGUMENT;
        // The search starts behind the given 1-based row, since that number is the index of the
        // next one. With rows 2 and 5 modified, 0 answers 2, 2 answers 5, and 5 answers 0, which
        // ends the host's loop.
        for (int32_t index = row; index < buffer->count(); ++index) {
            if ((*buffer)[index].modified) return index + 1;
        }
        return 0;
    });
}
