// What expressions read from the generated columns of a crosstab.
#include "zentable/expression/inputs.h"

namespace zentable {

// TODO(crosstab): ztCrosstabColumnIsValue, and by header ztCrosstabColumnMatches.
bool isCrosstabValueColumn(ZtInstance&, int, const CrosstabRef&, bool) { return false; }

}  // namespace zentable
