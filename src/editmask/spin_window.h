// The child window that holds a control's spin buttons.
#pragma once

#include "editmask/state.h"

namespace editmask {

bool registerSpinClass();
void unregisterSpinClass();

// Hidden until it is placed.
void createSpinWindow(EmState& state);
void placeSpinWindow(const EmState& state);
void invalidateSpinWindow(const EmState& state);

}  // namespace editmask
