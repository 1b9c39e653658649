// Dividing a picture among the title, the legend, the bands of the axes and the plot.
#pragma once

#include "bgraph/render/picture.h"

namespace bgraph {

// Derives automatic font heights and the tick lengths from the graph's size.
void bgrAutoSize(BgrGraph& graph);

// Shrinks automatic fonts until long titles fit. False when there is no plot to draw: for want of room, or because the
// title cannot be evaluated or the legend's position is unknown.
bool bgrLayout(Picture& picture);

// Builds the view. In three dimensions the bands of the axes then move to the open sides of the box, and their labels
// shrink with it.
void bgrLayoutView(Picture& picture);

}  // namespace bgraph
