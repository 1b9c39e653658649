// The built-in data with which a graph previews itself. Each kind replaces whatever the graph held.
#pragma once

#include <zentable/graph_types.h>

namespace bgraph {

void bgrCreateTestData(BgrGraph& graph);
void bgrCreateSampleData(BgrGraph& graph, bool threeSeries);

// Builds the data anew, to suit changed settings. False, with nothing done, when the graph shows its own.
bool bgrReapplyTestData(BgrGraph& graph);

}  // namespace bgraph
