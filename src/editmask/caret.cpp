/*
 * Finds where typing can go on and puts the caret there after arrow keys, accepted keystrokes and
 * clicks. findCaretStop walks mask and text with isCaretStop, and its callers decide what happens
 * when it finds nothing. Autoskip is notified last, because the parent may destroy the control in
 * reply.
 */
#include "editmask/caret.h"

#include "editmask/numbers.h"
#include "support/text/ascii.h"

namespace editmask {

bool isCaretStop(const Mask& mask, const Line& line, int position) {
    const Slot slot = mask.at(position);
    if (!isNumeric(mask.kind)) return slot.isField() || (slot.role == Role::AmPm && position == slot.start);
    // A number is as wide as its value, so its text decides.
    const char c = line.at(position);
    return !(slot.isLiteral() && slot.character == c) && (support::isDigit(c) || isSign(c));
}

std::optional<int> findCaretStop(const Mask& mask, const Line& line, int from, int step) {
    for (int at = from; at >= 0 && at <= std::max(mask.length(), line.length()); at += step) {
        if (isCaretStop(mask, line, at)) return at;
    }
    return std::nullopt;
}

void emMoveCaret(const EmState& state, int step) {
    const Line line = state.line();
    const auto stop = findCaretStop(state.mask, line, line.caret + step, step);
    // A stop may lie in the mask beyond the shown text, hence the limit. Without a stop, a step
    // right goes to the end of the text and a step left stays put.
    const int position = std::min(stop.value_or(step > 0 ? line.length() : line.caret), line.length());
    state.select(position, position);
    if (step > 0 && !stop && state.autoSkip && state.mask.decimals == 0) state.notify(EM_NOTIFY_AUTO_SKIP);
}

void commitAndAdvance(const EmState& state, Line line) {
    // The search includes the caret's own position, since the caller has already moved it past
    // what was typed.
    const auto stop = findCaretStop(state.mask, line, line.caret, 1);
    line.moveTo(stop.value_or(state.autoSkip ? line.length() : line.caret));
    state.commit(line);
    if (!stop && state.autoSkip) state.notify(EM_NOTIFY_AUTO_SKIP);
}

void settleAfterClick(EmState& state) {
    if (state.currentEntry && !state.readOnly) return state.currentEntry.reset();
    const Mask& mask = state.mask;
    const Line line = state.line();
    if (mask.slots.empty() || !state.overwrite || line.hasSelection() || line.caret >= line.length()) return;
    const int separator = separatorIn(line.text);
    if (mask.decimals > 0 && separator >= 0 && line.caret > separator) return;

    const auto left = findCaretStop(mask, line, line.caret, -1);
    const auto right = findCaretStop(mask, line, line.caret, 1);
    if (!left) return;
    // The nearer stop wins and a tie goes right: in "mm/dd" a caret at 2, before the slash, has
    // stops at 1 and 3 and goes to 3.
    const int position = !right || line.caret - *left < *right - line.caret ? *left : *right;
    state.select(position, position);
}

}  // namespace editmask
