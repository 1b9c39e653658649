// The objects that the label layout has repeated.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// Destroys them, and clears whatever refers to them (see ztModifyDestroyObject). Nothing when there are none.
void ztLabelFreeClones(ZtInstance& instance);

}  // namespace zentable
