// What the report's graph and OLE objects share when they work over a range of its rows.
#pragma once

#include <vector>

#include "zentable/model/instance.h"

namespace zentable {

// For a scope the primary buffer holds only the rows [first, end), which may be reordered at will. Values over all rows
// are computed before, so that none is taken from the range.
class NarrowedRows {
public:
    NarrowedRows(ZtInstance& instance, int32_t first, int32_t end);
    NarrowedRows(const NarrowedRows&) = delete;
    ~NarrowedRows();

private:
    ZtRowBuffer& buffer;
    std::vector<RowPtr> setAside;
};

// A moment without a date comes first, and among those one without a time.
int compareMoments(const ShDateTime& a, const ShDateTime& b);

}  // namespace zentable
