/*
 * Holds the user's number and currency conventions and the calendar's names. The conventions start
 * with built-in defaults and are replaced as a whole when qxshr_intl runs, while the names are
 * loaded from the resources once and then kept. The other "intl" keys are not held: intlNumber and
 * intlText go to the profile at each call.
 */
#include "support/locale/settings.h"

#include "resources/values_ids.h"
#include "support/os/module.h"
#include "support/text/ascii.h"

namespace support {
namespace {

constexpr size_t longestName = 29;
constexpr size_t longestCurrencySymbol = 9;

// The names that the parser knows come in pairs, short and full, ordered by the alphabet.
struct MonthRow {
    // The id of the short name; the full name must have the next id.
    UINT id;
    int month;
};
constexpr MonthRow monthRows[] = {
    {IDS_PARSE_APRIL, 4},   {IDS_PARSE_AUGUST, 8},    {IDS_PARSE_DECEMBER, 12}, {IDS_PARSE_FEBRUARY, 2},
    {IDS_PARSE_JANUARY, 1}, {IDS_PARSE_JULY, 7},      {IDS_PARSE_JUNE, 6},      {IDS_PARSE_MARCH, 3},
    {IDS_PARSE_MAY, 5},     {IDS_PARSE_NOVEMBER, 11}, {IDS_PARSE_OCTOBER, 10},  {IDS_PARSE_SEPTEMBER, 9},
};

struct Names {
    CalendarNames shown;
    std::array<std::array<std::string, 2>, 12> parsedMonths;  // from January
};

template <size_t count>
void loadNames(std::array<std::string, count>& names, UINT firstId) {
    // Takes consecutive ids, so the resources must number each group without gaps and in the order
    // of the array.
    for (std::string& name : names) name = loadString(firstId++).substr(0, longestName);
}

// Loaded at the first call and unchanged afterwards, so a reference to the names stays valid.
const Names& names() {
    static const Names once = [] {
        Names loaded;
        loadNames(loaded.shown.shortMonths, IDS_SHORT_MONTHS);
        loadNames(loaded.shown.longMonths, IDS_LONG_MONTHS);
        loadNames(loaded.shown.shortDays, IDS_SHORT_DAYS);
        loadNames(loaded.shown.longDays, IDS_LONG_DAYS);
        // The rows are in alphabetical order, but the names are filed by month, since monthNamed
        // counts its way from January.
        for (const MonthRow& row : monthRows)
            loadNames(loaded.parsedMonths[static_cast<size_t>(row.month - 1)], row.id);
        return loaded;
    }();
    return once;
}

// One shared object: a reference from localeSettings shows the new values after the next
// qxshr_intl.
LocaleSettings& currentSettings() {
    static LocaleSettings settings;
    return settings;
}

}  // namespace

const LocaleSettings& localeSettings() { return currentSettings(); }

const CalendarNames& calendarNames() { return names().shown; }

std::optional<int> monthNamed(std::string_view word) {
    int month = 1;
    for (const auto& [shortName, fullName] : names().parsedMonths) {
        if (equalsNoCase(word, shortName) || equalsNoCase(word, fullName)) return month;
        ++month;
    }
    return std::nullopt;
}

int intlNumber(const char* key, int fallback) { return static_cast<int>(GetProfileIntA("intl", key, fallback)); }

std::string intlText(const char* key, const char* fallback) {
    char text[256] = "";
    GetProfileStringA("intl", key, fallback, text, sizeof text);
    return text;
}

}  // namespace support

void ZTAPI qxshr_intl() {
    using namespace support;
    // The new object is complete before it is assigned, so generation still reads the old count.
    // An empty separator text gives the character 0.
    currentSettings() = {
        .decimalSeparator = intlText("sDecimal", ".")[0],
        .thousandsSeparator = intlText("sThousand", ",")[0],
        .currencySymbol = intlText("sCurrency", "$").substr(0, longestCurrencySymbol),
        .currencyPosition = intlNumber("iCurrency", 0),
        .currencyDigits = intlNumber("iCurrDigits", 2),
        .negativeCurrencyForm = intlNumber("iNegCurr", 0),
        .generation = currentSettings().generation + 1,
    };
    // Loads the names now rather than at their first use; later calls find them loaded.
    names();
}
