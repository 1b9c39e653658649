// The legend: the names of a graph's series, or of a pie's categories, each beside a key.
#pragma once

#include "bgraph/render/picture.h"

namespace bgraph {

int legendEntryCount(const BgrGraph& graph);
// A single series needs no legend.
bool hasLegend(const BgrGraph& graph);
// The size of the largest entry text.
SIZE bgrLegendSize(Picture& picture);
// Stops at an entry whose text cannot be evaluated.
void bgrDrawLegend(Picture& picture);

}  // namespace bgraph
