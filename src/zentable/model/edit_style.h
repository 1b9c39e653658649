// How a column object is edited: its style, the style's options and what else the style needs.
#pragma once

#include <span>
#include <string_view>

#include "zentable/model/forward.h"
#include "zentable/model/held.h"

namespace zentable {

struct DropDownValueIndex;  // the editing room's

enum class EditKind : uint32_t {
    Edit = 1,
    DropDownList = 2,
    CheckBox = 4,
    RadioButtons = 8,
    DropDownReport = 16,
    EditMask = 32,
};

// The option bits of each style. Styles reuse one another's bits, and stored reports know them.
enum class EditOption : uint32_t {
    UpperCase = 0x80000000,
    LowerCase = 0x40000000,
    AutoSelect = 0x20000000,
    Password = 0x10000000,
    AutoHScroll = 0x08000000,
    AutoVScroll = 0x04000000,
    HScrollBar = 0x02000000,
    VScrollBar = 0x01000000,
    CodeTable = 0x00800000,
    ValidateCode = 0x00400000,
    DisplayOnly = 0x00200000,
    NilIsNull = 0x00100000,
    Required = 0x00080000,
};

enum class ListOption : uint32_t {
    Sorted = 0x80000000,
    AllowEdit = 0x40000000,
    AutoHScroll = 0x20000000,
    VScrollBar = 0x10000000,
    ShowList = 0x08000000,
    UseAsBorder = 0x04000000,
    UpperCase = 0x02000000,
    LowerCase = 0x01000000,
    NilIsNull = 0x00800000,
    Required = 0x00400000,
};

enum class CheckBoxOption : uint32_t {
    LeftText = 0x80000000,
    ThreeState = 0x40000000,
    ThreeD = 0x20000000,
    Scale = 0x10000000,
};

enum class RadioOption : uint32_t {
    LeftText = 0x80000000,
    ThreeD = 0x40000000,
    Scale = 0x20000000,
};

enum class DropDownOption : uint32_t {
    AllowEdit = 0x80000000,
    AutoHScroll = 0x40000000,
    VScrollBar = 0x20000000,
    ShowList = 0x10000000,
    UpperCase = 0x08000000,
    LowerCase = 0x04000000,
    HScrollBar = 0x02000000,
    HSplitScroll = 0x01000000,
    NilIsNull = 0x00800000,
    Required = 0x00400000,
    UseAsBorder = 0x00200000,
};

enum class MaskOption : uint32_t {
    Required = 0x80000000,
    AutoSkip = 0x40000000,
    Spin = 0x20000000,
    ReadOnly = 0x10000000,
    CodeTable = 0x08000000,
};

constexpr EditKind styleOf(EditOption) { return EditKind::Edit; }
constexpr EditKind styleOf(ListOption) { return EditKind::DropDownList; }
constexpr EditKind styleOf(CheckBoxOption) { return EditKind::CheckBox; }
constexpr EditKind styleOf(RadioOption) { return EditKind::RadioButtons; }
constexpr EditKind styleOf(DropDownOption) { return EditKind::DropDownReport; }
constexpr EditKind styleOf(MaskOption) { return EditKind::EditMask; }

// The style in the low bits, its options in the high bits.
struct ZtEditStyle {
    static constexpr uint32_t kindBits = 0x3F;

    uint32_t word = static_cast<uint32_t>(EditKind::Edit);

    constexpr EditKind kind() const { return static_cast<EditKind>(word & kindBits); }
    constexpr bool is(EditKind style) const { return (word & static_cast<uint32_t>(style)) != 0; }

    // False for an option of another style.
    template <class Option>
    constexpr bool has(Option option) const {
        return is(styleOf(option)) && (word & static_cast<uint32_t>(option)) != 0;
    }

    template <class Bits>
    constexpr void set(Bits bits, bool on) {
        word = on ? word | static_cast<uint32_t>(bits) : word & ~static_cast<uint32_t>(bits);
    }

    constexpr bool operator==(const ZtEditStyle&) const = default;
};

// Only the members of the column's own style mean anything.
struct ZtEditStyleInfo {
    // Edit and edit mask.
    bool focusRectangle = true;

    // Edit.
    ExprRef format;

    // Edit mask.
    ExprRef mask;
    Text spinRange;
    uint16_t spinIncrement = 0;

    // Check box.
    Text text;
    Text on;
    Text off;
    Text other;

    // Drop-down report.
    Text reportName;
    Text displayColumn;
    Text dataColumn;
    uint16_t percentWidth = 100;
    uint16_t lines = 0;
    uint16_t displayColumnNumber = 0;  // run time: the two names, looked up in the child
    uint16_t dataColumnNumber = 0;
    Held<DropDownValueIndex> valueIndex;  // run time: the child's first row of each value
};

// A yes/no keyword that stands for option bits of one style.
struct EditStyleOption {
    std::string_view name;  // lower case, such as "ddlb.sorted"
    EditKind style;
    uint32_t bits;
};
std::span<const EditStyleOption> editStyleOptions();

// The style with the options that it has unless told otherwise.
ZtEditStyle defaultEditStyle(EditKind kind);

// The CASE of the three styles that have one.
enum class LetterCase { Any, Upper, Lower };
LetterCase letterCase(ZtEditStyle style);
void setLetterCase(ZtEditStyle& style, LetterCase letters);

// The code-table text (VALUES) of a check-box column.
std::string ztCheckboxValues(std::string_view text, std::string_view on, std::string_view off, const Text& other);

}  // namespace zentable
