// Entering objects in the lists that say what to repaint when a column, the page, the clock, the set of rows or the
// current row changes. Walking an object's expressions also registers their aggregates.
#pragma once

#include "zentable/definition/expression_sources.h"

namespace zentable {

// The object lies in a band.
void ztRegisterDependencies(ZtInstance& instance, ZtObject& object);
// For many objects in a row, which then share what is known about the expressions.
void ztRegisterDependencies(ZtInstance& instance, ZtObject& object, ExpressionSources& sources);

// For one more expression of the object; null is ignored.
void ztRegisterExprDependencies(ZtInstance& instance, ZtObject& object, ZtExpr* expression);

// Registers the aggregates of the computed table columns that no object shows, and marks those that have any.
void ztRegisterComputedColumns(ZtInstance& instance);

// Must be called before the object is destroyed.
void ztUnregisterDependencies(ZtInstance& instance, const ZtObject& object);

}  // namespace zentable
