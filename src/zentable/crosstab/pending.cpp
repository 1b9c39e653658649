#include "zentable/rows/hooks.h"

namespace zentable {

// TODO(crosstab): the source table that a built crosstab sets aside.
ZtTable* crosstabSourceTable(ZtInstance&) { return nullptr; }

}  // namespace zentable
