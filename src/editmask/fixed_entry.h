// Typing and deleting where every character has its place: strings, dates and times.
#pragma once

#include "editmask/state.h"

namespace editmask {

void emCharFixed(const EmState& state, Line line, char c);
void deleteFixed(const EmState& state, bool backwards);

}  // namespace editmask
