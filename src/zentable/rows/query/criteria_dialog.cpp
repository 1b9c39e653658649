#include "zentable/rows/query/select_criteria.h"
namespace zentable {
// TODO(query): the criteria dialog.
Text askForCriteria(ZtInstance&, const std::string& select) { return select; }
}  // namespace zentable
