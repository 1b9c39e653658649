/*
 * Applies keystrokes and deletions to a line whose characters have fixed places in the mask.
 * accept asks the rule for the field's role what a key writes, often looking at the other fields
 * so that day, month and year stay compatible. A key refused there may still choose the half of
 * the day or jump over a literal; failing that, it beeps or is ignored. The work is done on a copy
 * of the line, and the control changes when that copy is committed.
 */
#include "editmask/fixed_entry.h"

#include "editmask/caret.h"
#include "editmask/conventions.h"
#include "editmask/dates.h"
#include "support/text/ascii.h"

namespace editmask {
namespace {

using support::isDigit;

// What a keystroke writes from the caret on; nothing when it is refused.
struct Typed {
    std::string text = {};
    // How far the caret moves, which may be less than what is written: "10" written for a 1 leaves
    // the caret on the 0, ready for the second digit.
    int advance = 1;
};

// A character about to be typed at the caret of a line.
struct Keystroke {
    const Mask& mask;
    const Line& line;
    char c;
    // Members are initialised in the order of their declaration, so mask and line must stand
    // before field, and field before offset.
    Slot field = mask.at(line.caret);
    int offset = line.caret - field.start;

    Typed itself() const { return {{c}}; }
    Typed afterZero() const { return {{'0', c}}; }
    Typed beforeZero() const { return {{c, '0'}}; }
    Typed itselfIf(bool accepted) const { return accepted ? itself() : Typed{}; }

