// The few things that the lower rooms tell the window. The window defines them.
#pragma once

#include <windows.h>

#include "zentable/model/dependency_list.h"

namespace zentable {

constexpr int32_t allVisibleRows = -1;

// A client rectangle, or all of the client area for null, without erasing. For a nested child: in its parent's window.
void ztInvalidate(ZtInstance& instance, const RECT* area);

// The object's area in a 0-based row, or in all visible rows.
void ztInvalidateObject(ZtInstance& instance, ZtObject& object, int32_t row, bool withBorder = true);
void ztInvalidateDependents(ZtInstance& instance, const DependencyList& list, int32_t row);

// Builds the column list of a grid or crosstab.
void ztGridInit(ZtInstance& instance);

}  // namespace zentable
