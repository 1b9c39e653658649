// Setting the options of a column's edit style. An option of another style switches the column to that style.
#include "editmask/control.h"
#include "support/os/scope.h"
#include "zentable/editing/editor_commands.h"
#include "zentable/model/upcalls.h"
#include "zentable/properties/modify/context.h"
#include "zentable/properties/subject.h"
#include "zentable/properties/words.h"
#include "zentable/rows/code_table.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/hooks.h"

namespace zentable {
namespace {

using Context = ZtModifyContext;
using Column = ColumnObject;

// Nothing for a column that has the style already. The old style's options go; its limit and IME mode stay.
void ztModifyEditStyleSwitch(Context& context, Column& column, EditKind kind) {
    // Options of the style that the column already has are kept, so "ddzt.name" followed by
    // "ddzt.lines" adds to one record, while the first option of another style starts from an
    // empty one.
    if (column.editStyle.is(kind)) return;
    column.editStyle = {static_cast<uint32_t>(kind)};
    column.edit = {};
    // Set here whatever the record's own defaults are: a style that Modify switches to begins
    // without focus rectangle and percent width.
    column.edit.focusRectangle = false;
    column.edit.percentWidth = 0;
    // For radio buttons the limit is the number of columns they stand in ("radiobuttons.columns"
    // sets it too), so it must be at least 1: a limit of 0 becomes 1, a limit of 3 stays 3.
    if (kind == EditKind::RadioButtons) column.limit = std::max<uint16_t>(column.limit, 1);
    ztModifyNoteColumn(context, column);
}

// The cast keeps the low 16 bits of the parsed number, which is the width of the fields that take
// a count.
uint16_t parseCount(Context& context) { return static_cast<uint16_t>(parseInteger(context)); }

// Enters the current row anew so that the editor follows the changed option. Without a tab stop or
// a current row (a negative number) there is no cell to enter, and nothing happens.
void restartCurrentRow(Context& context) {
    const ZtTable& table = context.table();
    if (table.tabStops > 0 && table.currentRow >= 0) ztSetCurrentCell(context.target, table.currentRow, 0, true);
}

// Brings the live mask control in line with an option that is already set in the column's style.
// The flag "changed" counts for the spin control alone; the other options are followed up even
// when they are set to the value they had.
void followMaskOption(Context& context, Column& column, MaskOption option, bool changed) {
    const HWND control = editMaskWindow(context.target, column);
    if (option == MaskOption::ReadOnly || option == MaskOption::CodeTable) {
        refreshEditorChoices(context.target, column);
    } else if (option == MaskOption::AutoSkip) {
        editmask::emSetAutoSkip(control, false);
        restartCurrentRow(context);
    } else if (option == MaskOption::Spin && changed) {
        // The style holds the new value by now: if it has the option, the spin control is created,
        // otherwise it is destroyed. The caller's check for a change keeps a second "spin=yes"
        // from creating another one.
        if (column.editStyle.has(MaskOption::Spin)) {
            editmask::emSetSpinOptions(control, 1, "", "", column.editStyle.word);
            editmask::emCreateSpin(control);
        } else {
            editmask::emDestroySpin(control);
        }
        restartCurrentRow(context);
    }
}

// The value is parsed before the switch, so a value that makes the parser throw leaves the column
// with its old style and options.
void ztModifyEditOption(Context& context, Column& column, const EditStyleOption& option) {
    const bool on = ztModifyParseBool(context);
    ztModifyEditStyleSwitch(context, column, option.style);
    // Taken after the switch, so that only the option itself counts as a change. Turning spin off
    // for a plain edit column makes it a mask column without spin both before and after the set,
    // and no spin control is destroyed.
    const ZtEditStyle before = column.editStyle;
    column.editStyle.set(option.bits, on);
    ztModifyNoteColumn(context, column);
    // For the other styles the note is enough: the editors of noted columns are made again after
    // all statements. A mask option also acts on the control at once.
    if (option.style != EditKind::EditMask) return;
    followMaskOption(context, column, static_cast<MaskOption>(option.bits), column.editStyle != before);
}

// Sets the limit without touching the style or making the editor again. When the column is the
// current one, its open editor gets the new limit directly; any other column has the limit stored
// only.
void ztModifyEditLimit(Context& context, Column& column) {
    column.limit = parseCount(context);
    const Column* current = currentColumnObject(context.table());
    if (current && current->column == column.column) ztEditSetLimit(context.target, column.limit);
}

// The letter case is part of the style word, which a switch of style overwrites. The switch must
// therefore come first, as modifyEditStyle sees to.
void setCase(Context& context, Column& column) {
    static constexpr ZtKeyword<LetterCase> words[] = {
        {"any", LetterCase::Any},
        {"lower", LetterCase::Lower},
        {"upper", LetterCase::Upper},
    };
    setLetterCase(column.editStyle, parseChoice(context, words));
}

void setImeMode(Context& context, Column& column) { column.imeMode = parseCount(context); }

void setFocusRectangle(Context& context, Column& column) { column.edit.focusRectangle = ztModifyParseBool(context); }

// A check box text is held twice: in the edit style, as it was given, and in the table column's
// list of values. Each setting rebuilds that list, or the rows would go on showing the old texts.
template <Text ZtEditStyleInfo::*member>
void setCheckBoxText(Context& context, Column& column) {
    column.edit.*member = parseText(context);
    makeCheckBoxValues(context.target, column);
}

// The name is stored in lower case, so "Dept_ID" is kept as "dept_id"; it may be given as a bare
// word or as a quoted text.
template <Text ZtEditStyleInfo::*member>
void setChildColumn(Context& context, Column& column) {
    column.edit.*member = lowerName(parseWordOrText(context));
}

void setMask(Context& context, Column& column) {
    ExprRef mask = ztModifyParseAttr(context, ZtExprKind::String);
    {
        // The new mask stands in the column just for the trial, since applyEditMask reads it from
        // there. At the end of the block the old one is back, also when the mask is refused and
        // require throws.
        const support::Restore onTrial{column.edit.mask, mask};
        require(applyEditMask(context.target, column));
    }
    // Comes after the block so that the slot holds the old mask again when replaceAttribute
    // exchanges it for the new one.
    replaceAttribute(context, column, column.edit.mask, std::move(mask));
}

// The increment is stored first, because refreshing the editor's choices works from the column.
// The spin range below follows the same order.
void setSpinIncrement(Context& context, Column& column) {
    column.edit.spinIncrement = parseCount(context);
    refreshEditorChoices(context.target, column);
}

void setSpinRange(Context& context, Column& column) {
    column.edit.spinRange = parseText(context);
    refreshEditorChoices(context.target, column);
}

// What an attribute does to the column before it is set.
enum class Style { Keep, Switch, SwitchAndRecreate };

// Keep leaves a column of another style as it is, so "edit.limit" on a check box column changes
// only the limit. Switch notes the column only when its style really changes; SwitchAndRecreate
// notes it in any case, for attributes that a live editor does not take up by itself.
struct StyleSetter {
    Style style;
    void (*set)(Context&, Column&);
};

constexpr ZtKeyword<StyleSetter> styleSetters[] = {
    {"checkbox.off", {Style::Switch, setCheckBoxText<&ZtEditStyleInfo::off>}},
    {"checkbox.on", {Style::Switch, setCheckBoxText<&ZtEditStyleInfo::on>}},
    {"checkbox.other", {Style::Switch, setCheckBoxText<&ZtEditStyleInfo::other>}},
    {"checkbox.text", {Style::Switch, setCheckBoxText<&ZtEditStyleInfo::text>}},
    {"ddlb.case", {Style::SwitchAndRecreate, setCase}},
    {"ddlb.imemode", {Style::SwitchAndRecreate, setImeMode}},
    {"ddlb.limit", {Style::Keep, ztModifyEditLimit}},
    {"ddzt.case", {Style::SwitchAndRecreate, setCase}},
    {"ddzt.datacolumn", {Style::SwitchAndRecreate, setChildColumn<&ZtEditStyleInfo::dataColumn>}},
    {"ddzt.displaycolumn", {Style::SwitchAndRecreate, setChildColumn<&ZtEditStyleInfo::displayColumn>}},
    {"ddzt.imemode", {Style::SwitchAndRecreate, setImeMode}},
    {"ddzt.limit", {Style::Keep, ztModifyEditLimit}},
    {"ddzt.lines", {Style::SwitchAndRecreate, [](Context& c, Column& column) { column.edit.lines = parseCount(c); }}},
    {"ddzt.name",
     {Style::SwitchAndRecreate, [](Context& c, Column& column) { column.edit.reportName = parseWordOrText(c); }}},
    {"ddzt.percentwidth",
     {Style::Switch, [](Context& c, Column& column) { column.edit.percentWidth = parseCount(c); }}},
    {"edit.case", {Style::SwitchAndRecreate, setCase}},
    {"edit.focusrectangle", {Style::Switch, setFocusRectangle}},
    {"edit.format", {Style::Switch, [](Context& c, Column& column) { modifyAttribute(c, column, "edit.format"); }}},
    {"edit.imemode", {Style::SwitchAndRecreate, setImeMode}},
    {"edit.limit", {Style::Keep, ztModifyEditLimit}},
    {"edit.name", {Style::Keep, [](Context& c, Column& column) { column.editName = parseText(c); }}},
    {"editmask.focusrectangle", {Style::Switch, setFocusRectangle}},
    {"editmask.imemode", {Style::SwitchAndRecreate, setImeMode}},
    {"editmask.mask", {Style::Switch, setMask}},
    {"editmask.spinincr", {Style::Switch, setSpinIncrement}},
    {"editmask.spinrange", {Style::Switch, setSpinRange}},
    {"radiobuttons.columns", {Style::Keep, ztModifyEditLimit}},
};

}  // namespace

// Answers false before it reads a token or changes the column when the name is neither an option
// nor an attribute of an edit style, so the caller is free to try the name elsewhere. A name found
// among the options is not looked for among the setters' results.
bool modifyEditStyle(ZtModifyContext& context, ColumnObject& column, std::string_view name) {
    const EditStyleOption* option = editStyleOptionNamed(name);
    const std::optional<StyleSetter> setter = ztKeywordLookup(name, styleSetters);
    if (!option && !setter) return false;
    // Tells the statement loop that a change to a crosstab's source design can be copied into the
    // generated columns, which spares the rebuild of the crosstab.
    context.mirrored = true;
    ztInvalidateObject(context.target, column, allVisibleRows);
    if (option) {
        ztModifyEditOption(context, column, *option);
        return true;
    }
    // The part before the dot names the style: "ddlb.case" gives "ddlb". The result is
    // dereferenced unchecked, so each entry of the table that is not Keep must begin with a name
    // that editKindNamed knows.
    if (setter->style != Style::Keep) ztModifyEditStyleSwitch(context, column, *editKindNamed(DottedName{name}.first));
    if (setter->style == Style::SwitchAndRecreate) ztModifyNoteColumn(context, column);
    setter->set(context, column);
    return true;
}

// The copies of a source design's column are noted when the change is mirrored into them.
void ztModifyNoteColumn(ZtModifyContext& context, ColumnObject& column) {
    if (!context.redirected()) context.report.modify->noteColumn(column);
}

// Texts that are unset count as empty. The text for the third state is passed on only while the
// three-state option is on; otherwise it stays stored in the edit style without being a value of
// the column.
void makeCheckBoxValues(ZtInstance& instance, const ColumnObject& column) {
    const ZtEditStyleInfo& box = column.edit;
    ZtColumnDesc& shown = instance.table->columns.at(column.column);
    shown.values = ztCheckboxValues(box.text.value_or(""), box.on.value_or(""), box.off.value_or(""),
                                    column.editStyle.has(CheckBoxOption::ThreeState) ? box.other : std::nullopt);
    // Must follow the assignment of the values, from which the code table is built.
    ztCodeTableBuild(instance, shown);
}

}  // namespace zentable
