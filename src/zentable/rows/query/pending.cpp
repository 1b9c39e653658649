#include "zentable/rows/hooks.h"

namespace zentable {

// TODO(query): query mode and the sort dialog.
bool ztQueryModeToggle(ZtInstance&, bool) { return false; }
void discardCriteria(ZtInstance&) {}
Text ztSortDialog(ZtInstance&) { return std::nullopt; }
bool ztQueryParseCell(ZtInstance&, std::string_view, int, int32_t) { return false; }

}  // namespace zentable
