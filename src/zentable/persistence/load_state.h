// What a report remembers of the file that it came from, and the child reports that can be loaded from there.
#pragma once

#include <map>

#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/persistence/compound_file.h"

namespace zentable {

// The number of each child definition in a report file, by its name.
using ChildIndex = std::map<std::string, uint16_t, std::less<>>;

struct LoadState {
    std::wstring path;  // empty unless the file has a place for child definitions
    std::optional<ChildIndex> children;

    // Open only while rows are being loaded.
    IStorage* definitions = nullptr;
    IStorage* nestedRows = nullptr;
};

// While a report is laid out after its rows were loaded: where its nested occurrences find theirs. Otherwise null.
inline IStorage* savedNestedRows(const ZtInstance& outermost) {
    return outermost.load ? outermost.load.find()->nestedRows : nullptr;
}

// A nested or drop-down report out of the report's own file; null when it has no file, or the file no such child.
InstancePtr loadChildDefinition(ZtInstance& instance, std::string_view name);

}  // namespace zentable
