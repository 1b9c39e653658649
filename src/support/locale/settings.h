// The user's conventions as qxshr_intl last read them, the calendar's names, and the other "intl" keys of win.ini.
#pragma once

#include <zentable/locale.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace support {

struct LocaleSettings {
    char decimalSeparator = '.';  // 0 when the user wants none
    char thousandsSeparator = ',';
    std::string currencySymbol = "$";
    int currencyPosition = 0;
    int currencyDigits = 2;
    int negativeCurrencyForm = 0;
    unsigned generation = 0;  // advanced at every reading, so that what was made from older settings can be dropped
};

struct CalendarNames {
    std::array<std::string, 12> shortMonths;
    std::array<std::string, 12> longMonths;
    std::array<std::string, 7> shortDays;  // from Sunday
    std::array<std::string, 7> longDays;
};

const LocaleSettings& localeSettings();
const CalendarNames& calendarNames();
// The month, from 1, whose three-letter or full name this is in any case.
std::optional<int> monthNamed(std::string_view word);

// These read win.ini on every call: keep them out of loops over rows. A text is cut at 255 characters.
int intlNumber(const char* key, int fallback);
std::string intlText(const char* key, const char* fallback);

}  // namespace support
