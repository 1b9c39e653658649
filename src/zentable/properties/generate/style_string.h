// The presentation-style string: which layout to generate, and its margins, fonts, colours and settings.
#pragma once

#include "zentable/properties/generate/context.h"

namespace zentable::generate {

// Sets the defaults and reads the string over them. False after a fault, with the message in the error buffer; what
// was read before the fault stays in force.
bool parseStyle(GenContext& context, const char* styleText);

}  // namespace zentable::generate
