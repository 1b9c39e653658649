// What Modify asks of crosstabs. `report` is always the report of the window, never its source design.
#pragma once

#include <vector>

#include "zentable/model/objects.h"

namespace zentable {

// Replaces one of the lists of the definition and generates the crosstab again, with a new source design; false, with
// nothing changed, when that fails.
bool ztModifyCrosstabList(ZtInstance& report, ExprRef ZtCrosstabDef::*list, const std::string& text);
// The same without a new list, for a crosstab that is not dynamic yet.
bool ztModifyCrosstabDynamic(ZtInstance& report);

// The SQL has changed: releases the source table that was set aside, and its stored rows.
void releaseCrosstabHolder(ZtInstance& report);
// Makes the source table, filled with its stored rows, the table of the report, and answers the one that it had.
// Null, with nothing changed, when there are no stored rows or they cannot be read.
std::unique_ptr<ZtTable> reloadCrosstabSource(ZtInstance& report);

// The objects that were generated from an object of the source design, in their order.
std::vector<ZtObject*> crosstabCopiesOf(const ZtObject& original);
// `first` is the first copy, or null for that one itself.
void ztCrosstabCopyObjectAttrs(ZtInstance& report, ZtObject& copy, ZtObject& original, ZtObject* first);
// The object is being destroyed: takes it off the list of copies that it may be in.
void forgetCrosstabCopy(ZtInstance& report, const ZtObject& copy);

}  // namespace zentable
