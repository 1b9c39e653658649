// The run-time indexes that painting and editing rely on.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// The message title of a report that has an environment and no title of its own.
constexpr char hostedTitle[] = "Tandemorplex OCX Zentable";

// Builds the name index, the sparse list, the code tables, the tab order with its editors and the grid's columns.
// Needed after a compile or load, and after objects or columns were added or removed.
void ztPrepareRuntime(ZtInstance& instance);

// Appends a column object to the tab-order array, which must then be sorted, and gives it its editor.
void ztRegisterTabObject(ZtInstance& instance, ColumnObject& object);
// The same without the editor.
void appendToTabOrder(ZtInstance& instance, ColumnObject& object);

// Moves the definition's own rows into the primary buffer.
void ztApplyPendingValues(ZtInstance& instance);

}  // namespace zentable
