// What Modify tells the nested reports of a report that it has changed.
#pragma once

#include "zentable/model/objects.h"

namespace zentable {

// Has every occurrence in the detail band laid out again.
void ztNestedMarkStale(ZtInstance& parent);
// Destroys the occurrences of an object whose DATAOBJECT is about to change.
void ztNestedDiscard(ZtInstance& parent, ReportObject& object);
// The object is new, and has the last position among those of its kind of band.
void addNestedSlots(ZtInstance& parent, ReportObject& object);
// Destroys its occurrences on all rows and takes out their slots. The caller then closes the gap in the positions.
void removeNestedSlots(ZtInstance& parent, ReportObject& object);

// These pass the setting of the parent on to the occurrences of one object.
void ztNestedSetPrintPreview(ZtInstance& parent, ReportObject& object);
void ztNestedSetPreviewZoom(ZtInstance& parent, ReportObject& object);
void ztNestedSetZoom(ZtInstance& parent, ReportObject& object);

}  // namespace zentable
