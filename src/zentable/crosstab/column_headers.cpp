#include "zentable/crosstab/column_headers.h"

namespace zentable {

// TODO(crosstab): no columns are generated yet.
const std::string* crosstabHeaderText(const ZtColumnDesc&, int) { return nullptr; }

}  // namespace zentable
