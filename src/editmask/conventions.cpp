/*
 * Translates the user's regional settings into masks and puts currency symbols on numbers or takes
 * them off. Named date and time masks start as pictures, which emLocaleMask rewrites field by
 * field; a currency mask is built from a digit count. The texts for the halves of the day are
 * shared state that emLoadIntl replaces, so a reference from designator shows the new text after a
 * reload. Month names are loaded at their first use and then stay.
 */
#include "editmask/conventions.h"

#include <array>
#include <charconv>

#include "resources/editmask_ids.h"
#include "support/locale/settings.h"
#include "support/os/module.h"
#include "support/text/ascii.h"

namespace editmask {
namespace {

using support::equalsNoCase;
using support::localeSettings;

std::string morning = "AM";
std::string evening = "PM";

std::string readDesignator(const char* key, const char* fallback) {
    const std::string text = support::intlText(key, fallback).substr(0, 4);
    return text.empty() ? fallback : text;
}

// The field for a run of one letter of a date or time picture; empty when there is none.
std::string_view fieldFor(char letter, size_t run, bool afterHour) {
    // A month becomes "mm" whether written with one letter or up to four, but once an hour has
    // come the same letter means minutes and may run to two. The caller passes just m, d, y, h or
    // s, so the default is the seconds.
    switch (letter) {
    case 'm': return run <= (afterHour ? 2u : 4u) ? "mm" : "";
    case 'd': return run == 3 ? "ddd" : run <= 4 ? "dd" : "";
    case 'y': return run == 2 ? "yy" : run == 4 ? "yyyy" : "";
    case 'h': return run <= 2 ? "hh" : "";
    default: return run <= 2 ? "ss" : "";
    }
}

// Copies a picture into a mask and widens short fields: "M/d/yyyy" becomes "mm/dd/yyyy". A run
// that fieldFor does not know, an "a" that does not begin "am/pm", an unclosed quote or a result
// of 255 characters or more gives nothing.
std::optional<std::string> emLocaleMask(std::string_view picture) {
    const std::string lowered = support::lower(picture);
    std::string mask;
    bool afterHour = false;
    for (size_t at = 0, used = 0; at < picture.size(); at += used) {
        const char c = lowered[at];
        if (std::string_view{"mdyhs"}.find(c) != picture.npos) {
            used = std::min(lowered.find_first_not_of(c, at), lowered.size()) - at;
            const std::string_view field = fieldFor(c, used, afterHour);
            if (field.empty()) return std::nullopt;
            mask += field;
            afterHour |= c == 'h';
        } else if (c == 'a') {
            used = 5;
            if (lowered.compare(at, used, "am/pm") != 0) return std::nullopt;
            mask += picture.substr(at, used);
        } else if (c == '\'' || c == '"') {
            const size_t close = picture.find(c, at + 1);
            if (close == picture.npos) return std::nullopt;
            mask += picture.substr(at + 1, close - at - 1);
            used = close - at + 1;
        } else {
            // A backslash is dropped and the character after it copied. If it ends the picture
            // there is nothing to copy, and the loop stops one past the end.
            used = c == '\\' ? 2 : 1;
            mask += picture.substr(at + used - 1, 1);
        }
    }
    return mask.size() < 255 ? std::optional{mask} : std::nullopt;
}

std::optional<std::string> dateMask() { return emLocaleMask(support::intlText("sShortDate", "mm/dd/yy")); }

std::optional<std::string> timeMask() {
    // The quotes make emLocaleMask copy the separator as it is, even if it holds a field letter.
    const std::string separator = "'" + support::intlText("sTime", ":").substr(0, 9) + "'";
    const bool twelveHours = support::intlNumber("iTime", 1) == 0;
    return emLocaleMask("hh" + separator + "mm" + separator + "ss" + (twelveHours ? " AM/PM" : ""));
}

std::string emCurrencyMask(int digits) {
    const int decimals = std::clamp(localeSettings().currencyDigits, 0, 99);
    std::string mask;
    // The digit count includes the decimals: 9 digits with 2 decimals leave 7 places, which gives
    // "#,###,###.00". A comma goes where a multiple of three places is still to come.
    for (int left = digits - decimals; left > 0; --left) mask += left > 1 && left % 3 == 1 ? "#," : "#";
    if (decimals > 0) mask += '.' + std::string(decimals, '0');
    return mask;
}

}  // namespace

void emLoadIntl() {
    qxshr_intl();  // the separators are those of the display formats, through which numbers are shown
    morning = readDesignator("s1159", "AM");
    evening = readDesignator("s2359", "PM");
}

const std::string& designator(bool afternoon) { return afternoon ? evening : morning; }

std::string_view emMonthName(int month) {
    static const auto names = [] {
        std::array<std::string, 12> loaded;
        for (UINT i = 0; i < loaded.size(); ++i) loaded[i] = support::loadString(IDS_MASK_MONTH + i);
        return loaded;
    }();
    return month >= 0 && month < 12 ? names[month] : std::string_view{};
}

int emMonthFromName(std::string_view name) {
    for (int month = 0; month < 12; ++month) {
        if (equalsNoCase(name, emMonthName(month))) return month;
    }
    return -1;
}

std::optional<std::string> namedDateTimeMask(std::string_view name) {
    if (equalsNoCase(name, "[date]")) return dateMask();
    if (equalsNoCase(name, "[time]")) return timeMask();
    if (!equalsNoCase(name, "[date] [time]") && !equalsNoCase(name, "[date][time]")) return std::nullopt;
    const auto date = dateMask();
    const auto time = timeMask();
    return date && time ? std::optional{*date + ' ' + *time} : std::nullopt;
}

std::optional<std::string> namedCurrencyDigits(std::string_view name) {
    constexpr std::string_view opening = "[currency(";
    const size_t close = name.find(')');
    // The prefix is tested first and holds no closing bracket, so the bracket found lies behind it
    // and the unsigned subtraction cannot wrap.
    if (!name.starts_with(opening) || close == name.npos || close - opening.size() >= 20) return std::nullopt;
    const std::string_view count = support::trim(name.substr(opening.size(), close - opening.size()));
    int digits = 0;
    const auto read = std::from_chars(count.data(), count.data() + count.size(), digits);
    return read.ec == std::errc{} && digits >= 0 && digits < 17 ? std::optional{emCurrencyMask(digits)} : std::nullopt;
}

bool currencyFollows() { return localeSettings().currencyPosition == 1 || localeSettings().currencyPosition == 3; }

std::string withCurrency(const std::string& number) {
    const std::string& symbol = localeSettings().currencySymbol;
    return currencyFollows() ? number + symbol : symbol + number;
}

std::string withoutCurrency(std::string_view text) {
    const std::string& symbol = localeSettings().currencySymbol;
    std::string rest;
    while (!text.empty()) {
        // An empty symbol must not count as found: it would match everywhere, remove nothing and
        // keep the loop running for ever.
        const bool found = !symbol.empty() && text.starts_with(symbol);
        if (!found) rest += text.front();
        text.remove_prefix(found ? symbol.size() : 1);
    }
    return rest;
}

}  // namespace editmask
