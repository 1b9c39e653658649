// What a dynamic crosstab takes over from a new source design before its objects are copied: the design's groups,
// header bands, summary height and sparse columns.
#pragma once

#include "zentable/model/instance.h"

namespace zentable {

// Replaces the instance's header bands and groups by copies of the design's, without their objects, gives its summary
// band the design's height, and takes its sparse columns.
void ztCrosstabCopyStructure(ZtInstance& instance, const ZtInstance& design);

}  // namespace zentable
