// Values going into a control and coming out of it: from the program, the clipboard and the code table.
#pragma once

#include "editmask/state.h"

namespace editmask {

void showValue(EmState& state, const Value& value);
void emPaste(EmState& state);
void showEntry(EmState& state, size_t index);
void emCodeTypeAhead(EmState& state, char initial);

}  // namespace editmask
