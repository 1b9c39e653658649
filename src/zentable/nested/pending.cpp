/*
 * Answers nested-report calls as for a report that stands alone: lookups give the report itself or
 * null, binds and the retrieve report failure, and the rest change nothing.
 */
#include "zentable/nested/commands.h"
#include "zentable/rows/hooks.h"

namespace zentable {

// TODO(nested): occurrences; until then no report is a nested child.
void makeOutermostNestedState(ZtInstance&) {}
ZtInstance& outermostParentOf(ZtInstance& child) { return child; }
int32_t retrieveNestedChild(ZtInstance&, const ZtRetrieveArgs*) { return -1; }
void ztResetNestedTrans(ZtInstance&, DbiTransaction*) {}
HWND firstNestedWindow(ZtInstance&, ReportObject&) { return nullptr; }
bool ztNestedBindCurrent(ZtInstance&) { return false; }
bool ztNestedBindSelf(ZtInstance&) { return false; }
// Keeps no count of bindings, so a call after a refused bind is harmless.
void ztNestedUnbind(ZtInstance&) {}
void ztNestedCopyBack(ZtInstance&) {}
void ztNestedResetLayout(ZtInstance&) {}
ZtInstance* nestedParentOf(const ZtInstance&) { return nullptr; }
void ztFreeNestedInstances(ZtInstance&) {}

}  // namespace zentable
