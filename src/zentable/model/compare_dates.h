// The order of date and time values. Each answers a negative number when a comes first, 0, or a positive number.
#pragma once

#include <zentable/date_time.h>

namespace zentable {

int ztCompareDate(const ShDateTime& a, const ShDateTime& b);

// A value without a time part comes before every time.
int ztCompareTime(const ShDateTime& a, const ShDateTime& b);

// Dates first; a date without a time comes before midnight of its day.
int ztCompareDateTime(const ShDateTime& a, const ShDateTime& b);

}  // namespace zentable
