#include "zentable/rows/query/select_criteria.h"

namespace zentable {

// TODO(query): criteria and order in the SELECT, and the criteria dialog.
std::string ztSelectAddCriteria(ZtInstance&, std::string_view select) { return std::string{select}; }
std::string ztSelectAddOrder(ZtInstance&, std::string_view select) { return std::string{select}; }
Text askForCriteria(ZtInstance&, const std::string& select) { return select; }

}  // namespace zentable
