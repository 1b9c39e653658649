// Taking an object out of a live report.
#pragma once

#include "zentable/model/object.h"

namespace zentable {

// Invalidates the object and clears all that refers to it, but for its band and its name. A column stops being the
// current one, without an event. A grid loses its column table, which the caller builds again with ztGridInit.
void forgetObject(ZtInstance& instance, ZtObject& object);

// The same, and the object leaves its band and its name. It is freed with the answer. The layout is the caller's.
ObjectPtr ztModifyDestroyObject(ZtInstance& instance, ZtObject& object);

// Makes the tab order anew from the column objects; the current column stays current while it is a tab stop.
void ztModifyTabOrderRebuild(ZtInstance& instance);

// Rebuilds the tab order that CREATE statements have left to be sorted, if any.
struct ZtModifyFlags;
void ztModifySettleTabOrder(ZtModifyFlags& flags);

}  // namespace zentable
