// Describing a crosstab's source columns when no build has kept them yet.
#pragma once

#include <memory>
#include <vector>

#include "zentable/model/forward.h"

namespace zentable {

// A table of the columns that the report's SELECT or procedure gives, prepared with neutral literals for its
// arguments on the report's transaction; null without a transaction, or when the text cannot be prepared or
// described.
std::unique_ptr<ZtTable> ztCrosstabSourceList(ZtInstance& instance);

// The table's retrieval arguments as the bytes of a DbiSelectArgs record: names and type codes.
std::vector<uint8_t> crosstabArgumentList(const ZtTable& table);

}  // namespace zentable
