#include "zentable/crosstab/snapshot.h"

namespace zentable {

// TODO(crosstab): nothing is rebuilt yet.
HBITMAP crosstabSnapshot(const ZtInstance&) { return nullptr; }

}  // namespace zentable