    int digit() const { return c - '0'; }
    // A blank or other non-digit counts as 0.
    int digitShown(int index) const {
        const char shown = line.at(field.start + index);
        return isDigit(shown) ? shown - '0' : 0;
    }
    int shown(Role role) const { return fieldNumber(mask, line.text, role).value_or(0); }
    // The number that the field would hold.
    int numberWith(const Typed& typed) const {
        // The key is tried on a copy, so a rule can judge the resulting number before anything is
        // written.
        Line changed = line;
        changed.overwrite(line.caret, typed.text);
        return fieldNumber(mask, changed.text, field.role).value_or(0);
    }
    // A month of 0, blank or unknown, becomes index -1 and allows 31 days.
    int daysIn(int monthFromOne) const { return emDaysInMonth(shown(Role::Year), monthFromOne - 1); }
};

Typed emAcceptYear(const Keystroke& key) {
    if (key.field.width == 4 && key.offset == 0) return key.itselfIf(key.digit() <= 2);
    // The year is checked against 29 February at its last digit, when the whole number is known:
    // with that date shown, 2024 is accepted and 2023 refused.
    const bool completesLeapDay =
        key.offset == key.field.width - 1 && key.shown(Role::Month) == 2 && key.shown(Role::Day) == 29;
    return key.itselfIf(!completesLeapDay || emIsLeapYear(key.numberWith(key.itself())));
}

Typed acceptMonthNumber(const Keystroke& key) {
    Typed typed = key.itself();
    // A first digit above 1 can only be the units, so 3 becomes "03". A 1 typed over "05" would
    // give 15, so it becomes "10".
    if (key.offset == 0 && key.digit() > 1) {
        typed = key.afterZero();
    } else if (key.offset == 0 && key.digitShown(1) > 2) {
        typed = key.beforeZero();
    }
    const int month = key.numberWith(typed);
    // Month 0 passes, because it occurs on the way to a number such as 05. Any other month must
    // have room for the day shown: with day 31, month 02 is refused.
    return month == 0 || (month <= 12 && key.shown(Role::Day) <= key.daysIn(month)) ? typed : Typed{};
}

Typed acceptMonthName(const Keystroke& key) {
    // The letters before the caret and the new one form a prefix, and the first month that fits it
    // and the day shown is completed. With the names Jan, Jun and Jul, a "u" after the "J" writes
    // "un".
    const std::string prefix = std::string{fieldText(key.line.text, key.field).substr(0, key.offset)} + key.c;
    for (int month = 0; month < 12; ++month) {
        const std::string_view name = emMonthName(month);
        if (support::startsWithNoCase(name, prefix) && key.shown(Role::Day) <= key.daysIn(month + 1)) {
            return {std::string{name.substr(prefix.size() - 1)}};
        }
    }
    return {};
}

Typed emAcceptDay(const Keystroke& key) {
    const int most = key.daysIn(key.shown(Role::Month));
    if (key.numberWith(key.itself()) <= most) return key.itself();
    if (key.offset > 0) return {};
    // With 31 days, a 3 typed over "05" would give 35 and becomes "30", while a 4 becomes "04". In
    // February a 3 becomes "03", as 30 is too many.
    return key.digit() * 10 <= most ? key.beforeZero() : key.afterZero();
}

Typed emAcceptDayOfYear(const Keystroke& key) {
    if (key.numberWith(key.itself()) <= (emIsLeapYear(key.shown(Role::Year)) ? 366 : 365)) return key.itself();
    // A digit too large for its place moves one place right behind a zero: 4 typed over "000"
    // gives "040", with the caret on the last digit. The last place has no room for this and
    // refuses the digit.
    return key.offset < 2 ? Typed{key.afterZero().text, 2} : Typed{};
}

Typed emAcceptHour(const Keystroke& key) {
    const bool twelveHours = key.mask.find(Role::AmPm);
    const int mostTens = twelveHours ? 1 : 2;
    const int mostUnits = twelveHours ? 2 : 3;
    // The units are limited just under the highest tens digit: after a 2 up to 3 in a 24-hour
    // mask, after a 1 up to 2 in a 12-hour mask.
    if (key.offset > 0) return key.itselfIf(key.digitShown(0) != mostTens || key.digit() <= mostUnits);
    if (key.digit() > mostTens) return key.afterZero();
    return key.itselfIf((!twelveHours && key.digit() < mostTens) || key.digitShown(1) <= mostUnits);
}

Typed emAcceptMinuteSecond(const Keystroke& key) {
    // No minute or second starts with 6 or more, so 7 becomes "07".
    return key.offset == 0 && key.digit() >= 6 ? key.afterZero() : key.itself();
}

Typed acceptDigit(const Keystroke& key) {
    switch (key.field.role) {
    case Role::Digit:
    case Role::Fraction: return key.itself();
    case Role::Year: return emAcceptYear(key);
    case Role::Month: return acceptMonthNumber(key);
    case Role::Day: return emAcceptDay(key);
    case Role::DayOfYear: return emAcceptDayOfYear(key);
    case Role::Hour: return emAcceptHour(key);
    case Role::Minute:
    case Role::Second: return emAcceptMinuteSecond(key);
    default: return {};
    }
}

Typed accept(const Keystroke& key) {
    Typed typed = key.itself();
    switch (key.field.role) {
    case Role::Alphanumeric: return key.itselfIf(support::isAlnum(key.c) || static_cast<unsigned char>(key.c) >= 128);
    case Role::Any: return typed;
    case Role::Upper: CharUpperBuffA(typed.text.data(), 1); return typed;
    case Role::Lower: CharLowerBuffA(typed.text.data(), 1); return typed;
    default:
        // Month names take letters, so they must branch off before the test for digits.
        if (key.field.role == Role::Month && key.field.width != 2) return acceptMonthName(key);
        return isDigit(key.c) ? acceptDigit(key) : Typed{};
    }
}

bool emAcceptAmPm(const Mask& mask, Line& line, char c) {
    const Slot* field = mask.find(Role::AmPm);
    // The morning is tried first, so it wins if both designators begin with the same character.
    // The comparison is case-sensitive, and the caret need not be in the field.
    const bool afternoon = !designator(false).starts_with(c);
    if (!field || !designator(afternoon).starts_with(c)) return false;
    showDesignator(*field, line.text, afternoon);
    line.moveTo(field->start + 1);
    return true;
}

// Typing a literal that lies ahead goes past it, and "3/" in a day becomes "03/".
bool skipToLiteral(const Mask& mask, Line& line, char c) {
    int literal = line.caret;
    while (literal < line.length() && (mask.at(literal).role != Role::Literal || line.at(literal) != c)) ++literal;
    if (literal == line.length()) return false;
    const Slot field = mask.at(line.caret);
    const bool padsWithZero = field.role == Role::Month || field.role == Role::Day || field.role == Role::Hour ||
                              field.role == Role::Minute || field.role == Role::Second;
    // After a 1 typed over "00" the field reads "10" with the caret on the 0. A literal typed now
    // shows that the 1 was the whole number, so the field becomes "01".
    if (padsWithZero && field.width == 2 && line.caret == field.start + 1 && line.at(field.start) != '0') {
        line.overwrite(field.start, std::string{'0', line.at(field.start)});
    }
    line.moveTo(literal + 1);
    return true;
}

// Puts the same stretch of the blank mask in place of the selection, so literals survive. Where
// the blank text is shorter, there is less to put back and the line shrinks.
void emDeleteSelection(const Mask& mask, Line& line) {
    const std::string blank = emFormatValue(mask, nullptr, {}).text;
    const size_t count = line.selectionEnd - line.caret;
    line.text.replace(line.caret, count, blank, std::min<size_t>(line.caret, blank.size()), count);
    line.moveTo(line.caret);
}

}  // namespace

void emCharFixed(const EmState& state, Line line, char c) {
    const Mask& mask = state.mask;
    if (line.hasSelection()) emDeleteSelection(mask, line);
    if (line.caret < state.firstPosition) line.moveTo(state.firstPosition);

    if (const Typed typed = accept({mask, line, c}); !typed.text.empty()) {
        line.overwrite(line.caret, typed.text);
        line.moveTo(line.caret + typed.advance);
    } else if (!emAcceptAmPm(mask, line, c)) {
        // Behind the end of the mask a key is ignored without a beep.
        if (line.caret >= mask.length()) return;
        if (!mask.at(line.caret).isField() || !skipToLiteral(mask, line, c)) return emBeep();
    }
    commitAndAdvance(state, line);
}

void deleteFixed(const EmState& state, bool backwards) {
    const Mask& mask = state.mask;
    Line line = state.line();
    const std::string before = line.text;
    if (line.hasSelection()) {
        emDeleteSelection(mask, line);
    } else if (backwards) {
        // Moving the caret alone leaves the selection's end behind, so the character before the
        // caret becomes a selection of one for emDeleteSelection. At position 0 the selection
        // stays empty and nothing changes.
        if (line.caret > 0) --line.caret;
        emDeleteSelection(mask, line);
    } else if (!mask.literals) {
        // In a mask without literals nothing has to keep its place, so the rest of the text closes
        // up.
        line.text.erase(line.caret, 1);
    } else if (line.caret < line.length() && mask.at(line.caret).isField()) {
        line.text[line.caret] = mask.kind == Kind::String ? ' ' : '0';
    }
    // If the text stays the same, as when Backspace crosses a literal, the caret moves without a
    // commit.
    if (line.text == before) return state.select(line.caret, line.caret);
    state.commit(line);
}

}  // namespace editmask
