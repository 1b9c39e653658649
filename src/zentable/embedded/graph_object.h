// The graphs behind a report's graph objects: built from the rows when they are painted, and dropped when those change.
#pragma once

#include <zentable/graph_types.h>

#include "zentable/model/objects.h"

#include <functional>

namespace zentable {

// Builds or refreshes the object's graph for the report's working row, and hands it to `draw`. The device context is
// the one it will be drawn on. A graph of less than all rows is destroyed afterwards. Does nothing when it is entered
// again for the same object. May throw ReportGone.
void drawGraphObject(ZtInstance& instance, GraphObject& object, SIZE size, HDC dc,
                     const std::function<void(BgrGraph*)>& draw);

// While drawGraphObject runs for the object.
bool isGraphBusy(const GraphObject& object);

// Null when it has none at present.
BgrGraph* graphOf(const GraphObject& object);

// A busy graph is left alone.
void ztGraphDestroy(GraphObject& object);
void ztGraphDestroyAll(ZtInstance& instance);

}  // namespace zentable
