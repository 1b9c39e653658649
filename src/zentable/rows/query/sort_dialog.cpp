#include "zentable/rows/hooks.h"
namespace zentable {
// TODO(query): the sort dialog.
Text ztSortDialog(ZtInstance&) { return std::nullopt; }
}  // namespace zentable
