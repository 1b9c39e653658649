// What Modify tells the controls of an OLE object.
#pragma once

#include "zentable/model/objects.h"

namespace zentable {

// Gives its live controls its client name.
void renameOleControls(ZtInstance& instance, OleObject& object);
// The object is being destroyed: releases its controls, also one that is active in place.
void ztOleControlReset(ZtInstance& instance, OleObject& object);

}  // namespace zentable
