/*
 * Turns one press into a new text: emSpinStep picks the routine for the code table, for numbers or
 * for dates and times, and that routine works out the next value and commits its text. Numbers are
 * stepped as a whole, dates and times by the field under the caret. EN_CHANGE goes out last, and
 * as the parent may destroy the control on a notification, the caller has to hold a StateRef.
 */
#include "editmask/spin_step.h"

#include <tuple>

#include "editmask/dates.h"
#include "editmask/numbers.h"
#include "editmask/values.h"
#include "support/decimal/decimal.h"
#include "support/locale/date_time.h"

namespace editmask {
namespace {

using namespace support;

bool less(double a, double b) { return a < b; }
bool less(const SHDEC& a, const SHDEC& b) { return CompareDecimal(&a, &b) < 0; }

double plus(double value, int step) { return value + step; }
// A sum that AddDecimal refuses leaves the value as it was, so the step has no effect.
SHDEC plus(SHDEC value, int step) {
    SHDEC amount{}, sum{};
    return AddDecimal(&sum, &value, ConvLongToDecimal(&amount, step)) ? sum : value;
}

// Works on the numbers as they are shown, in which the range and the increment of a percent mask are given too.
template <class Number>
std::optional<Number> steppedNumber(const EmState& state, bool up) {
    const auto read = [&](const std::string& plain) { return std::get<Number>(numberValue(state.mask.kind, plain)); };
    const Number value = read(shownNumber(state.mask, state.line().text));
    const Number minimum = read(plainNumber(state.spin.minimum));
    const Number maximum = read(plainNumber(state.spin.maximum));
    // A maximum equal to zero counts as no maximum.
    const bool bounded = less(maximum, Number{}) || less(Number{}, maximum);
    const auto tooLarge = [&](const Number& number) { return bounded && less(maximum, number); };

    const Number next = plus(value, up ? state.spin.increment : -state.spin.increment);
    // With a range of 0 to 10 and an increment of 3, up from 9 would give 12 and is refused, while
    // up from a typed 11 goes to 0. Down from 2 is refused, down from -1 goes to 10, and down from
    // 20 would give 17 and so becomes 10 as well.
    if (up) {
        if (tooLarge(value)) return minimum;
        if (tooLarge(next)) return std::nullopt;
        return less(next, minimum) && (bounded || state.mask.kind == Kind::Number) ? minimum : next;
    }
    if (less(value, minimum)) return bounded ? std::optional{maximum} : std::nullopt;
    if (less(next, minimum)) return std::nullopt;
    return tooLarge(next) ? maximum : next;
}

template <class Number>
void emSpinNumber(EmState& state, bool up) {
    const auto next = steppedNumber<Number>(state, up);
    if (!next) return;
    const EmFormatResult shown = emFormatValue(state.mask, nullptr, unscaled(state.mask, *next));
    state.overwrite = state.mask.overwrites();
    state.firstPosition = shown.caret;
    state.commit({shown.text, 0, static_cast<int>(shown.text.size())});
}

// By the parts that both have.
bool isBefore(const ShDateTime& a, const ShDateTime& b) {
    const auto date = [](const ShDateTime& v) { return std::tuple{v.year, v.month, v.day}; };
    const auto time = [](const ShDateTime& v) { return std::tuple{v.hour, v.minute, v.second, v.microseconds}; };
    // Values with no part in common are not before each other either way, so such a bound excludes
    // nothing.
    if (hasDate(a) && hasDate(b) && date(a) != date(b)) return date(a) < date(b);
    return hasTime(a) && hasTime(b) && time(a) < time(b);
}

struct DateRange {
    explicit DateRange(const EmState& state) {
        const HeldDateOrder oneReading;  // for both bounds
        if (!state.spin.minimum.empty()) minimum = readDateTime(state.mask, state.spin.minimum);
        if (!state.spin.maximum.empty()) maximum = readDateTime(state.mask, state.spin.maximum);
        // Bounds in the wrong order are both dropped, as if no range had been given.
        if (minimum && maximum && isBefore(*maximum, *minimum)) minimum = maximum = std::nullopt;
    }

    // The bound that takes the place of a value outside the range, which is a circle.
    std::optional<ShDateTime> replacement(const ShDateTime& value, bool up) const {
        // Up leads to the minimum and down to the maximum, whichever side the value left by. If
        // that bound is missing there is no replacement, and the stepped value stands.
        const bool outside = (minimum && isBefore(value, *minimum)) || (maximum && isBefore(*maximum, value));
        auto bound = outside ? start(up) : std::nullopt;
        if (bound) bound->year = std::min<int16_t>(bound->year, 3000 - SH_YEAR_BASE);
        return bound;
    }
    std::optional<ShDateTime> start(bool up) const { return up ? minimum : maximum; }

