#include "zentable/rows/query/query_commands.h"

namespace zentable {

// TODO(query): the criteria and the sort row.
void ztQueryClear(ZtInstance&) {}
void ztQuerySortToggle(ZtInstance&) {}
void carryCriteria(ZtInstance&, ZtTable&, std::span<const uint16_t>) {}

}  // namespace zentable
