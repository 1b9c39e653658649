// What Describe, Modify, printing and the crosstab builder ask of grid columns and the selection of cells. Without a
// column table the column calls do nothing.
#pragma once

#include <string>
#include <vector>

#include "zentable/model/forward.h"

namespace zentable {

// The column object or computed field of each grid column, from left to right.
std::vector<ZtObject*> gridColumnObjects(ZtInstance& instance);
// Builds the column table anew and lays it out.
void ztGridReset(ZtInstance& instance);
// Orders the columns by the positions of their objects.
void ztGridResortColumns(ZtInstance& instance);
// Puts the columns side by side, this many pixels apart, and on paper page by page.
void ztGridLayoutColumns(ZtInstance& instance, int gap = 2);

// Building a table by hand: an empty one, a further column, and a further object of the column at an index. A column's
// own object has to be added to it like any other.
void ztGridColumnsAlloc(ZtInstance& instance, int count);
void ztGridColumnAdd(ZtInstance& instance, ZtObject& object);
void ztGridColumnAddObject(ZtInstance& instance, int index, ZtObject& object);

// These three take any report: the selected cells as ranges, their texts, and selecting by ranges (false: refused).
std::string ztSelectionString(ZtInstance& instance);
std::string ztSelectionText(ZtInstance& instance);
bool ztSelectionParse(ZtInstance& instance, const std::string& ranges);

}  // namespace zentable
