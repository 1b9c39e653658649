#include "zentable/nested/placement.h"

namespace zentable {

// TODO(nested): no report has occurrences yet.
int32_t nestedReportHeight(ZtInstance&, ReportObject&, HDC, int32_t, bool) { return 0; }
int32_t nestedReportY(ZtInstance&, ReportObject&, HDC, int32_t) { return 0; }
std::optional<int32_t> nestedGridWidth(ZtInstance&, ReportObject&, int32_t) { return std::nullopt; }
std::optional<SIZE> nestedOccurrenceSize(ZtInstance&, ReportObject&, int32_t) { return std::nullopt; }
void ztNestedReportWidth(ZtInstance&, ZtPaintContext&) {}
void ztPaintNested(ZtInstance&, ZtPaintContext&, ReportObject&) {}
PageOrigin nestedPageOrigin(ZtInstance&) { return {}; }
RECT nestedPaintArea(ZtInstance&) { return {}; }

}  // namespace zentable
