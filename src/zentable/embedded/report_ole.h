// What the report window's life cycle and commands ask of its OLE objects and blob cells.
#pragma once

#include <windows.h>

#include "zentable/model/forward.h"

namespace zentable {

// Ends the in-place activation; false when the object refuses. `closing` is the window that is about to close, or null.
bool ztOleDeactivate(ZtInstance& instance, bool fromCommand, HWND closing);

// Tells the object that is active in place that its document window has become active or inactive.
void ztOleDocWindowActivate(ZtInstance& instance, bool active);

// A server has closed the object of a blob cell, which may have gone since.
void saveClosedBlob(ZtInstance& instance, const void* cell);

// Has every OLE object loaded again at its next use.
void markOleObjectsStale(ZtInstance& instance);

// The report window is being destroyed.
void releaseOleObjects(ZtInstance& instance);

}  // namespace zentable
