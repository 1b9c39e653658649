// Typing and deleting in a number, which is formatted again after every change.
#pragma once

#include "editmask/state.h"

namespace editmask {

void emCharNumber(EmState& state, Line line, char c);
void deleteInNumber(EmState& state, bool backwards);

}  // namespace editmask
