// One typed datum of a graph (a text, a number, a date or a time) with the attribute that formats and draws it.
#pragma once

#include "bgraph/text_attr.h"

#include <variant>

namespace bgraph {

struct FormattedText {
    std::string text;
    COLORREF color = 0;  // named by the format's section; 0 for none
};

// A value shares the attribute it is made with. When that attribute's format is meant for another type, a number, date
// or time takes a private copy with the default format.
class BgrValue {
public:
    BgrValue(TextAttrRef attr, std::string_view text);
    BgrValue(TextAttrRef attr, double number);
    BgrValue(TextAttrRef attr, const ShDateTime& dateTime);

    // A copy shares a shared attribute, and copies a private one.
    BgrValue(const BgrValue& source);
    BgrValue& operator=(const BgrValue& source) { return *this = BgrValue{source}; }
    BgrValue(BgrValue&&) = default;
    BgrValue& operator=(BgrValue&&) = default;
    // A copy for another owner, which never shares the attribute.
    BgrValue Clone() const;

    BgrDataType GetType() const;
    // Each is null when the value is of another type.
    const char* GetString() const;
    const double* GetNumber() const { return std::get_if<double>(&content_); }
    const ShDateTime* GetDateTime() const { return std::get_if<ShDateTime>(&content_); }

    // These keep the value's class: 0, or negative when the argument does not suit it.
    int SetNumber(double number);
    int SetDateTime(const ShDateTime& dateTime);
    int CopyFrom(const BgrValue& other);
    int Parse(std::string_view text);

    // -1, 0 or 1. Values of different types answer -1 both ways.
    int Compare(const BgrValue& other) const;

    // At most size - 1 characters, with their "~" escapes still in them.
    FormattedText FormatText(size_t size) const;

    const TextAttrRef& textAttr() const { return attr_; }
    // The attribute to change for this value alone.
    BgrTextAttr& ownTextAttr();
    // Shares another attribute as it is, whatever type its format is for.
    void shareTextAttr(TextAttrRef attr) {
        attr_ = std::move(attr);
        ownsAttr_ = false;
    }
    int setFormat(std::string_view format) { return ownTextAttr().setFormat(format, GetType()); }

private:
    void applyFormatRule();

    std::variant<std::string, double, ShDateTime> content_;
    TextAttrRef attr_;
    bool ownsAttr_ = false;
};

inline const BgrValue* pointerTo(const std::optional<BgrValue>& value) { return value ? &*value : nullptr; }

// The default type tries a time, a date, a number and last a text. Nothing when the text is not of a forced type.
std::optional<BgrValue> bgrValueFromText(const TextAttrRef& attr, std::string_view text, int type);

// Nothing for a null, an unknown type or a missing pointer.
std::optional<BgrValue> bgrValueFromObData(const TextAttrRef& attr, const BgrObData* record);

// Moves a date or time on by so many of a BgrDateStepUnit. Fields carry upwards only, and a time without a date may
// run up to 128 hours: -1, with the hour unchanged, when adding hours would pass that.
int bgrDateTimeAdd(BgrValue& value, int unit, int32_t amount);

}  // namespace bgraph
