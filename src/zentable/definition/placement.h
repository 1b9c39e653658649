// Putting a finished object into its band, and registering it with the report.
#pragma once

#include "zentable/definition/compile_context.h"
#include "zentable/definition/expression_sources.h"

namespace zentable {

// Makes the report as wide as the object and its border reach; false when it was wide enough.
bool widenReport(ZtInstance& instance, const ZtObject& object);

// Appends the object and widens the report for it. In a compile its name is entered; in a live report it is registered.
ZtObject& ztBandAddObject(ZtCompileContext& context, ZtBand& band, ObjectPtr object);

// Lists the object's aggregates, records the slice that a graph, crosstab or OLE object owns, and registers its
// redraw dependencies.
void registerObject(ZtInstance& instance, ZtObject& object);
void registerObject(ZtInstance& instance, ZtObject& object, ExpressionSources& sources);

// The identifier for a new computed field; 0 once they have run out.
uint16_t nextComputeId(ZtInstance& instance);

}  // namespace zentable
