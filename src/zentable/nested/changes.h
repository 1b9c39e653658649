// What Modify tells the nested reports of a report that it has changed.
#pragma once

#include "zentable/model/objects.h"

namespace zentable {

// Has every occurrence, at every depth, measured again when it is next used.
void ztNestedMarkStale(ZtInstance& parent);
// Ends the child of an object whose DATAOBJECT is about to change; its occurrences are made again, without a
// retrieve.
void ztNestedDiscard(ZtInstance& parent, ReportObject& object);
// The object is new, and has the last position among those of its kind of band.
void addNestedSlots(ZtInstance& parent, ReportObject& object);
// Destroys its occurrences on all rows and takes out their slots. The caller then closes the gap in the positions.
void removeNestedSlots(ZtInstance& parent, ReportObject& object);

// The parent's output has changed: the occurrences of one object take it on when they are next measured or painted.
void ztNestedSetPrintPreview(ZtInstance& parent, ReportObject& object);
void ztNestedSetPreviewZoom(ZtInstance& parent, ReportObject& object);
void ztNestedSetZoom(ZtInstance& parent, ReportObject& object);

}  // namespace zentable
