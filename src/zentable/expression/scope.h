// The names that an expression may use, and what the last compile found.
#pragma once

#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

#include "zentable/model/forward.h"

namespace zentable {

struct ZtScopeColumn {
    ZtColumnType type{};
    std::string name;  // in lower case; empty for a column without a name
    uint32_t width = 0;
    bool referenced = false;  // an expression has named it
};

struct ZtColumnScope {
    std::pmr::memory_resource* memory = std::pmr::get_default_resource();
    const ZtInstance* instance = nullptr;   // for the names of computed fields; may be null
    const ZtTable* table = nullptr;         // for the names of retrieval arguments; may be null
    std::vector<ZtScopeColumn> columns{1};  // by column number; slot 0 is never read
    std::unordered_map<std::string, int> columnsByName;
    int groupCount = 0;

    std::string error;  // the message of a failed compile; empty for an empty text
    ZtColumnType resultType{};
    uint32_t width = 0;  // the result's estimated display width, in characters
};

// Whether an expression can name the column; if not, it writes "#" and the column's number.
bool isWritableName(std::string_view name);

// Makes the report's scope anew from its table, whose column names it puts into lower case.
ZtColumnScope& ztColumnScopeBuild(ZtInstance& instance);

// The report's scope, built on first need.
ZtColumnScope& columnScopeOf(ZtInstance& instance);

// Rebuilds columnsByName after a change of the columns; of two equal names the first wins.
void ztColumnScopeRehash(ZtColumnScope& scope);

}  // namespace zentable
