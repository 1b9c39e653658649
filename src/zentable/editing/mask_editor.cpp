/*
 * Fills and reads the edit-mask control of a column, and formats masked cells for painting without
 * a control. On loading, a data text becomes a typed mask value according to the column's type; on
 * reading, the control's value becomes a data text again, with null recognised through the code
 * table's null entry. The mask text is evaluated for a particular row, so the row scope has to be
 * set up before it. What painting parses is kept in the column's slot and reused until the mask,
 * the locale or the code values change.
 */
#include "zentable/editing/mask_editor.h"

#include "editmask/control.h"
#include "support/decimal/decimal.h"
#include "support/locale/date_time.h"
#include "support/locale/number_text.h"
#include "support/locale/settings.h"
#include "support/text/ascii.h"
#include "zentable/editing/editor_commands.h"
#include "zentable/editing/editor_state.h"
#include "zentable/editing/styled_cells.h"
#include "zentable/expression/attributes.h"
#include "zentable/expression/number_text.h"
#include "zentable/model/item_access.h"
#include "zentable/model/lifetime.h"
#include "zentable/rows/code_table.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/host_items.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/value_text.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/object_painters.h"

namespace zentable {

namespace {

using editmask::Kind;

// Slot 0, which has no type of value and no VALUES, for an object without a column.
const ZtColumnDesc& descriptionOf(const ZtInstance& instance, const ColumnObject& column) {
    return instance.table->columns[instance.table->hasColumn(column.column) ? column.column : 0];
}

// Decimal has its own case so that it never reaches the default, where numeric types become a
// plain Number.
Kind kindOf(ZtColumnType type) {
    switch (type) {
    case ZtColumnType::Date: return Kind::Date;
    case ZtColumnType::Time: return Kind::Time;
    case ZtColumnType::DateTime: return Kind::DateTime;
    case ZtColumnType::Decimal: return Kind::Decimal;
    default: return isNumeric(type) ? Kind::Number : Kind::String;
    }
}

// Empty for a column without a mask. The view only borrows the evaluated text, so whoever keeps it
// longer has to copy it.
std::string_view maskText(ZtInstance& instance, const ColumnObject& column) {
    return support::orEmpty(column.edit.mask ? ztEvalAttrString(instance, column.edit.mask.get()) : nullptr);
}

bool setMaskOfCurrentRow(ZtInstance& instance, const ColumnObject& column, HWND control) {
    // The mask may differ from row to row, and the object may belong to a row after the current
    // one: with current row 7 and offset 1 it is evaluated for row 8.
    const ForRow scope{instance, instance.table->currentRow + column.rowOffset};
    const std::string mask{maskText(instance, column)};
    return editmask::emSetMask(control, mask, kindOf(descriptionOf(instance, column).type));
}

editmask::Value maskValue(const ValueView& value) {
    if (const auto* text = std::get_if<std::string_view>(&value)) return std::string{*text};
    // Decimals are taken out before numberOf, which could only answer with a double and so lose
    // digits. A value that fits none of the cases, such as a null, becomes an empty mask value.
    if (const auto* decimal = std::get_if<SHDEC>(&value)) return *decimal;
    if (const auto* dateTime = std::get_if<ShDateTime>(&value)) return *dateTime;
    if (const std::optional<double> number = numberOf(value)) return *number;
    return {};
}

editmask::Value valueOfText(const ZtColumnDesc& column, const std::string& text) {
    if (isTemporal(column.type)) {
        // A text that does not parse loads as a null date or time. The parsed value is a
        // temporary, so it must be turned into a mask value within this one expression.
        return maskValue(viewOf(parseItemValue(column, text).value_or(support::nullDateTime)));
    }
    if (column.type == ZtColumnType::Decimal) {
        // A text that is no decimal counts as zero. If the result does not convert to the column's
        // own form, the unconverted decimal is shown.
        const SHDEC decimal = support::parseDecimal(support::normalizeReal(text)).value_or(support::zeroDecimal);
        return maskValue(convertNumber(decimal, column).value_or(decimal));
    }
    if (isNumeric(column.type)) return localNumber(text);
    return text;
}

// What loading does to the control is no change by the user.
template <class Change>
void changeQuietly(ZtInstance& instance, HWND control, Change change) {
    const support::Restore loading{instance.editor->loading, true};
    change();
    // Without this, readMaskEditor would find the control modified and report the load as the
    // user's typing. It follows the change, which may itself set the flag.
    sendToEditor(instance, control, EM_SETMODIFY, FALSE);
}

}  // namespace

// The parameters point into the local mask text and the column's own strings, so create has to use
// them during the call and must not keep the pointers.
HWND createMaskEditor(ZtInstance& instance, const ColumnObject& column,
                      const std::function<HWND(EmCreateParams&)>& create) {
    const ZtColumnDesc& description = descriptionOf(instance, column);
    const ZtEditStyle style = column.editStyle;
    const std::string mask{maskText(instance, column)};
    const UINT alignment = alignmentFlags(instance, column);

    EmCreateParams parameters{};
    parameters.heap = instance.heap;
    parameters.pool = instance.pool;
    if (alignment == DT_RIGHT) parameters.alignment = EM_ALIGN_RIGHT;
    if (alignment == DT_CENTER) parameters.alignment = EM_ALIGN_CENTER;
    parameters.mask = mask.c_str();
    parameters.kind = static_cast<uint32_t>(kindOf(description.type));
    parameters.spinRange = column.edit.spinRange ? column.edit.spinRange->c_str() : nullptr;
    parameters.spinIncrement = column.edit.spinIncrement;
    parameters.codeTable = description.values ? description.values->c_str() : nullptr;
    if (style.has(MaskOption::AutoSkip)) parameters.options |= EM_OPTION_AUTO_SKIP;
    if (style.has(MaskOption::Spin)) parameters.options |= EM_OPTION_SPIN;
    if (style.has(MaskOption::ReadOnly)) parameters.options |= EM_OPTION_READ_ONLY;
    if (style.has(MaskOption::CodeTable)) parameters.options |= EM_OPTION_CODE_TABLE;
    return create(parameters);
}

void refreshSpinOptions(ZtInstance& instance, ColumnObject& column) {
    // The kept codes were parsed from the column's values, which maskedItemText does not compare,
    // so a change of values has to drop them here.
    if (ZtEditSlot* slot = slotOf(instance, column)) slot->painted.reset();
    editmask::emSetSpinOptions(editMaskWindow(instance, column), column.edit.spinIncrement,
                               column.edit.spinRange.value_or(""), descriptionOf(instance, column).values.value_or(""),
                               column.editStyle.word);
}

bool applyEditMask(ZtInstance& instance, ColumnObject& column) {
    const HWND control = editMaskWindow(instance, column);
    // With no control there is nothing that could refuse the mask, so the answer is true; the new
    // mask is read when a control is created.
    if (!control) return true;
    // Read before the mask changes, while the control still interprets its content by the old one.
    // Reading also passes the user's change on to editorChanged, before changeQuietly clears the
    // control's flag.
    const Text text = readMaskEditor(instance, column);
    bool accepted = false;
    changeQuietly(instance, control, [&] { accepted = setMaskOfCurrentRow(instance, column, control); });
    // Runs even if the mask was refused, so the value is shown again in either case. A null goes
    // in as an empty text.
    loadMaskEditor(instance, column, text.value_or(""));
    return accepted;
}

void loadMaskEditor(ZtInstance& instance, ColumnObject& column, const std::string& text) {
    const HWND control = editMaskWindow(instance, column);
    const ZtColumnDesc& description = descriptionOf(instance, column);
    // The edit text of a null is what the code table shows for it.
    const ZtCodeTable* codes = column.editStyle.has(MaskOption::CodeTable) ? description.codeTable.find() : nullptr;
    const ZtCodeTable::Entry* nullEntry = codes ? codes->byData(nullCode) : nullptr;
    // If the null entry displays "(none)", both "(none)" and an empty text load as null. Without
    // such an entry an empty text is converted like any other.
    const bool isNull = nullEntry && (text.empty() || nullEntry->display == text);

    changeQuietly(instance, control, [&] {
        // The mask goes in before the value, so that the value is laid out by the mask of the
        // current row.
        if (column.edit.mask && column.edit.mask->root) setMaskOfCurrentRow(instance, column, control);
        editmask::emShowValue(control, isNull ? editmask::Value{} : valueOfText(description, text));
    });
}

Text readMaskEditor(ZtInstance& instance, ColumnObject& column) {
    const HWND control = editMaskWindow(instance, column);
    // The modified flag is moved rather than copied: once handed to editorChanged it is cleared,
    // so a second read does not report the same typing again.
    if (sendToEditor(instance, control, EM_GETMODIFY)) {
        if (currentColumnObject(*instance.table) == &column) instance.editorChanged = true;
        sendToEditor(instance, control, EM_SETMODIFY, FALSE);
    }

    const ZtColumnDesc& description = descriptionOf(instance, column);
    const editmask::Value value = editmask::emGetValue(control);
    if (const auto* dateTime = std::get_if<ShDateTime>(&value)) {
        return ztValueToDataText(instance, *dateTime, description.type);
    }
    const auto* text = std::get_if<std::string>(&value);
    // A value that is neither a date nor a text is null for date and time columns, but an empty
    // text for the others.
    if (!text) return isTemporal(description.type) ? Text{} : "";
    const ZtCodeTable* codes = column.editStyle.has(MaskOption::CodeTable) ? description.codeTable.find() : nullptr;
    // The null code counts as null in any case of letters, but only if the code table has an entry
    // for it; otherwise it remains ordinary text.
    return codes && codes->byData(nullCode) && support::equalsNoCase(*text, nullCode) ? Text{} : *text;
}

Text maskedItemText(ZtInstance& instance, int32_t row, ColumnObject& column) {
    ZtEditSlot* slot = slotOf(instance, column);
    if (!slot || !slot->style.is(EditKind::EditMask)) return std::nullopt;

    // Must precede maskText, so that the mask is evaluated for the painted row and not for the
    // current one.
    const ForRow scope{instance, row};
    const ZtColumnDesc& description = descriptionOf(instance, column);
    const std::string_view source = maskText(instance, column);
    const unsigned locale = support::localeSettings().generation;
    // Parsing is repeated only when the mask text or the locale settings differ from the last
    // cell's. A constant mask is thus parsed once for a whole column, while one that alternates
    // between rows is parsed anew at each switch.
    if (!slot->painted || slot->painted->source != source || slot->painted->localeGeneration != locale) {
        slot->painted = {std::string{source}, locale, editmask::Mask{source, kindOf(description.type)},
                         editmask::emParseCodeTable(description.values.value_or(""))};
    }
    const PaintedMask& painted = *slot->painted;
    const editmask::EmCodeTable* codes = column.editStyle.has(MaskOption::CodeTable) ? &painted.codes : nullptr;
    const ZtItem item = readItem(*instance.table, row, column.column);
    return editmask::emFormatValue(painted.mask, codes, maskValue(item.value())).text;
}

int paintSpinButtons(ZtInstance&, ZtPaintContext& context, const RECT& cell, COLORREF background) {
    // Puts the DC back on return, so the painting of the buttons does not affect what the caller
    // draws next. The width returned is the part of the cell that they take up.
    const support::SavedDc saved{context.dc};
    editmask::emPaintSpin(context.dc, cell, background);
    return editmask::emSpinWidth(cell);
}

}  // namespace zentable
