#include "zentable/model/edit_style.h"

namespace zentable {
namespace {

template <class Option>
constexpr EditStyleOption option(std::string_view name, Option bit) {
    return {name, styleOf(bit), static_cast<uint32_t>(bit)};
}

constexpr EditStyleOption options[] = {
    option("edit.autohscroll", EditOption::AutoHScroll),
    option("edit.autoselect", EditOption::AutoSelect),
    option("edit.autovscroll", EditOption::AutoVScroll),
    option("edit.codetable", EditOption::CodeTable),
    option("edit.displayonly", EditOption::DisplayOnly),
    option("edit.hscrollbar", EditOption::HScrollBar),
    option("edit.nilisnull", EditOption::NilIsNull),
    option("edit.password", EditOption::Password),
    option("edit.required", EditOption::Required),
    option("edit.validatecode", EditOption::ValidateCode),
    option("edit.vscrollbar", EditOption::VScrollBar),
    option("ddlb.allowedit", ListOption::AllowEdit),
    option("ddlb.autohscroll", ListOption::AutoHScroll),
    option("ddlb.nilisnull", ListOption::NilIsNull),
    option("ddlb.required", ListOption::Required),
    option("ddlb.showlist", ListOption::ShowList),
    option("ddlb.sorted", ListOption::Sorted),
    option("ddlb.useasborder", ListOption::UseAsBorder),
    option("ddlb.vscrollbar", ListOption::VScrollBar),
    option("checkbox.3d", CheckBoxOption::ThreeD),
    option("checkbox.lefttext", CheckBoxOption::LeftText),
    option("checkbox.scale", CheckBoxOption::Scale),
    option("checkbox.threed", CheckBoxOption::ThreeD),
    option("radiobuttons.3d", RadioOption::ThreeD),
    option("radiobuttons.lefttext", RadioOption::LeftText),
    option("radiobuttons.scale", RadioOption::Scale),
    option("radiobuttons.threed", RadioOption::ThreeD),
    option("ddzt.allowedit", DropDownOption::AllowEdit),
    option("ddzt.autohscroll", DropDownOption::AutoHScroll),
    option("ddzt.hscrollbar", DropDownOption::HScrollBar),
    option("ddzt.hsplitscroll", DropDownOption::HSplitScroll),
    option("ddzt.nilisnull", DropDownOption::NilIsNull),
    option("ddzt.required", DropDownOption::Required),
    option("ddzt.showlist", DropDownOption::ShowList),
    option("ddzt.useasborder", DropDownOption::UseAsBorder),
    option("ddzt.vscrollbar", DropDownOption::VScrollBar),
    option("editmask.autoskip", MaskOption::AutoSkip),
    option("editmask.codetable", MaskOption::CodeTable),
    option("editmask.readonly", MaskOption::ReadOnly),
    option("editmask.required", MaskOption::Required),
    option("editmask.spin", MaskOption::Spin),
};

template <class Option>
void setCaseBits(ZtEditStyle& style, LetterCase letters) {
    style.set(Option::UpperCase, letters == LetterCase::Upper);
    style.set(Option::LowerCase, letters == LetterCase::Lower);
}

}  // namespace

std::span<const EditStyleOption> editStyleOptions() { return options; }

ZtEditStyle defaultEditStyle(EditKind kind) {
    ZtEditStyle style{static_cast<uint32_t>(kind)};
    if (kind == EditKind::Edit) style.set(EditOption::AutoSelect, true);
    if (kind == EditKind::CheckBox) style.set(CheckBoxOption::Scale, true);
    if (kind == EditKind::RadioButtons) style.set(RadioOption::Scale, true);
    if (kind == EditKind::DropDownReport) style.set(DropDownOption::UseAsBorder, true);
    return style;
}

LetterCase letterCase(ZtEditStyle style) {
    if (style.has(EditOption::UpperCase) || style.has(ListOption::UpperCase) || style.has(DropDownOption::UpperCase)) {
        return LetterCase::Upper;
    }
    if (style.has(EditOption::LowerCase) || style.has(ListOption::LowerCase) || style.has(DropDownOption::LowerCase)) {
        return LetterCase::Lower;
    }
    return LetterCase::Any;
}

void setLetterCase(ZtEditStyle& style, LetterCase letters) {
    if (style.is(EditKind::Edit)) setCaseBits<EditOption>(style, letters);
    if (style.is(EditKind::DropDownList)) setCaseBits<ListOption>(style, letters);
    if (style.is(EditKind::DropDownReport)) setCaseBits<DropDownOption>(style, letters);
}

std::string ztCheckboxValues(std::string_view text, std::string_view on, std::string_view off, const Text& other) {
    std::string values;
    const auto append = [&](std::string_view piece) {
        for (const char c : piece) values.append(c == '/' ? 2 : 1, c);
    };
    const auto appendEntry = [&](std::string_view data) {
        if (!values.empty()) values += '/';
        append(text);
        values += '\t';
        append(data);
    };
    appendEntry(on);
    appendEntry(off);
    if (other) appendEntry(*other);
    return values;
}

}  // namespace zentable
