// Several report windows on the rows of one. A sharer holds no copy: its table's accessors lead to the owner's rows.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// Ends the sharing of a sharer with its owner, or of an owner with all its sharers.
void ztUnshareData(ZtInstance& instance);

// The same for a report that is being destroyed, and so needs no bringing up to date.
void leaveSharing(ZtInstance& instance);

// After an operation on the owner's rows: aggregates, groups, layout, first cell and top position of every sharer.
void ztRefreshSharers(ZtInstance& owner);

// During a retrieve: only the sharers' visible rows and scroll bars.
void ztShareSyncLayout(ZtInstance& owner);

// Has every sharer accept its editor's text; false at the first refusal.
bool ztShareAcceptAll(ZtInstance& owner);

// A 0-based row's status has changed (allVisibleRows: of any row): repaints it in the owner and every sharer whose
// band colour may follow it.
void ztRefreshSharedRowStatus(ZtInstance& owner, int32_t row);

// Repaints an item of a 0-based row in every window that shows it, except the one that changed it.
void ztRefreshSharedItem(ZtInstance& changed, int32_t row, int column);

}  // namespace zentable
