#include "zentable/embedded/report_ole.h"

namespace zentable {

// TODO(ole-report): the report's OLE objects and blob cells.
bool ztOleDeactivate(ZtInstance&, bool, HWND) { return true; }
void activateOleDocumentWindow(ZtInstance&, bool) {}
void saveClosedBlob(ZtInstance&, const void*) {}
void markOleObjectsStale(ZtInstance&) {}
void releaseOleObjects(ZtInstance&) {}

}  // namespace zentable
