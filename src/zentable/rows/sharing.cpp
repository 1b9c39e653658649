#include "zentable/rows/sharing.h"

#include <zentable/messages.h>
#include <zentable/rows.h>

#include "zentable/model/item_access.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/scopes.h"
#include "zentable/model/upcalls.h"

namespace zentable {
namespace {

// Works on another report than the caller's. If the host destroys that one meanwhile, the caller goes on.
template <class Work>
void inOtherReport(ZtInstance& other, Work work) {
    guarded(other, false, [&] {
        const OccurrenceScope occurrence{other};
        work(other);
        occurrence.copyBack();
        return true;
    });
}

// The host may change the list in any event, so this walks a copy and passes over those that have left.
template <class Work>
void forEachSharer(ZtInstance& owner, Work work) {
    if (owner.table->sharers.empty()) return;
    const EntryGuard guard{owner};
    for (ZtInstance* sharer : std::vector{owner.table->sharers}) {
        const auto& sharers = owner.table->sharers;
        if (std::ranges::find(sharers, sharer) != sharers.end()) inOtherReport(*sharer, work);
        throwIfGone(owner);
    }
}

void ztShareSyncOne(ZtInstance& sharer) {
    if (sharer.querySortSwitching) return;
    ++sharer.dataGeneration;
    ztRecalcTableAggregates(sharer);
    ztRecalcGroups(sharer);
    if (sharer.nestedChild) return;

    relayout(sharer);
    ztSetCurrentCell(sharer, sharer.table->rowCount() > 0 ? 0 : -1, 0, true);
    resetEmbeddedObjects(sharer);
    sendScrollToTop(sharer);
    ztInvalidate(sharer, nullptr);
}

template <class Visit>
void forEachDataRow(ZtTable& table, Visit visit) {
    for (ZtRowBuffer* buffer : {&table.dataRows(), &table.filtered(), &table.deleted()}) {
        for (const RowPtr& row : buffer->rows) visit(*row);
    }
}

void join(ZtInstance& owner, ZtInstance& sharer) {
    owner.table->sharers.push_back(&sharer);
    sharer.table->shareOwner = &owner;
    sharer.table->viewIndex = static_cast<uint16_t>(owner.table->sharers.size());
    const int32_t height = detailHeight(sharer);
    forEachDataRow(*owner.table, [&](ZtRow& row) { sharer.table->view(row).height = height; });
    sharer.table->evenRows.reset();  // its views are new
}

// Only the records: no event is raised until both reports are whole again.
void detach(ZtInstance& sharer) {
    ZtTable& table = *sharer.table;
    ZtTable& owner = table.rowSource();
    const size_t view = table.viewIndex;
    forEachDataRow(owner, [&](ZtRow& row) { row.removeView(view); });
    std::erase(owner.sharers, &sharer);
    for (ZtInstance* other : owner.sharers) {
        if (other->table->viewIndex < view) continue;
        --other->table->viewIndex;
        for (const RowPtr& row : other->table->criteriaRows.rows) row->removeView(view);
    }
    for (const RowPtr& row : table.criteriaRows.rows) row->view(0) = std::move(row->view(view));
    table.shareOwner = nullptr;
    table.viewIndex = 0;
    table.evenRows.reset();
    table.contents.groupValues.reset();
    if (!table.showsCriteria) table.firstVisibleRow = table.lastVisibleRow = -1;
}

void release(ZtInstance& sharer) {
    if (sharer.hasNestedReports) ztFreeNestedInstances(sharer);
    detach(sharer);
    inOtherReport(sharer, ztShareSyncOne);
}

int16_t checkColumnsMatch(const ZtTable& a, const ZtTable& b) {
    if (a.columnCount() != b.columnCount()) return ZT_BAD_COLUMN;
    const auto kind = [](const ZtColumnDesc& column) {
        return column.type == ZtColumnType::Date ? ZtColumnType::DateTime : column.type;
    };
    return std::ranges::equal(a.columns, b.columns, {}, kind, kind) ? ZT_OK : ZT_BAD_ARGUMENT;
}

int16_t share(ZtInstance& owner, ZtInstance& sharer) {
    if (const int16_t code = checkColumnsMatch(*owner.table, *sharer.table); code != ZT_OK) return code;
    if (sharer.table->shareOwner == &owner) return ZT_OK;

    ztUnshareData(sharer);
    if (sharer.queryMode) ztQueryModeToggle(sharer, false);
    discardCriteria(sharer);
    const TableContents& own = sharer.table->contents;
    if (!own.primary.empty() || !own.filtered.empty() || !own.deleted.empty()) {
        ztSendMessage(sharer.window, ZTM_RESET, 0, 0);
    }
    throwIfGone(sharer);
    throwIfGone(owner);
    // The host may have shared either of them in the events above.
    if (owner.table->shareOwner || sharer.table->shareOwner || !sharer.table->sharers.empty()) return ZT_BAD_ARGUMENT;

    join(owner, sharer);
    ztShareSyncOne(sharer);
    ztDdztShareTrans(sharer);
    return ZT_OK;
}

}  // namespace

void ztUnshareData(ZtInstance& instance) {
    if (instance.table->shareOwner) release(instance);
    while (!instance.table->sharers.empty()) release(*instance.table->sharers.front());
    throwIfGone(instance);
}

void leaveSharing(ZtInstance& instance) {
    if (instance.table->shareOwner) detach(instance);
    while (!instance.table->sharers.empty()) release(*instance.table->sharers.front());
}

void ztRefreshSharers(ZtInstance& owner) {
    if (!owner.querySortSwitching) forEachSharer(owner, ztShareSyncOne);
}

void ztShareSyncLayout(ZtInstance& owner) {
    forEachSharer(owner, [](ZtInstance& sharer) {
        sharer.table->contents.aggregatesStale = true;
        if (!sharer.nestedChild) refreshViewport(sharer);
    });
}

bool ztShareAcceptAll(ZtInstance& owner) {
    bool accepted = true;
    forEachSharer(owner, [&](ZtInstance& sharer) {
        accepted = accepted && ztAcceptText(sharer);
        if (accepted && !sharer.nestedChild) updateWindow(sharer);
    });
    return accepted;
}

void ztRefreshSharedRowStatus(ZtInstance& owner, int32_t row) {
    invalidateRowStatus(owner, row);
    forEachSharer(owner, [row](ZtInstance& sharer) {
        if (!sharer.nestedChild && !sharer.queryMode) invalidateRowStatus(sharer, row);
    });
}

void ztRefreshSharedItem(ZtInstance& changed, int32_t row, int column) {
    ZtInstance& owner = rowOwnerOf(changed);
    if (owner.table->sharers.empty()) return;
    const auto refresh = [&](ZtInstance& other) {
        if (&other == &changed) return;
        if (other.style & ZT_STYLE_DROP_DOWN) invalidateDropDownColumn(other);
        ztRecalcAll(other);
        if (!other.nestedChild && !other.queryMode) repaintItem(other, row, column);
    };
    const EntryGuard guard{owner};
    if (&owner != &changed) inOtherReport(owner, refresh);
    forEachSharer(owner, refresh);
    throwIfGone(changed);
}

}  // namespace zentable

using namespace zentable;

int16_t ZTAPI ztShareData(HWND primary, HWND secondary) {
    ZtInstance* first = instanceOf(primary);
    if (!first || !first->table || first->nestedChild || primary == secondary) return ZT_BAD_ARGUMENT;
    ZtInstance& owner = rowOwnerOf(*first);
    if (owner.window == secondary) return ZT_BAD_ARGUMENT;
    const EntryGuard guard{owner};
    return onBoundReport(secondary, [&](ZtInstance& sharer) { return share(owner, sharer); });
}

int16_t ZTAPI ztShareDataOff(HWND window) {
    return onReport(window, [](ZtInstance& instance) {
        ztUnshareData(instance);
        return ZT_OK;
    });
}
