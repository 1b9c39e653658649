// Passing the attributes of a report's graph object to its graph, as they evaluate for the working row.
#pragma once

#include <zentable/graph_types.h>

#include "zentable/model/objects.h"

namespace zentable {

// Fonts are sized for the device context.
void setGraphAttributes(ZtInstance& instance, const GraphObject& object, BgrGraph* graph, HDC dc);

// For a graph that moves between the screen and a printer.
void ztGraphSetFontHeights(ZtInstance& instance, const GraphObject& object, BgrGraph* graph, HDC dc);

}  // namespace zentable
