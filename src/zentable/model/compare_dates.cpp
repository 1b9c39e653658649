#include "zentable/model/compare_dates.h"

#include "support/locale/date_time.h"

namespace zentable {

int ztCompareDate(const ShDateTime& a, const ShDateTime& b) {
    if (a.year != b.year) return a.year - b.year;
    if (a.month != b.month) return a.month - b.month;
    return a.day - b.day;
}

int ztCompareTime(const ShDateTime& a, const ShDateTime& b) {
    if (!support::hasTime(a) || !support::hasTime(b)) return support::hasTime(a) - support::hasTime(b);
    if (a.hour != b.hour) return a.hour - b.hour;
    if (a.minute != b.minute) return a.minute - b.minute;
    if (a.second != b.second) return a.second - b.second;
    return (a.microseconds > b.microseconds) - (a.microseconds < b.microseconds);
}

int ztCompareDateTime(const ShDateTime& a, const ShDateTime& b) {
    const int byDate = ztCompareDate(a, b);
    return byDate != 0 ? byDate : ztCompareTime(a, b);
}

}  // namespace zentable
