#include "zentable/persistence/hooks.h"

namespace zentable {

// TODO(nested): the rows and definitions of nested occurrences in report files.
bool ztSaveNestedData(IStorage&, ZtNestedRowSlots&, int32_t) { return true; }
void withNestedChild(ZtInstance&, ReportObject&, const std::function<void(ZtInstance&)>&) {}
NestedPlace nestedPlaceOf(const ZtInstance&) { return {}; }

}  // namespace zentable
