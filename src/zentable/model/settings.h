// The tables of plain settings (numbers, flags and texts) of the report and of each object kind, by keyword.
// Those whose value is a word of its own (units, band, slideup, label.shape, ...) are left to their readers.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "zentable/model/objects.h"
#include "zentable/model/report_settings.h"

namespace zentable {

// How a definition writes the value.
enum class SettingForm { Number, YesNo, Text };

// One setting of one record. A flag of the Number form is on when the number is not 0.
struct SettingSlot {
    SettingForm form;
    std::variant<bool*, int16_t*, uint16_t*, int32_t*, Text*> target;
    int32_t least;  // the numbers that a definition may give
    int32_t most;

    int32_t number() const;               // a flag gives 0 or 1
    void setNumber(int32_t value) const;  // keeps the low bits that fit
    // Whether a definition may give this number: within the limits above and, for a field of 16 bits, within 16
    // bits, signed or not. A flag takes any number.
    bool accepts(int64_t value) const;
    Text& text() const { return *std::get<Text*>(target); }
};

// The setting of that keyword (any case).
std::optional<SettingSlot> findSetting(ReportSettings& report, std::string_view keyword);
std::optional<SettingSlot> findSetting(ZtObject& object, std::string_view keyword);

}  // namespace zentable
