#include "zentable/rows/query/required.h"

namespace zentable {

// TODO(query): there are no criteria yet.
std::optional<DataCell> ztQueryFindRequired(ZtInstance&, DataCell) { return std::nullopt; }

}  // namespace zentable
