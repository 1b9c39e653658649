#include "zentable/persistence/hooks.h"

namespace zentable {

// TODO(crosstab): the source rows in rows streams.
bool crosstabHasSource(const ZtInstance&) { return false; }
int16_t withCrosstabSource(ZtInstance&, const std::string&, const std::function<int16_t()>&) {
    return ZT_STORAGE_FAILED;
}
int16_t loadCrosstabSource(ZtInstance&, std::vector<ZtColumnDesc>, const std::function<int16_t()>&) {
    return ZT_STORAGE_FAILED;
}

}  // namespace zentable
