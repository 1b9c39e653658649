#include "zentable/nested/printing.h"

namespace zentable {

// TODO(nested): pass the print setup and the preview setting on to the occurrences.
void prepareNestedForDevice(ZtInstance&) {}
void returnNestedToScreen(ZtInstance&) {}

}  // namespace zentable
