// The engine's command messages.
#pragma once

#include <windows.h>

#include "zentable/model/forward.h"

namespace zentable {

// None for a message that is no command.
std::optional<LRESULT> runCommand(ZtInstance& instance, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zentable
