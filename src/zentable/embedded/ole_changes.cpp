/*
 * Passes a new client name to the live control of an OLE object, and turns its destruction into a
 * releasing ztOleControlReset.
 */
#include "zentable/embedded/ole_changes.h"

#include "zentable/embedded/ole_state.h"

namespace zentable {

void renameOleControls(ZtInstance&, OleObject& object) {
    if (OLECONTROL* control = controlOf(object)) QXROI_ControlSetName(control, object.clientName.value_or("").c_str());
}

void ztOleControlReset(ZtInstance& instance, OleObject& object) { ztOleControlReset(instance, object, true); }

}  // namespace zentable
