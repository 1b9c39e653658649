#include "zentable/nested/changes.h"

namespace zentable {

// TODO(nested): following the changes of Modify.
void ztNestedMarkStale(ZtInstance&) {}
void ztNestedDiscard(ZtInstance&, ReportObject&) {}
void addNestedSlots(ZtInstance&, ReportObject&) {}
void removeNestedSlots(ZtInstance&, ReportObject&) {}
void ztNestedSetPrintPreview(ZtInstance&, ReportObject&) {}
void ztNestedSetPreviewZoom(ZtInstance&, ReportObject&) {}
void ztNestedSetZoom(ZtInstance&, ReportObject&) {}

}  // namespace zentable
