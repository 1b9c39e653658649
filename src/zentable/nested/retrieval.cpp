#include "zentable/rows/db/hooks.h"

namespace zentable {

// TODO(nested): the mark that keeps further occurrences from retrieving.
void stopNestedRetrieves(ZtInstance&) {}

}  // namespace zentable
