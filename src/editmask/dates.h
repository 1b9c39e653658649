// Dates and times in the text of a mask: reading their fields, and the day of the year.
#pragma once

#include "editmask/mask.h"

namespace editmask {

bool emIsLeapYear(int year);
// The month counts from 0; any other month has 31 days.
int emDaysInMonth(int year, int month);
int emDayOfYear(const ShDateTime& date);
// A day beyond the year gives a day beyond December.
void emMonthDayFromDayOfYear(ShDateTime& date, int dayOfYear);

// The characters of a field, as far as the text has them.
std::string_view fieldText(std::string_view text, const Slot& field);
// The number in the field of that role: a full year, a month from 1 (0 when unknown). Nothing when the mask has no
// such field or it holds no number.
std::optional<int> fieldNumber(const Mask& mask, std::string_view text, Role role);
bool showsAfternoon(const Mask& mask, std::string_view text);
void showDesignator(const Slot& field, std::string& text, bool afternoon);

// The fields as they stand, unchecked; nothing when the text has not the shape of the mask.
std::optional<ShDateTime> readFields(const Mask& mask, std::string_view text);
// A text in the user's own order; the parts that the kind lacks are missing.
std::optional<ShDateTime> parseAs(Kind kind, std::string_view text);
// A canonical text, or else one in the shape of the mask, or else one in the user's order.
std::optional<ShDateTime> readDateTime(const Mask& mask, std::string_view text);

}  // namespace editmask
