/*
 * Checks masks and lays them out as slots, one for each display position. The Mask constructor
 * resolves named masks, validates any other source or falls back to the kind's default, and then
 * lays out the text. For numbers it goes on to derive the decimal point, the decimals and the
 * compiled format from those slots, so the layout has to come first. Validation of date and time
 * masks uses the same layout, which keeps the check and the display in agreement.
 */
#include "editmask/mask.h"

#include <algorithm>

#include "editmask/conventions.h"
#include "support/locale/settings.h"
#include "support/text/ascii.h"

namespace editmask {
namespace {

// Makes the next character of a mask a literal, whatever it would mean otherwise.
constexpr char escape = '~';
constexpr std::string_view defaultNumberMask = "#,#.00";

// A letter that does not suit the kind is a literal, so 'Y' in a time mask is just a Y. '#' and
// '0' share a role; code that must tell them apart looks at the slot's character.
Role roleOf(char character, Kind kind, bool afterHour) {
    const auto only = [](bool applies, Role role) { return applies ? role : Role::Literal; };
    switch (support::upper(character)) {
    case '#':
    case '0': return isNumeric(kind) ? Role::NumberDigit : only(kind == Kind::String, Role::Digit);
    case 'A': return only(kind == Kind::String, Role::Alphanumeric);
    case 'X': return Role::Any;
    case '!': return Role::Upper;
    case '^': return Role::Lower;
    case 'Y': return only(hasDatePart(kind), Role::Year);
    // An M is a minute in a time mask or once an hour has been seen, so "MM/DD/YY HH:MM" has a
    // month and a minute.
    case 'M': return kind == Kind::Time || afterHour ? Role::Minute : only(hasDatePart(kind), Role::Month);
    case 'D': return only(hasDatePart(kind), Role::Day);
    case 'J': return only(hasDatePart(kind), Role::DayOfYear);
    case 'H': return only(hasTimePart(kind), Role::Hour);
    case 'S': return only(hasTimePart(kind), Role::Second);
    case 'F': return only(hasTimePart(kind), Role::Fraction);
    default: return Role::Literal;
    }
}

// A tilde must have a character to escape, and that character cannot be another tilde.
bool escapesAreSound(std::string_view mask) { return !mask.ends_with(escape) && mask.find("~~") == mask.npos; }

bool isNumberPunctuation(const Slot& slot) {
    return slot.role == Role::Literal && (slot.character == '.' || slot.character == ',' || slot.character == '%');
}

// The format compiler is given a backslash wherever the mask has a tilde.
support::CompiledMask compileAsFormat(std::string_view mask) {
    std::string format{mask};
    std::ranges::replace(format, escape, '\\');
    return support::compileNumberMask(format);
}

// The compiled form goes to `format` when one is wanted, so that a mask found sound is not compiled again.
bool isNumberMask(std::string_view mask, std::optional<support::CompiledMask>* format) {
    // One pass over the mask refuses symbols in the wrong order, and the format compiler has the
    // last word. Digits may not follow a percent sign, escapes may not follow digits, and commas
    // may not follow the point.
    const std::string& symbol = support::localeSettings().currencySymbol;
    bool digits = false, percent = false, point = false, currency = false, literalAfterDigits = false;
    for (size_t at = 0; at < mask.size(); ++at) {
        // The symbol is matched before single characters, so a '.' inside it is not counted as the
        // decimal point. It may appear once, and not after a digit.
        if (!symbol.empty() && mask.substr(at).starts_with(symbol)) {
            if (digits || std::exchange(currency, true)) return false;
            at += symbol.size() - 1;
            continue;
        }
        bool refused = false;
        switch (mask[at]) {
        case '#':
        case '0':
            refused = percent;
            digits = true;
            break;
        case escape:
            refused = digits;
            // Steps over the escaped character, which must not be read as a digit or as
            // punctuation.
            ++at;
            break;
        case '\'':
        case '"': refused = true; break;
        case '.': refused = std::exchange(point, true); break;
        case ',': refused = point; break;
        case '%': refused = currency || std::exchange(percent, true); break;
        default: literalAfterDigits |= digits;
        }
        if (refused) return false;
    }
    // Plain literals among or after the digits are for whole numbers: "###-####" passes, "#.00 x"
    // does not.
    if (literalAfterDigits && (percent || currency || point)) return false;
    support::CompiledMask compiled = compileAsFormat(mask);
    const bool sound = static_cast<bool>(compiled);
    if (format && sound) *format = std::move(compiled);
    return sound;
}

// A month of three is a name, and a fraction has at most six places because the value holds
// microseconds.
bool widthSuits(const Slot& field) {
    switch (field.role) {
    case Role::Year: return field.width == 2 || field.width == 4;
    case Role::Month: return field.width == 2 || field.width == 3;
    case Role::DayOfYear: return field.width == 3;
    case Role::Fraction: return field.width <= 6;
    case Role::AmPm: return true;
    default: return field.width == 2;
    }
}

bool isDateTimeMask(std::string_view mask, Kind kind) {
    using enum Role;
    const std::vector<Slot> slots = layOut(mask, kind);
    std::vector<Role> fields;
    const auto has = [&](Role role) { return std::ranges::count(fields, role) > 0; };
    for (size_t at = 0; at < slots.size(); at = slots[at].end()) {
        const Slot& field = slots[at];
        // Relies on the order of Role: the date and time roles come from Year on. A role inserted
        // elsewhere would be checked wrongly here.
        if (field.role < Year) continue;
        if (has(field.role) || !widthSuits(field)) return false;
        fields.push_back(field.role);
    }
    if (kind == Kind::Date && !has(Year)) return false;
    // The day of the year already fixes the month and the day, so they exclude each other.
    if (has(DayOfYear) && (has(Month) || has(Day))) return false;
    // The first of a pair needs the second. The pairs chain: a fraction needs seconds, these need
    // minutes, and minutes need an hour, so "SS:FFF" is refused.
    constexpr std::pair<Role, Role> needs[] = {
        {Day, Month}, {Day, Year}, {Fraction, Second}, {Second, Minute}, {Minute, Hour}};
    return std::ranges::all_of(needs, [&](const auto& need) { return !has(need.first) || has(need.second); });
}

// A string mask may be empty or hold any characters within the length and escape rules; the other
// kinds need at least one character. `format` is filled for number masks alone.
bool isValid(std::string_view mask, Kind kind, std::optional<support::CompiledMask>* format = nullptr) {
    if (mask.size() >= 256 || !escapesAreSound(mask)) return false;
    if (kind == Kind::String) return true;
    return !mask.empty() && (isNumeric(kind) ? isNumberMask(mask, format) : isDateTimeMask(mask, kind));
}

// The views are of string literals, so they stay valid after the call. An empty string mask means
// that the value is shown unchanged.
std::string_view defaultMask(Kind kind) {
    switch (kind) {
    case Kind::String: return "";
    case Kind::Date: return "MM/DD/YY";
    case Kind::Time: return "HH:MM:SS:FFF";
    case Kind::DateTime: return "MM/DD/YY HH:MM:SS:FFF";
    default: return defaultNumberMask;
    }
}

// `digits` is the mask without the symbol of a named currency mask; `checked` the compiled form of those digits, when
// checking the mask made one.
void describeNumber(Mask& mask, std::string_view digits, std::optional<support::CompiledMask> checked) {
    const std::string& symbol = support::localeSettings().currencySymbol;
    // Skips a leading symbol, whose own '.' or '%' must not be taken for the number's.
    const int afterSymbol = mask.text.starts_with(symbol) ? static_cast<int>(symbol.size()) : 0;
    // Escaped characters have another role, so "~." is not a decimal point. A position past the
    // end reads as a null literal, which also ends the count of decimals: "#,#.00" has its point
    // at 3 and two decimals.
    const auto holds = [&](int position, char c) {
        return mask.at(position).role == Role::Literal && mask.at(position).character == c;
    };
    for (int at = afterSymbol; at < mask.length(); ++at) {
        if (mask.point < 0 && holds(at, '.')) mask.point = at;
        mask.percent |= holds(at, '%');
    }
    while (mask.point >= 0 && mask.at(mask.point + 1 + mask.decimals).role == Role::NumberDigit) ++mask.decimals;
    // Replaces the constructor's wider finding: points, commas and percent signs do not count as
    // literals in a number, nor does anything in a named currency mask.
    mask.literals = !mask.currency && std::ranges::any_of(mask.slots, [](const Slot& slot) {
        return slot.isLiteral() && !isNumberPunctuation(slot);
    });
    mask.format = checked ? std::move(*checked) : compileAsFormat(digits);
    // Formatting thus has a fallback when the digits do not compile; the text and the slots stay
    // as they were.
    if (!mask.format) mask.format = compileAsFormat(defaultNumberMask);
}

}  // namespace

// Every slot of a run is a copy with the same start and width, so any position leads to its whole
// field. Positions can differ from those in the mask's text: "~-" takes one.
std::vector<Slot> layOut(std::string_view mask, Kind kind) {
    std::vector<Slot> slots;
    bool afterHour = false;
    for (size_t used = 0; !mask.empty(); mask.remove_prefix(std::min(used, mask.size()))) {
        Slot slot{mask.front(), roleOf(mask.front(), kind, afterHour), static_cast<int>(slots.size())};
        used = 1;
        if (slot.character == escape) {
            // Layout also runs on unchecked masks, so a tilde at the very end just stops it.
            if (mask.size() == 1) break;
            slot.character = mask[used++];
            slot.role = Role::Escaped;
        } else if (hasTimePart(kind) && (mask.starts_with("AM/PM") || mask.starts_with("am/pm"))) {
            // Taken before runs of letters, since the M's would otherwise become minutes. Its
            // width is that of the longer designator, not five.
            used = 5;
            slot.role = Role::AmPm;
            slot.width = static_cast<int>(std::max(designator(false).size(), designator(true).size()));
        } else if (slot.isField()) {
            while (used < mask.size() && support::upper(mask[used]) == support::upper(slot.character)) ++used;
            // A run ignores case but not the character itself, so "#0" makes two runs of one.
            slot.width = static_cast<int>(used);
            afterHour |= slot.role == Role::Hour;
        }
        slots.insert(slots.end(), slot.width, slot);
    }
    return slots;
}

// Named masks are not resolved here, as they are in the constructor.
std::optional<std::string_view> emCheckMask(std::string_view mask, Kind kind) {
    if (isValid(mask, kind)) return std::nullopt;
    return defaultMask(kind);
}

// Named masks skip validation and leave `accepted` true. Any other source that fails is replaced
// by the default mask.
Mask::Mask(std::string_view source, Kind valueKind) : kind{valueKind} {
    const auto currencyDigits = namedCurrencyDigits(source);
    currency = currencyDigits.has_value();
    std::optional<support::CompiledMask> checked;
    if (currency) {
        text = withCurrency(*currencyDigits);
    } else if (const auto named = namedDateTimeMask(source)) {
        text = *named;
    } else {
        accepted = isValid(source, kind, &checked);
        text = accepted ? source : defaultMask(kind);
    }
    slots = layOut(text, kind);
    literals = isTemporal(kind) || std::ranges::any_of(slots, &Slot::isLiteral);
    if (isNumeric(kind)) describeNumber(*this, currencyDigits.value_or(text), std::move(checked));
}

// The pointer leads into `slots` and is valid until they change.
const Slot* Mask::find(Role role) const {
    const auto found = std::ranges::find(slots, role, &Slot::role);
    return found == slots.end() ? nullptr : &*found;
}

// A number mask of zeros alone, such as "000", shows a fixed count of digits, so typing replaces
// them. With a '#' the number can grow, and typing inserts unless there are literals.
bool Mask::overwrites() const { return !isNumeric(kind) || literals || text.find('#') == text.npos; }

}  // namespace editmask
