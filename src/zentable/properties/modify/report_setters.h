// The setters of the report's own attributes. Each starts behind the "=".
#pragma once

#include "zentable/properties/modify/context.h"

namespace zentable {

using ReportSetter = void (*)(ZtModifyContext&);

// Each is null for a name that is not among its own.
ReportSetter findViewSetter(std::string_view name);   // preview, zoom, scrolling and the timer
ReportSetter findTableSetter(std::string_view name);  // the table, query mode and crosstabs

// Many attributes pass over a number that is missing or out of range, and over a missing text, without failing.
std::optional<int32_t> integerIfValid(ZtModifyContext& context, int32_t least = INT32_MIN, int32_t most = INT32_MAX);
inline Text textIfPresent(ZtModifyContext& context) { return context.tokens.take(SH_TOKEN_STRING); }

// Changes a crosstab and its source design alike, and any other report once.
template <class Change>
void changeBoth(ZtModifyContext& context, Change change) {
    change(context.target);
    if (context.redirected()) change(context.report);
    context.mirrored = true;
}

void scrollToOrigin(ZtInstance& report);
void dropDeviceCaches(ZtInstance& report);
// Lays the whole report out afresh, and goes to its first cell.
void resetLayout(ZtInstance& report);

}  // namespace zentable
