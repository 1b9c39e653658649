// What a masked control edits: the kinds of value, and a value of any of them.
#pragma once

#include <zentable/date_time.h>
#include <zentable/decimal.h>
#include <zentable/edit_mask.h>

#include <string>
#include <variant>

namespace editmask {

enum class Kind : uint32_t {
    String = EM_KIND_STRING,
    Number = EM_KIND_NUMBER,
    Date = EM_KIND_DATE,
    Time = EM_KIND_TIME,
    DateTime = EM_KIND_DATE_TIME,
    Decimal = EM_KIND_DECIMAL
};

constexpr bool isNumeric(Kind kind) { return kind == Kind::Number || kind == Kind::Decimal; }
constexpr bool hasDatePart(Kind kind) { return kind == Kind::Date || kind == Kind::DateTime; }
constexpr bool hasTimePart(Kind kind) { return kind == Kind::Time || kind == Kind::DateTime; }
constexpr bool isTemporal(Kind kind) { return hasDatePart(kind) || hasTimePart(kind); }

// The first alternative is "no value"; one that does not suit the kind counts as no value too.
using Value = std::variant<std::monostate, std::string, double, SHDEC, ShDateTime>;

}  // namespace editmask