    std::optional<ShDateTime> minimum;
    std::optional<ShDateTime> maximum;
};

int wrapped(int value, bool up, int lowest, int highest) {
    if (up) return value >= highest ? lowest : value + 1;
    return value <= lowest || value > highest ? highest : value - 1;
}

// A field wraps without carrying into the next. False when it cannot step.
bool stepField(ShDateTime& value, const Slot& field, bool up, int years, bool bounded) {
    const auto turn = [&](uint8_t& part, int lowest, int highest) {
        part = static_cast<uint8_t>(wrapped(part, up, lowest, highest));
        return true;
    };
    switch (field.role) {
    case Role::Day: return turn(value.day, 1, emDaysInMonth(fullYear(value), value.month));
    case Role::Month: return turn(value.month, 0, 11);
    case Role::Hour: return turn(value.hour, 0, 23);
    case Role::Minute: return turn(value.minute, 0, 59);
    case Role::Second: return turn(value.second, 0, 59);
    case Role::DayOfYear:
        emMonthDayFromDayOfYear(value, wrapped(emDayOfYear(value), up, 1, emIsLeapYear(fullYear(value)) ? 366 : 365));
        return true;
    case Role::Fraction: {
        // One step moves the last digit of the field: a width of 2 gives 10000 microseconds.
        const auto unit = static_cast<int>(powerOfTen(6 - field.width));
        const int next = static_cast<int>(value.microseconds) + (up ? unit : -unit);
        // Down from 0 goes to 999999 rather than to 1000000 less one unit, so the digits beyond
        // the field are nines as well.
        value.microseconds = next > 999999 ? 0 : next < 0 ? 999999 : next;
        return true;
    }
    case Role::Year: {
        // The increment applies to the year alone; the other fields move by one unit. Capping it
        // at 9999 first keeps the sum from overflowing.
        const int year = std::clamp(fullYear(value) + std::min(years, 9999) * (up ? 1 : -1), 0, 9999);
        value.year = static_cast<int16_t>(year - SH_YEAR_BASE);
        // Without a range, a step up past 2999 or down past 1800 is refused; with one, DateRange
        // decides. The value has been changed by then, so the caller must drop it on false.
        return bounded || (up ? year <= 2999 : year >= 1800);
    }
    default: return false;
    }
}

void emSpinDateTime(const EmState& state, bool up) {
    const Mask& mask = state.mask;
    Line line = state.line();
    if (line.text.empty() || line.caret >= mask.length()) return;
    const Slot field = mask.at(line.caret);
    if (field.role == Role::AmPm) {
        showDesignator(field, line.text, !showsAfternoon(mask, line.text));
        return state.commit({line.text, field.start, field.start + 1});
    }

    ShDateTime value = readFields(mask, line.text).value_or(nullDateTime);
    if (!hasDate(value)) value.year = 0;
    if (!hasTime(value)) value.hour = 0;
    if (value.month >= 12) value.month = 0;
    if (value.day == 0) value.day = 1;

    const DateRange range{state};
    std::optional<ShDateTime> whole;
    // The first of January of the year 0 or 3000 is taken for no value yet, so a press brings in
    // the start of the range or, without one, the present moment.
    if (value.month == 0 && value.day == 1 && (fullYear(value) == 0 || fullYear(value) == 3000)) {
        whole = range.start(up).value_or(currentDateTime());
    } else {
        if (!stepField(value, field, up, state.spin.increment, range.minimum || range.maximum)) return;
        whole = range.replacement(value, up);
    }

    const std::string shown = emFormatValue(mask, nullptr, whole.value_or(value)).text;
    if (whole) {
        line.text = shown;
    } else {
        // Just the stepped field is replaced, so that the defaults filled in above do not show up
        // in fields the user has left blank.
        line.overwrite(field.start, fieldText(shown, field));
        const Slot* half = mask.find(Role::AmPm);
        if (half && field.role == Role::Hour) showDesignator(*half, line.text, value.hour >= 12);
    }
    // Selecting the field keeps the caret in it, so the next press steps the same field.
    state.commit({line.text, field.start, field.end()});
}

void spinCodeTable(EmState& state, bool up) {
    const int last = static_cast<int>(state.codeTable.size()) - 1;
    // With no entry chosen, up starts from the last and wraps to the first, and down does the
    // reverse. The table must not be empty; emSpinStep sees to that.
    const int current = state.currentEntry ? static_cast<int>(*state.currentEntry) : up ? last : 0;
    showEntry(state, wrapped(current, up, 0, last));
}

}  // namespace

void emSpinStep(EmState& state, SpinButton button) {
    if (button == SpinButton::None || (state.usesCodeTable && state.codeTable.empty())) return;
    const bool up = button == SpinButton::Up;
    state.spun = true;
    if (state.usesCodeTable) {
        spinCodeTable(state, up);
    } else if (state.mask.kind == Kind::Number) {
        emSpinNumber<double>(state, up);
    } else if (state.mask.kind == Kind::Decimal) {
        emSpinNumber<SHDEC>(state, up);
    } else if (isTemporal(state.mask.kind)) {
        emSpinDateTime(state, up);
    }
    // Sent even when the step was refused and the text is unchanged.
    state.notify(EN_CHANGE);
}

}  // namespace editmask
