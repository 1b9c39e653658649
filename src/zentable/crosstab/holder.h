// What a crosstab report keeps of its source between builds: the source table, with its columns, SELECT, arguments and
// connection, and the source rows of the last build, from which Modify, the dialog and a save build again.
#pragma once

#include <memory>

#include "zentable/model/forward.h"

namespace zentable {

struct ZtCrosstabHolder {
    std::unique_ptr<ZtTable> source;
    bool changed = false;  // Modify or the dialog has redefined the crosstab since the last build
};

// Keeps the instance's table, the source with its rows, in the holder and makes the crosstab table current.
void ztCrosstabStashSource(ZtInstance& instance, std::unique_ptr<ZtTable> crosstabTable);

}  // namespace zentable
