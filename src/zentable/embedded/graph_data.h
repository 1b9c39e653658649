// Turning the rows in a graph object's range into series, categories and items.
#pragma once

#include <zentable/graph_types.h>

#include "zentable/model/objects.h"

namespace zentable {

// The range is the one around the report's working row. The rows and that row are as before when it returns.
void fillGraph(ZtInstance& instance, const GraphObject& object, BgrGraph* graph);

}  // namespace zentable
