#include "zentable/rows/db/hooks.h"

namespace zentable {

// TODO(ole-report): reading and writing blob columns.
bool ztOleBlobRetrieve(ZtInstance&, DbiTransaction&, int32_t) { return true; }
bool ztOleBlobUpdate(ZtInstance&, DbiTransaction&, ZtBufferId, int32_t, std::string&) { return true; }

}  // namespace zentable
