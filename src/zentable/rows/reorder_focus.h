// The current cell while a sort or a filter moves the rows under it. The host hears of the move to row 1 as of any
// other move: the row focus event when the current row's number changes, as after a retrieve, then the item focus
// event.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// Before the rows move: takes the editor off the current cell and leaves the row current. In a report whose current
// row is the selected one, the selection leaves the current record, wherever the move takes it.
void leaveCurrentCellForReorder(ZtInstance& instance);

// After the rows moved: makes row 1 and the first cell current, with the events, and in a report whose current row
// is the selected one selects it.
void enterFirstCellAfterReorder(ZtInstance& instance);

}  // namespace zentable
