// A mask, checked for a kind of value and laid out position by position. It needs no window, and can be kept for
// many values for as long as the user's conventions stay the same.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editmask/value.h"
#include "support/format/format.h"

namespace editmask {

// What a display position holds.
enum class Role : uint8_t {
    Literal,
    Escaped,  // a literal written after '~'
    Digit,
    Alphanumeric,
    Any,
    Upper,
    Lower,
    NumberDigit,
    Year,
    Month,
    Day,
    DayOfYear,
    Hour,
    Minute,
    Second,
    Fraction,
    AmPm
};

// A display position, and the run of like positions that it belongs to.
struct Slot {
    char character = 0;
    Role role = Role::Literal;
    int start = 0;
    int width = 1;

    bool isLiteral() const { return role == Role::Literal || role == Role::Escaped; }
    bool isField() const { return !isLiteral() && role != Role::AmPm; }
    int end() const { return start + width; }
};

// The display positions of a mask's text, which need not be a valid one.
std::vector<Slot> layOut(std::string_view mask, Kind kind);
// Nothing when the mask is valid for the kind, else the kind's default mask.
std::optional<std::string_view> emCheckMask(std::string_view mask, Kind kind);

struct Mask {
    Mask() = default;
    // Takes the named masks too: "[date]", "[time]", both, and "[currency(n)]".
    Mask(std::string_view source, Kind kind);

    int length() const { return static_cast<int>(slots.size()); }
    // A literal outside the mask.
    Slot at(int position) const { return position >= 0 && position < length() ? slots[position] : Slot{}; }
    // The first position of that role.
    const Slot* find(Role role) const;
    bool overwrites() const;

    Kind kind = Kind::String;
    std::string text;
    bool accepted = true;  // false when the kind's default took the place of the source
    std::vector<Slot> slots;
    bool literals = false;

    // Numbers only.
    int point = -1;  // the display position of the decimal point
    int decimals = 0;
    bool percent = false;
    bool currency = false;
    support::CompiledMask format;
};

}  // namespace editmask
