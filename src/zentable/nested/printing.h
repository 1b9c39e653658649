// What a print or a metafile asks of the reports nested in the one being drawn.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// The report has taken on the device's resolution, margins and page, and is about to be laid out for it.
void prepareNestedForDevice(ZtInstance& instance);
// The report is back on the screen, and is about to be laid out again.
void returnNestedToScreen(ZtInstance& instance);

}  // namespace zentable
