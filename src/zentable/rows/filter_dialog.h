// The "Specify Filter" dialog.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// A text that has been checked, empty for no filter; none when the user cancels or the report is quiet.
Text ztFilterDialog(ZtInstance& instance);

}  // namespace zentable
