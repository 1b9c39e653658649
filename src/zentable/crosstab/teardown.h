// Emptying a dynamic crosstab before it is generated again: every object that the last build made goes, and the
// crosstab definition stays.
#pragma once

#include "zentable/model/instance.h"

namespace zentable {

// Destroys every object of every band of the instance except its crosstab definition, and forgets the tab order.
void ztCrosstabDestroyGenerated(ZtInstance& instance);

}  // namespace zentable
