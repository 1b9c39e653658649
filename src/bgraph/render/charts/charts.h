// The chart of each graph type: the shapes that show the data in the plot.
#pragma once

#include "bgraph/render/picture.h"

namespace bgraph {

// Bars lying on their side or standing as columns, by the graph's type.
void bgrDrawBars(Picture& picture);
void bgrDrawStackedBars(Picture& picture);
void bgrDrawBars3D(Picture& picture);

void bgrDrawLines(Picture& picture);
void bgrDrawLines3D(Picture& picture);
void bgrDrawScatter(Picture& picture);

void bgrDrawArea(Picture& picture);
void bgrDrawArea3D(Picture& picture);

void bgrDrawPie(Picture& picture);
void bgrDrawPie3D(Picture& picture);
// One for each item of a single series, else one for each series.
std::vector<BgrValue> pieLabelTexts(BgrGraph& graph);

// The overlay series, which the charts above leave out, as lines over areas or columns, and over lying bars.
void bgrDrawLineOverlays(Picture& picture);
void bgrDrawLineOverlays3D(Picture& picture);
void bgrDrawBarOverlays(Picture& picture);
void bgrDrawBarOverlays3D(Picture& picture);

}  // namespace bgraph
