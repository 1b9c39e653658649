// The child reports that serve as the lists of drop-down columns: opening them and giving them their rows.
// ztDdztShareTrans is in rows/hooks.h.
#pragma once

#include <windows.h>

#include "zentable/model/forward.h"

namespace zentable {

// A hidden popup with the report that the column names; null when there is none, or it would contain itself.
HWND openDropDownReport(ZtInstance& instance, ColumnObject& column, DWORD style);

// One child report takes the place of another, and gets its transaction and its rows. Either may be null.
void passDropDownRows(HWND from, HWND to);

}  // namespace zentable
