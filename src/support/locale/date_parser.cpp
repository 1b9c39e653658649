// Reads dates and times as users type them. Numbers fill seven fields by their position in the text.
#include "support/locale/date_time.h"
#include "support/locale/settings.h"
#include "support/text/ascii.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace support {
namespace {

// The order carries meaning: positions 0 to 2 are the date, in the user's order, while from Hour
// on a position and its field are the same number.
enum Field : size_t { Year, Month, Day, Hour, Minute, Second, Fraction, FieldCount };

// By the value of "iDate".
constexpr Field dateOrders[3][3] = {{Month, Day, Year}, {Day, Month, Year}, {Year, Month, Day}};
constexpr int yearFirst = 2;

// Limits for a number as typed, before a two-digit year is completed. Day allows 31 in any month;
// read checks it against the month at the end.
struct FieldRange {
    uint32_t lowest;
    uint32_t highest;
    int error;
};
constexpr FieldRange fieldRanges[FieldCount] = {
    {0, 9999, SH_DATE_BAD_YEAR},        {1, 12, SH_DATE_BAD_MONTH},  {1, 31, SH_DATE_BAD_DAY},
    {0, 23, SH_DATE_BAD_HOUR},          {0, 59, SH_DATE_BAD_MINUTE}, {0, 59, SH_DATE_BAD_SECOND},
    {0, 999'999, SH_DATE_BAD_FRACTION},
};

// Nineteen digits fit a uint64_t, so from_chars cannot overflow on a run that passes this limit.
constexpr size_t longestToken = 19;

// Reads the digits as a decimal fraction, filled with zeros to six places: "5" gives 500000 and
// "05" gives 50000. Digits behind the sixth are dropped.
int microsecondsOf(std::string_view digits) {
    int microseconds = 0;
    for (size_t i = 0; i < 6; ++i) microseconds = microseconds * 10 + (i < digits.size() ? digits[i] - '0' : 0);
    return microseconds;
}

// Consumes the text from the left, one token at a time. position_ says which field the next number
// or month name fills, and a token that does not fit there ends the reading with an error code.
class FieldReader {
public:
    // A date covers positions 0 to 2, a time 3 to 6, and any other mode 0 to 6. userOrder belongs
    // to the caller, so an order found here outlives this reader.
    FieldReader(std::string_view text, int mode, std::optional<int>& userOrder)
        : text_{text},
          wantsDate_{mode != SH_PARSE_TIME},
          wantsTime_{mode != SH_PARSE_DATE},
          position_{wantsDate_ ? size_t{0} : size_t{Hour}},
          lastPosition_{wantsTime_ ? size_t{Fraction} : size_t{2}},
          userOrder_{userOrder} {}

    int read() {
        while (!text_.empty()) {
            if (const int error = readNext()) return error;
        }
        // A time needs its hour at least. When both parts are wanted the hour may be missing, and
        // store then gives midnight.
        if (!wantsDate_) return fields_[Hour] ? SH_DATE_OK : SH_DATE_BAD_SYNTAX;
        if (!fields_[Year] || !fields_[Month] || !fields_[Day]) return SH_DATE_BAD_SYNTAX;
        // Checked last, because the day may be typed before the month and year it depends on. 30
        // February passes the field ranges and fails here.
        return get(Day) > daysInMonth(get(Year), get(Month)) ? SH_DATE_BAD_DAY : SH_DATE_OK;
    }

    // Meant for after read has answered SH_DATE_OK. A part the mode leaves out gets its "none"
    // mark in year or hour, and its other members keep what the caller had.
    void store(ShDateTime& value) const {
        const ShDateTime all = makeDateTime(get(Year), get(Month), get(Day), get(Hour), get(Minute), get(Second),
                                            static_cast<uint32_t>(get(Fraction)));
        value.year = wantsDate_ ? all.year : int16_t{SH_NO_DATE};
        value.hour = wantsTime_ ? all.hour : uint8_t{SH_NO_TIME};
        if (wantsDate_) {
            value.month = all.month;
            value.day = all.day;
        }
        if (wantsTime_) {
            value.minute = all.minute;
            value.second = all.second;
            value.microseconds = all.microseconds;
        }
    }

private:
    int get(Field field) const { return fields_[field].value_or(0); }

    // win.ini is slow, so it is asked only when a text leaves the order open.
    Field fieldAt(size_t position) {
        if (position >= Hour) return static_cast<Field>(position);
        if (startsWithYear_) return dateOrders[yearFirst][position];
        if (!userOrder_) userOrder_ = intlNumber("iDate", 0);
        // Values of "iDate" other than 1 and 2 count as 0, which also keeps the index inside the
        // table.
        return dateOrders[*userOrder_ == 1 || *userOrder_ == yearFirst ? *userOrder_ : 0][position];
    }

    // Whether a separator may stand here. It has to follow a filled field, so a text cannot begin
    // with one, but it does not move the position, so several in a row pass.
    bool previousIsSet() {
        if (position_ == Hour) return wantsDate_;
        return position_ > 0 && fields_[fieldAt(position_ - 1)];
    }

    int readNext() {
        const char c = text_.front();
        // Tested before the position limit and before words, as the marker may follow the last
        // field and would otherwise be taken for a month name.
        if (fields_[Hour] && startsWithNoCase(text_, "am")) return readHalfOfDay(false);
        if (fields_[Hour] && startsWithNoCase(text_, "pm")) return readHalfOfDay(true);
        if (c != ' ') {
            if (position_ > lastPosition_) return SH_DATE_BAD_SYNTAX;
            if (isDigit(c)) return readNumber(takeRun(isDigit));
            if (isAlpha(c)) return readWord(takeRun(isAlpha));
            const bool isSeparator = c == '-' || c == '/' || c == ',' || c == '.' || c == ':';
            if (!isSeparator || !previousIsSet()) return SH_DATE_BAD_SYNTAX;
        }
        text_.remove_prefix(1);
        return SH_DATE_OK;
    }

    std::string_view takeRun(bool (*belongs)(int)) {
        const std::string_view run{text_.begin(), std::ranges::find_if_not(text_, belongs)};
        text_.remove_prefix(run.size());
        return run;
    }

    int readHalfOfDay(bool afternoon) {
        int& hour = *fields_[Hour];
        // Refuses "13 pm" and "0:00 am". After that 12 am becomes 0, 12 pm becomes 0 + 12 = 12,
        // and 5 pm becomes 17.
        if (afternoon ? hour > 12 : hour == 0 && get(Minute) == 0) return SH_DATE_BAD_HOUR;
        if (hour == 12) hour = 0;
        if (afternoon) hour += 12;
        text_.remove_prefix(2);
        position_ = lastPosition_;
        return SH_DATE_OK;
    }

    int readNumber(std::string_view digits) {
        if (digits.size() > longestToken) return SH_DATE_BAD_SYNTAX;
        // Has to come before fieldAt, which depends on it: "2024-03-05" is read as year, month,
        // day whatever the user's order.
        if (position_ == 0 && digits.size() == 4) startsWithYear_ = true;
        const Field field = fieldAt(position_++);
        uint64_t number = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (number < fieldRanges[field].lowest || number > fieldRanges[field].highest) return fieldRanges[field].error;

        // A year has four digits or two: "49" becomes 2049 and "50" becomes 1950.
        if (field == Year && digits.size() != 4) {
            if (digits.size() != 2) return SH_DATE_BAD_YEAR;
            number += number < 50 ? 2000 : 1900;
        }
        fields_[field] = field == Fraction ? microsecondsOf(digits) : static_cast<int>(number);
        return SH_DATE_OK;
    }

    int readWord(std::string_view word) {
        // A name counts only where the order expects the month, so "5 March 2024" needs day,
        // month, year.
        if (word.size() > longestToken || fieldAt(position_++) != Month) return SH_DATE_BAD_SYNTAX;
        fields_[Month] = monthNamed(word);
        return fields_[Month] ? SH_DATE_OK : SH_DATE_BAD_SYNTAX;
    }

    std::string_view text_;
    const bool wantsDate_;
    const bool wantsTime_;
    size_t position_;
    const size_t lastPosition_;
    std::optional<int>& userOrder_;
    bool startsWithYear_ = false;
    std::array<std::optional<int>, FieldCount> fields_;
};

// The parser of the innermost HeldDateOrder, if any.
DateTimeParser* heldParser = nullptr;

}  // namespace

int DateTimeParser::parse(ShDateTime& value, std::string_view text, int mode) {
    FieldReader reader{text, mode, dateOrder_};
    const int error = reader.read();
    // On an error the caller's value stays as it was.
    if (!error) reader.store(value);
    return error;
}

std::optional<ShDateTime> parseDateTime(std::string_view text, int mode) {
    ShDateTime value{};
    DateTimeParser fresh;
    DateTimeParser& parser = heldParser ? *heldParser : fresh;
    return parser.parse(value, text, mode) == SH_DATE_OK ? std::optional{value} : std::nullopt;
}

// An inner object puts the outer parser back in place of itself, so its own parser_ goes unused.
// Restoring previous_ requires that they end in reverse order, as nested scopes do.
HeldDateOrder::HeldDateOrder() : previous_{std::exchange(heldParser, heldParser ? heldParser : &parser_)} {}

HeldDateOrder::~HeldDateOrder() { heldParser = previous_; }

}  // namespace support

int32_t ZTAPI shdtParse(ShDateTime* value, const char* text, int32_t mode) {
    // A fresh parser for each call: the date order is not remembered, and a HeldDateOrder has no
    // effect here.
    return support::DateTimeParser{}.parse(*value, support::orEmpty(text), mode);
}
