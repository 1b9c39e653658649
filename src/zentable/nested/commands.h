// What the report window's life cycle and commands ask of nested reports.
#pragma once

#include <zentable/connection.h>

#include "zentable/model/objects.h"

namespace zentable {

// Gives a report that holds nested reports, and lies in none, the state that they share.
void makeOutermostNestedState(ZtInstance& instance);

// The report whose window shows a nested child.
ZtInstance& outermostParentOf(ZtInstance& child);

// The retrieve command for a nested child, which is bound to its occurrence.
int32_t retrieveNestedChild(ZtInstance& child, const ZtRetrieveArgs* arguments);

// Detaches the transaction from every child of the detail band that has it.
void ztResetNestedTrans(ZtInstance& parent, DbiTransaction* transaction);

// The window of a composite report's child for the first row, which is added and given its occurrence if need be.
HWND firstNestedWindow(ZtInstance& composite, ReportObject& object);

}  // namespace zentable
