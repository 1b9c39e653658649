// Where the caret may stand, and how it gets over the literals.
#pragma once

#include "editmask/state.h"

namespace editmask {

// Whether something can be typed at the position.
bool isCaretStop(const Mask& mask, const Line& line, int position);
// The first stop from the position on, in steps of 1 or -1.
std::optional<int> findCaretStop(const Mask& mask, const Line& line, int from, int step);

void emMoveCaret(const EmState& state, int step);
// Shows an accepted keystroke with the caret on the next stop; after the last one, autoskip tells the parent.
void commitAndAdvance(const EmState& state, Line line);
// Takes the caret off a literal on which a click has left it.
void settleAfterClick(EmState& state);

}  // namespace editmask
