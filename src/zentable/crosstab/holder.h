// What a crosstab report keeps of its source between builds: the source table, with its columns, SELECT, arguments and
// connection, and the source rows of the last build, from which Modify, the dialog and a save build again.
#pragma once

#include <memory>

#include "support/gdi/owners.h"
#include "zentable/model/held.h"
#include "zentable/model/lifetime.h"

namespace zentable {

struct CrosstabModels;

struct ZtCrosstabHolder {
    std::unique_ptr<ZtTable> source;
    InstancePtr design;           // a dynamic crosstab's own definition, from which each build generates its objects
    Held<CrosstabModels> models;  // those handed to the host
    support::Bitmap snapshot;     // what the window showed when a retrieve began, painted until it ends
    bool changed = false;
    bool redefined = false;  // the design is new: the next build takes its groups, header bands and sparse columns //
                             // Modify or the dialog has redefined the crosstab since the last build
};

// The source design of a dynamic crosstab, compiled from the report's definition when it has none yet; null when that
// fails.
ZtInstance* ztCrosstabPrepareDesign(ZtInstance& instance);

// Keeps the instance's table, the source with its rows, in the holder and makes the crosstab table current.
void ztCrosstabStashSource(ZtInstance& instance, std::unique_ptr<ZtTable> crosstabTable);

}  // namespace zentable
