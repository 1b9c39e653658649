/*
 * Keeps one text, number or date-time in a variant and holds the attribute's format in step with
 * the kind of content. The two factories turn a text or a host's record into a value; the setters
 * and Parse then replace the content but stay within the same alternative of the variant. Making a
 * number or date-time, copying a value and setting a date-time end in applyFormatRule, which may
 * swap a shared attribute for a private copy. FormatText reads the mask of the attribute held at
 * that moment and falls back to a fixed layout when there is none.
 */
#include "bgraph/value.h"

#include "bgraph/numbers.h"
#include "support/format/format.h"
#include "support/locale/date_time.h"

#include <tuple>

namespace bgraph {
namespace {

using support::hasDate;
using support::hasTime;

// Needs only < and > of the type. A NaN is neither above nor below a number, so it gives 0 against
// any of them.
template <class T>
int threeWay(const T& a, const T& b) {
    return a > b ? 1 : a < b ? -1 : 0;
}

// The date decides first; the time breaks a tie, or decides alone when a side has no date. A part
// that either side lacks is passed over, so values with no part in common give 0.
int compareDateTimes(const ShDateTime& a, const ShDateTime& b) {
    const auto date = [](const ShDateTime& v) { return std::tuple{v.year, v.month, v.day}; };
    const auto time = [](const ShDateTime& v) { return std::tuple{v.hour, v.minute, v.second, v.microseconds}; };
    const int byDate = hasDate(a) && hasDate(b) ? threeWay(date(a), date(b)) : 0;
    return byDate == 0 && hasTime(a) && hasTime(b) ? threeWay(time(a), time(b)) : byDate;
}

// The first mode that accepts the text wins. Each try starts from a fresh null date-time, so
// nothing a failed mode wrote can reach the result.
std::optional<ShDateTime> parseDateOrTime(std::string_view text, bool mayBeTime) {
    support::DateTimeParser parser;
    for (const int mode : {SH_PARSE_TIME, SH_PARSE_DATE, SH_PARSE_DATE_TIME}) {
        ShDateTime parsed = support::nullDateTime;
        if ((mayBeTime || mode != SH_PARSE_TIME) && parser.parse(parsed, text, mode) == SH_DATE_OK) return parsed;
    }
    return std::nullopt;
}

std::string unformatted(const BgrValue& value) {
    if (const double* number = value.GetNumber()) return std::to_string(rounded(*number));
    const ShDateTime* v = value.GetDateTime();
    if (!v) return value.GetString();
    char text[64];
    // The month is stored from 0, so a stored 2 prints as 3.
    wsprintfA(text, "%d/%d/%d %d:%d %d.%d", support::fullYear(*v), v->month + 1, v->day, v->hour, v->minute, v->second,
              static_cast<int>(v->microseconds));
    return text;
}

// Adds to a field that holds up to `limit`, and answers what it carries into the next.
template <class Field>
int32_t addAndCarry(Field& field, int32_t amount, int32_t limit) {
    // Minute 50 plus 75 makes 125: the field keeps 5 and 2 hours are carried. A sum below the
    // limit, a negative one included, is stored as it is and carries nothing. The sum is taken in
    // 64 bits so that a large amount cannot overflow it.
    const int64_t sum = int64_t{static_cast<std::make_signed_t<Field>>(field)} + amount;
    field = static_cast<Field>(sum < limit ? sum : sum % limit);
    return sum < limit ? 0 : static_cast<int32_t>(sum / limit);
}

int add(ShDateTime& value, int unit, int32_t amount) {
    constexpr int longestTime = 128;  // hours
    int32_t carry = 0;
    switch (unit) {
    case BGR_UNIT_YEARS: value.year = static_cast<int16_t>(int64_t{value.year} + amount); break;
    // With months counted from 0, month 10 plus 3 makes 13, stored as 1 with one year carried.
    case BGR_UNIT_MONTHS: carry = addAndCarry(value.month, amount, 12); break;
    case BGR_UNIT_DAYS: {
        const ShDateTime from = value;
        shdtRelativeDate(&value, &from, amount);
        break;
    }
    case BGR_UNIT_HOURS:
        // Tested before anything is written: 100 hours plus 28 passes, plus 29 is refused.
        if (!hasDate(value) && int64_t{static_cast<int8_t>(value.hour)} + amount > longestTime) return -1;
        // Without a date the limit is 129, one above the longest time, so a sum that passed the
        // test cannot carry into days the value does not have.
        carry = addAndCarry(value.hour, amount, hasDate(value) ? 24 : longestTime + 1);
        break;
    case BGR_UNIT_MINUTES: carry = addAndCarry(value.minute, amount, 60); break;
    case BGR_UNIT_SECONDS: carry = addAndCarry(value.second, amount, 60); break;
    case BGR_UNIT_MICROSECONDS: carry = addAndCarry(value.microseconds, amount, 1'000'000); break;
    default: return -1;
    }
    // Relies on the unit constants rising by one from each unit to the next smaller. Hour 23 plus
    // 2 leaves 1 and adds a day. Years and days set no carry, which ends the recursion.
    if (carry) add(value, unit - 1, carry);
    return 0;
}

}  // namespace

BgrValue::BgrValue(TextAttrRef attr, std::string_view text) : content_{std::string{text}}, attr_{std::move(attr)} {}

BgrValue::BgrValue(TextAttrRef attr, double number) : content_{number}, attr_{std::move(attr)} { applyFormatRule(); }

BgrValue::BgrValue(TextAttrRef attr, const ShDateTime& dateTime) : content_{dateTime}, attr_{std::move(attr)} {
    applyFormatRule();
}

// The attribute is shared first and then copied if the source had its own, so changing one value's
// private attribute does not alter the other's. The format rule runs again because shareTextAttr
// may have given the source a format for another type.
BgrValue::BgrValue(const BgrValue& source) : content_{source.content_}, attr_{source.attr_} {
    if (source.ownsAttr_) ownTextAttr();
    applyFormatRule();
}

BgrValue BgrValue::Clone() const {
    BgrValue copy{*this};
    copy.ownTextAttr();
    return copy;
}

// A matching format stays, and a text keeps whatever format it was given. Between dates and times
// the mask survives and just its type changes; in the other cases, such as a date under a number
// format, the default for the new type replaces it.
void BgrValue::applyFormatRule() {
    const int type = GetType();
    if (type == attr_->formatType()) return;
    // Dates and times use one kind of mask, so a format for any of them serves the others.
    if (isDateOrTime(type) && isDateOrTime(attr_->formatType())) return ownTextAttr().retypeFormat(type);
    if (type == BGR_DATA_STRING) return;
    ownTextAttr().resetFormat(type);
    attr_->retypeFormat(type);
}

// The first call replaces the shared attribute by a copy; later calls return that same copy.
// Change the attribute through this method, or the other values sharing it change too.
BgrTextAttr& BgrValue::ownTextAttr() {
    if (!ownsAttr_) {
        attr_ = attr_->copy();
        ownsAttr_ = true;
    }
    return *attr_;
}

BgrDataType BgrValue::GetType() const {
    const ShDateTime* dateTime = GetDateTime();
    if (!dateTime) return GetNumber() ? BGR_DATA_NUMBER : BGR_DATA_STRING;
    // Both parts present or both absent count as a date-time, so an empty date-time still has a
    // type.
    if (hasDate(*dateTime) == hasTime(*dateTime)) return BGR_DATA_DATETIME;
    return hasDate(*dateTime) ? BGR_DATA_DATE : BGR_DATA_TIME;
}

const char* BgrValue::GetString() const {
    const auto* text = std::get_if<std::string>(&content_);
    return text ? text->c_str() : nullptr;
}

int BgrValue::SetNumber(double number) {
    if (!GetNumber()) return -1;
    content_ = number;
    return 0;
}

int BgrValue::SetDateTime(const ShDateTime& dateTime) {
    if (!GetDateTime()) return -1;
    content_ = dateTime;
    // The new content may have other parts than the old, for example a time in place of a date,
    // which changes the type the format must match.
    applyFormatRule();
    return 0;
}

int BgrValue::CopyFrom(const BgrValue& other) {
    // Compares the variant's alternatives, not GetType, so a date can take over a time. The other
    // value's attribute is not taken.
    if (content_.index() != other.content_.index()) return -1;
    content_ = other.content_;
    applyFormatRule();
    return 0;
}

// For a number, -1 means none was found, -2 that other text follows it and -3 that it is out of
// range; the old number then stays. A date-time that fails to parse loses its old content instead.
// A text accepts anything.
int BgrValue::Parse(std::string_view text) {
    if (GetNumber()) {
        const ScannedNumber number = scanNumber(text);
        if (number.length == 0) return -1;
        if (number.length != text.size()) return -2;
        return number.outOfRange ? -3 : SetNumber(number.value);
    }
    if (GetDateTime()) {
        const auto parsed = parseDateOrTime(text, true);
        if (parsed) return SetDateTime(*parsed);
        content_ = support::nullDateTime;
        return -1;
    }
    content_ = std::string{text};
    return 0;
}

int BgrValue::Compare(const BgrValue& other) const {
    if (GetType() != other.GetType()) return -1;
    if (GetNumber()) return threeWay(*GetNumber(), *other.GetNumber());
    if (GetDateTime()) return compareDateTimes(*GetDateTime(), *other.GetDateTime());
    return threeWay(std::get<std::string>(content_).compare(std::get<std::string>(other.content_)), 0);
}

FormattedText BgrValue::FormatText(size_t size) const {
    const ShFormatMask* mask = attr_->mask();
    // The size counts a closing zero, as for the buffer below, and must be at least 1, since size
    // - 1 wraps at 0.
    if (!mask) return {unformatted(*this).substr(0, size - 1)};

    std::string buffer(size, '\0');
    const support::Formatted formatted = GetNumber()     ? support::formatDouble(buffer, mask, *GetNumber())
                                         : GetDateTime() ? support::formatDateTime(buffer, mask, GetDateTime())
                                                         : support::formatString(buffer, mask, GetString());
    return {std::string{formatted.text}, formatted.color};
}

std::optional<BgrValue> bgrValueFromText(const TextAttrRef& attr, std::string_view text, int type) {
    const bool anyType = type == BGR_DATA_DEFAULT;
    if (anyType || isDateOrTime(type)) {
        // The time mode is tried only when the text has a colon, so plain digits are left to the
        // later modes and to the number.
        if (const auto parsed = parseDateOrTime(text, text.find(':') != text.npos)) return BgrValue{attr, *parsed};
        if (!anyType) return std::nullopt;
    }
    if (anyType || type == BGR_DATA_NUMBER) {
        if (double number; bgrParseDouble(number, text) == 0) return BgrValue{attr, number};
        if (!anyType) return std::nullopt;
    }
    return BgrValue{attr, text};
}

std::optional<BgrValue> bgrValueFromObData(const TextAttrRef& attr, const BgrObData* record) {
    // Integers and floats lie in the record itself and are handled first; the remaining types are
    // reached through its pointer, which is tested once for all of them.
    if (!record || record->flags & BGR_OB_NULL) return std::nullopt;
    const auto number = [&](double value) { return BgrValue{attr, value}; };
    switch (record->type) {
    case BGR_OB_INT16: return number(static_cast<int16_t>(record->value.integer));
    case BGR_OB_INT32: return number(record->value.integer);
    case BGR_OB_UINT16: return number(static_cast<uint16_t>(record->value.natural));
    case BGR_OB_UINT32: return number(record->value.natural);
    case BGR_OB_FLOAT: return number(record->value.real);
    }

    void* const pointer = record->value.pointer;
    if (!pointer) return std::nullopt;
    auto* const dateTime = static_cast<ShDateTime*>(pointer);
    switch (record->type) {
    case BGR_OB_DOUBLE: return number(*static_cast<const double*>(pointer));
    case BGR_OB_DECIMAL: {
        double converted = 0;
        ConvDecToDouble(&converted, static_cast<const SHDEC*>(pointer));
        return number(converted);
    }
    case BGR_OB_TEXT: return BgrValue{attr, static_cast<const char*>(pointer)};
    // Marks the unused part as absent so that GetType sees a plain date, or below a plain time.
    // The mark is written into the host's own data, which must be writable.
    case BGR_OB_DATE: dateTime->hour = SH_NO_TIME; return BgrValue{attr, *dateTime};
    case BGR_OB_TIME: dateTime->year = SH_NO_DATE; return BgrValue{attr, *dateTime};
    case BGR_OB_DATETIME: return BgrValue{attr, *dateTime};
    default: return std::nullopt;
    }
}

int bgrDateTimeAdd(BgrValue& value, int unit, int32_t amount) {
    if (!value.GetDateTime()) return -1;
    ShDateTime moved = *value.GetDateTime();
    const int result = add(moved, unit, amount);
    // A refused addition returns before it touches a field, so what is stored back then equals the
    // old content.
    value.SetDateTime(moved);
    return result;
}

}  // namespace bgraph
