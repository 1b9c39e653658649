/*
 * Finds out what a check box or radio item shows, where its buttons lie, and what a click or key
 * does to it. Painting, clicks and focus frames share the value lookup and the layout here, so a
 * click lands on the button that was drawn there. An input handler first checks that the current
 * cell can be operated, then picks the new value from the column's texts or its code table and
 * commits it through ztAcceptText, with the same conversion, events and errors as a typed text.
 * Keys arrive as special points, which are recognised before any geometry is used.
 */
#include "zentable/editing/buttons.h"

#include <zentable/images.h>

#include "support/text/ascii.h"
#include "zentable/editing/accept.h"
#include "zentable/editing/styled_cells.h"
#include "zentable/model/item_access.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/refresh.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/item_texts.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/scroll/scroll_state.h"

namespace zentable {

namespace {

// The item's edit text; none for null.
Text valueText(ZtInstance& instance, int32_t row, const ColumnObject& column) {
    // Null is sorted out before the text is made, so that callers can tell it from an empty
    // string.
    return readItem(*instance.table, row, column.column).isNull() ? Text{} : ztItemText(instance, row, column);
}

// A null value is matched by data that is empty or the null code. Other values need an exact
// match, including case, and an absent data text matches nothing.
bool standsFor(const Text& data, const Text& value) {
    return data && (value ? data == value : data->empty() || support::equalsNoCase(*data, nullCode));
}

bool isSamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

void commit(ZtInstance& instance, const Text& value) {
    const ZtTable& table = *instance.table;
    // Accepting runs host code that may move the current cell. The focus is therefore repainted at
    // the old place first and then at the place read anew from the instance.
    ztInvalidateCellFocus(instance, table.currentRow, table.currentTab);
    // The parameter is a plain string, so null travels as the null code and is turned back on the
    // other side.
    ztAcceptText(instance, value.value_or(std::string{nullCode}));
    ztInvalidateCellFocus(instance, instance.table->currentRow, instance.table->currentTab);
    updateWindow(instance);
}

int buttonChosenBy(const RadioButtons& buttons, POINT point) {
    // When no button is checked, a step in either direction goes to button 0. At the ends a step
    // yields the checked button again, which the caller ignores.
    const bool hasValue = buttons.checked < buttons.count();
    if (isSamePoint(point, priorButton)) return hasValue ? std::max(buttons.checked - 1, 0) : 0;
    if (isSamePoint(point, nextButton)) return hasValue ? std::min(buttons.checked + 1, buttons.count() - 1) : 0;
    // Such a point carries the button's index in y. Its range is checked by the caller.
    if (point.x == buttonNumber(0).x) return point.y;
    // A cell with fewer pixels than columns or rows has a pitch of 0, which must not reach the
    // divisions below.
    if (buttons.pitch.cx == 0 || buttons.pitch.cy == 0) return -1;
    // What the division leaves over at the bottom belongs to the last row.
    const int row = std::min<int>((point.y - buttons.cell.top) / buttons.pitch.cy, buttons.rows - 1);
    // With 5 buttons in 2 columns there are 3 rows, and a cell of 100 by 50 has a pitch of 50 by
    // 16. A point 60 across and 49 down is in column 1, row 2, which gives index 5. No button is
    // there, and the caller drops it.
    return (point.x - buttons.cell.left) / buttons.pitch.cx * buttons.rows + row;
}

// Runs `find(column, row, cell, text height)`, which answers a line and its label, with the column's font at hand.
template <class Find>
std::optional<RECT> labelFrame(ZtInstance& instance, Cell cell, Find find) {
    ColumnObject& column = *instance.table->tabOrder[cell.tab];
    const ForRow scope{instance, cell.row + column.rowOffset};
    const std::optional<RECT> box = ztItemRect(instance, cell.row, &column, instance.rightPaneActive);
    if (!box) return std::nullopt;

    ScratchContext scratch{instance};
    const int textHeight = ztSelectFont(instance, *column.font, scratch).lineHeight;
    const auto [line, label] = find(column, cell.row + column.rowOffset, *box, textHeight);
    if (!label || label->empty()) return std::nullopt;
    RECT frame = GlyphLayout{instance, column.editStyle, textHeight}.labelIn(line);
    // The frame ends with the label's text, or with the line if the text is longer.
    frame.right = std::min(frame.right, frame.left + ztTextExtent(scratch.get().dc, *label).cx);
    return frame;
}

}  // namespace

CheckState checkStateOf(ZtInstance& instance, int32_t row, const ColumnObject& column) {
    const Text value = valueText(instance, row, column);
    if (standsFor(column.edit.on, value)) return CheckState::On;
    if (standsFor(column.edit.off, value)) return CheckState::Off;
    if (standsFor(column.edit.other, value)) return CheckState::Other;
    // A value that matches none of the texts shows as off, or as on in a column without an off
    // text. Where two texts are equal, the earlier test wins.
    return column.edit.off ? CheckState::Off : CheckState::On;
}

std::optional<RadioButtons> RadioButtons::of(ZtInstance& instance, int32_t row, const ColumnObject& column,
                                             const RECT& cell) {
    const ZtTable& table = *instance.table;
    const ZtCodeTable* codes = table.hasColumn(column.column) ? table.columns[column.column].codeTable.find() : nullptr;
    const int columns = column.limit;
    if (!codes || codes->entries().size() < 2 || columns == 0) return std::nullopt;

    const auto& entries = codes->entries();
    const Text value = valueText(instance, row, column);
    const auto checked = std::ranges::find_if(entries, [&](const auto& entry) { return standsFor(entry.data, value); });
    // Rounded up: 5 entries in 2 columns need (5 + 1) / 2 = 3 rows, and the last column is not
    // full.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    // The result refers to the code table's entries without copying them, so it must not outlive
    // them. If no entry matches, the distance to the end gives count().
    return RadioButtons{entries, static_cast<int>(checked - entries.begin()), cell, rows,
                        SIZE{(cell.right - cell.left) / columns, (cell.bottom - cell.top) / rows}};
}

RECT RadioButtons::lineOf(int index, int textHeight) const {
    const LONG left = cell.left + index / rows * pitch.cx;
    // Centred in its row but kept inside the cell. With 3 rows of 40 pixels and a text height of
    // 16, index 4 is in column 1, row 1, and starts at 40 + 20 - 8 = 52.
    const LONG top = std::max(cell.top + index % rows * pitch.cy + pitch.cy / 2 - textHeight / 2, cell.top);
    return {left, top, left + pitch.cx, std::min(top + textHeight, cell.bottom)};
}

GlyphLayout::GlyphLayout(const ZtInstance& instance, ZtEditStyle style, int textHeight)
    : isRadio{style.is(EditKind::RadioButtons)},
      leftText{style.has(CheckBoxOption::LeftText) || style.has(RadioOption::LeftText)},
      threeD{style.has(CheckBoxOption::ThreeD) || style.has(RadioOption::ThreeD)},
      size{textHeight, textHeight} {
    // Printers and metafiles get drawn shapes, not bitmaps. On the screen a scaled glyph is a
    // shape too, unless it is three-dimensional.
    const bool onScreen = !instance.printing && !instance.drawingMetafile;
    const bool scaled = style.has(CheckBoxOption::Scale) || style.has(RadioOption::Scale);
    asBitmap = onScreen && (!scaled || threeD);
    // Past this point the glyph takes the bitmap's own size; the other cases keep a square as high
    // as the text.
    if (!onScreen || scaled) return;
    uint16_t width = 0;
    uint16_t height = 0;
    osLoadCheckBoxBitmapSize(&width, &height);
    size = {width, height};
}

RECT GlyphLayout::labelIn(RECT line) const {
    // The glyph and the gap beside it take one and a half widths, so 13 pixels give 19.
    const LONG room = size.cx * 3 / 2;
    (leftText ? line.right : line.left) += leftText ? -room : room;
    return line;
}

RECT GlyphLayout::glyphIn(const RECT& line) const {
    constexpr LONG radioIndent = 3;
    // In a line from 0 to 100 with 13-pixel glyphs, a box on the right starts at 87, and a radio
    // button at 74 plus the indent, 77.
    LONG left = leftText ? std::max(line.right - (isRadio ? 2 : 1) * size.cx, line.left) : line.left;
    if (isRadio) left += radioIndent;
    return {left, line.top, left + size.cx, line.top + size.cy};
}

bool isCurrentCellOperable(const ZtInstance& instance) {
    const ZtTable& table = *instance.table;
    return currentColumnObject(table) && table.tabStops > 0 && table.primary().has(currentDataRow(table)) &&
           !instance.printPreview && !instance.readOnly;
}

std::optional<RECT> currentItemAt(ZtInstance& instance, POINT point) {
    const ZtTable& table = *instance.table;
    const ForRow scope{instance, currentDataRow(table)};
    const std::optional<RECT> item =
        ztItemRect(instance, table.currentRow, currentColumnObject(table), isInRightPane(instance, point.x));
    // byKey is a marker and not a place, so it does not count as a hit. PtInRect leaves out the
    // right and bottom edges.
    return item && !isSamePoint(point, byKey) && PtInRect(&*item, point) ? item : std::nullopt;
}

void ztCheckboxClick(ZtInstance& instance, POINT point) {
    if (!isCurrentCellOperable(instance) || !(isSamePoint(point, byKey) || currentItemAt(instance, point))) return;
    const ColumnObject& column = *currentColumnObject(*instance.table);
    const ZtEditStyleInfo& texts = column.edit;
    const Text value = valueText(instance, currentDataRow(*instance.table), column);
    // Unlike the painter, a click takes no notice of the case of letters.
    const auto is = [&](const Text& data) {
        return data && (value ? support::equalsNoCase(*data, *value) : support::equalsNoCase(*data, nullCode));
    };
    const bool toOther = is(texts.off) && column.editStyle.has(CheckBoxOption::ThreeState);
    // On goes to off, off to other with three states and otherwise back to on, and a value that is
    // neither goes to on. An absent text is committed as null.
    commit(instance, is(texts.on) ? texts.off : toOther ? texts.other : texts.on);
}

void ztRadioButtonStep(ZtInstance& instance, POINT point) {
    if (!isCurrentCellOperable(instance)) return;
    // A negative x marks a key, which needs no place in the cell. An empty rectangle will do,
    // because buttonChosenBy answers keys before it looks at the geometry.
    const std::optional<RECT> cell = point.x < 0 ? RECT{} : currentItemAt(instance, point);
    const ZtTable& table = *instance.table;
    const auto buttons =
        cell ? RadioButtons::of(instance, currentDataRow(table), *currentColumnObject(table), *cell) : std::nullopt;
    const int index = buttons ? buttonChosenBy(*buttons, point) : -1;
    // Choosing the checked button again commits nothing, so no event is raised for it.
    if (index >= 0 && index < buttons->count() && index != buttons->checked) {
        commit(instance, buttons->entries[index].data);
    }
}

std::optional<RECT> ztCheckboxFocusRect(ZtInstance& instance, int32_t row, int tab) {
    return labelFrame(instance, {row, tab}, [](const ColumnObject& column, int32_t, const RECT& cell, int textHeight) {
        return std::pair{RECT{cell.left, cell.top, cell.right, cell.top + textHeight}, column.edit.text};
    });
}

std::optional<RECT> ztRadioFocusRect(ZtInstance& instance, int32_t row, int tab) {
    const auto find = [&](const ColumnObject& column, int32_t dataRow, const RECT& cell, int textHeight) {
        const std::optional<RadioButtons> buttons = RadioButtons::of(instance, dataRow, column, cell);
        if (!buttons) return std::pair{cell, Text{}};
        // With nothing checked the index would be count(), so the frame goes to the last button.
        const int index = std::min(buttons->checked, buttons->count() - 1);
        return std::pair{buttons->lineOf(index, textHeight), buttons->entries[index].display};
    };
    return labelFrame(instance, {row, tab}, find);
}

}  // namespace zentable
