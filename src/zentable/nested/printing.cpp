#include "zentable/nested/printing.h"

#include "zentable/nested/changes.h"

namespace zentable {

// Each occurrence is measured for the output that it is used on, so a change of device only has them measured again.
void prepareNestedForDevice(ZtInstance& instance) { ztNestedMarkStale(instance); }
void returnNestedToScreen(ZtInstance& instance) { ztNestedMarkStale(instance); }

}  // namespace zentable
