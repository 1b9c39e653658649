// What a crosstab report keeps of its source between builds: the source table, with its columns, SELECT, arguments and
// connection, and the source rows of the last build, from which Modify, the dialog and a save build again. The rows
// wait in a temporary compound file of the report's own, which goes when the report ends.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "support/gdi/owners.h"
#include "zentable/model/held.h"
#include "zentable/model/lifetime.h"

namespace zentable {

struct CrosstabModels;

struct ZtCrosstabHolder {
    ZtCrosstabHolder() = default;
    ZtCrosstabHolder(const ZtCrosstabHolder&) = delete;
    ~ZtCrosstabHolder();

    std::unique_ptr<ZtTable> source;      // without rows, unless they could not be stashed
    std::wstring stashFile;               // made by the first stash that needs it
    int32_t stashedRows = 0;              // by the last stash; 0 when it was not written
    bool readingBack = false;             // while stashed rows are read into the source table
    bool stashing = false;                // while the source table's rows are written to the stash, which they replace
    std::optional<std::string> keptData;  // a block kept with the report
    InstancePtr design;           // a dynamic crosstab's own definition, from which each build generates its objects
    Held<CrosstabModels> models;  // those handed to the host
    support::Bitmap snapshot;     // what the window showed when a retrieve began, painted until it ends
    // Whether the source table's column types are those of rows that a retrieve fetched. Some drivers describe a
    // computed column without rows as a text, so a table described without rows is made again by the next retrieve.
    bool typedByRows = false;
    bool changed = false;
    // Modify or the dialog has redefined the crosstab since the last build, so the next build takes the groups,
    // header bands and sparse columns of the new design.
    bool redefined = false;
};

// The source design of a dynamic crosstab, compiled from the report's definition when it has none yet; null when that
// fails.
ZtInstance* ztCrosstabPrepareDesign(ZtInstance& instance);

// Keeps the instance's table, the source with its rows, in the holder and makes the crosstab table current. The rows
// go to the stash file; when it cannot be made or written they stay in the holder's table.
void ztCrosstabStashSource(ZtInstance& instance, std::unique_ptr<ZtTable> crosstabTable);

}  // namespace zentable
