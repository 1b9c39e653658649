/*
 * Lends the primary buffer a list of borrowed row pointers for the length of a scope, and orders
 * moments that may lack a date or a time.
 */
#include "zentable/embedded/row_scope.h"

#include "support/locale/date_time.h"
#include "zentable/model/compare_dates.h"
#include "zentable/rows/aggregates.h"

namespace zentable {

using support::hasDate;
using support::hasTime;

NarrowedRows::NarrowedRows(ZtInstance& instance, int32_t first, int32_t end) : buffer{instance.table->primary()} {
    tableResults(instance);
    setAside.reserve(std::max(end - first, 0));
    for (int32_t row = first; row < end; ++row) setAside.emplace_back(&buffer[row]);
    buffer.rows.swap(setAside);
}

NarrowedRows::~NarrowedRows() {
    buffer.rows.swap(setAside);
    // The rows belong to the list just put back, so the borrowed pointers must let go without
    // freeing them.
    for (RowPtr& borrowed : setAside) static_cast<void>(borrowed.release());
}

int compareMoments(const ShDateTime& a, const ShDateTime& b) {
    if (hasDate(a) != hasDate(b)) return hasDate(a) ? 1 : -1;
    // Without dates, 08:00 against no time gives 1 - 0, so it comes later.
    if (!hasDate(a)) return hasTime(a) && hasTime(b) ? ztCompareTime(a, b) : hasTime(a) - hasTime(b);
    return hasTime(a) || hasTime(b) ? ztCompareDateTime(a, b) : ztCompareDate(a, b);
}

}  // namespace zentable
