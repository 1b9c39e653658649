// The user's conventions as masks need them: month names, the halves of the day, and the named masks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace editmask {

// Reads win.ini again.
void emLoadIntl();

const std::string& designator(bool afternoon);

// Months count from 0. The name is empty for any other index, and the index -1 for any other name.
std::string_view emMonthName(int month);
int emMonthFromName(std::string_view name);

// The mask that "[date]", "[time]" or both stand for.
std::optional<std::string> namedDateTimeMask(std::string_view name);
// The mask that "[currency(n)]" stands for, without its symbol.
std::optional<std::string> namedCurrencyDigits(std::string_view name);

bool currencyFollows();
std::string withCurrency(const std::string& number);
std::string withoutCurrency(std::string_view text);

}  // namespace editmask
