#include "zentable/embedded/ole_changes.h"

namespace zentable {

// TODO(ole-report): following the changes of Modify.
void renameOleControls(ZtInstance&, OleObject&) {}
void ztOleControlReset(ZtInstance&, OleObject&) {}

}  // namespace zentable
