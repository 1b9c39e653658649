// A live report back into the definition language. Report files keep these texts, so their spacing is fixed.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// The definition of exactly this report, without its rows. It compiles into a report that writes the same text.
std::string ztWriteSyntax(ZtInstance& instance);

// Whether the report is written as a dynamic crosstab. A dynamic crosstab in static mode is written as the static
// crosstab of its last build, with the header data of that build: written as dynamic, each of its value columns would
// be taken for a template.
bool ztWritesDynamicCrosstab(const ZtInstance& instance);

// The DATA statement of the first 16000 primary rows.
std::string ztWriteDataStatement(ZtInstance& instance);

}  // namespace zentable
