// What one press of a spin button does to the value.
#pragma once

#include "editmask/state.h"

namespace editmask {

void emSpinStep(EmState& state, SpinButton button);

}  // namespace editmask
