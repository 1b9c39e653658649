// The names of the SPARSE statement: the columns whose repeated values are not shown.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// Fills the report's sparseObjects anew. A name or number that finds no object is passed over.
void ztParseSparseNames(ZtInstance& instance);

}  // namespace zentable
