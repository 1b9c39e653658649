#include "zentable/model/instance.h"
#include "zentable/rows/db/hooks.h"

namespace zentable {

// TODO(crosstab): building the crosstab from the retrieved source rows, which until then are dropped.
void beginCrosstabRetrieve(ZtInstance&) {}
void endCrosstabRetrieve(ZtInstance&) {}
std::unique_ptr<ZtTable> takeCrosstabSource(ZtInstance&) { return nullptr; }
void ztCrosstabRebuild(ZtInstance& instance, std::unique_ptr<ZtTable> table) { instance.table = std::move(table); }

}  // namespace zentable
