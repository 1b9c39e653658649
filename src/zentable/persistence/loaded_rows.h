// Bringing a report up to date after rows were loaded into it. Both may throw ReportGone.
#pragma once

#include "zentable/model/forward.h"
#include "zentable/persistence/compound_file.h"

namespace zentable {

// Where a report file keeps the rows of nested and drop-down reports.
constexpr std::string_view nestedRowsStorage = "neststg";

// Whether rows that were merely appended are not yet in their places.
bool rowsNeedLayout(const ZtInstance& instance);

// The sort and the filter.
void orderLoadedRows(ZtInstance& instance);

// Aggregates, groups, layout, sharers and the window. Nested occurrences take their rows from `nestedRows`, which may
// be null. A nested child is left for its parent to lay out and paint.
void showLoadedRows(ZtInstance& instance, IStorage* nestedRows);

}  // namespace zentable
