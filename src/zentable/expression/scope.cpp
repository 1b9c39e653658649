/*
 * Keeps the list of names that expressions may use in step with the report's table. columnScopeOf
 * hands out the stored scope while it still fits the table and rebuilds it otherwise; a build
 * copies the columns and then derives the name index from them. The index must be rebuilt after a
 * change to the columns.
 */
#include "zentable/expression/scope.h"

#include "support/text/ascii.h"
#include "zentable/model/instance.h"
#include "zentable/model/keywords.h"

namespace zentable {

bool isWritableName(std::string_view name) {
    // Only the first character is judged: "2nd" must be written by number. Bytes from 128 up count
    // as letters.
    return !name.empty() && (support::isAlpha(name.front()) || static_cast<unsigned char>(name.front()) >= 128);
}

ZtColumnScope& ztColumnScopeBuild(ZtInstance& instance) {
    // Assigning a fresh scope also clears the last compile's error and result, and leaves slot 0
    // in columns, so that pushing from column 1 on makes index and number agree.
    ZtColumnScope& scope = instance.columnScope.get() = {};
    scope.memory = instance.memory();
    scope.instance = &instance;
    scope.table = instance.table.get();
    scope.groupCount = static_cast<int>(instance.groups.size());
    for (int number = 1; instance.table && number <= instance.table->columnCount(); ++number) {
        ZtColumnDesc& column = instance.table->columns[number];
        column.name = lowerName(column.name);
        scope.columns.push_back({column.type, column.name, column.size});
    }
    ztColumnScopeRehash(scope);
    return scope;
}

ZtColumnScope& columnScopeOf(ZtInstance& instance) {
    ZtColumnScope* scope = instance.columnScope.find();
    // Just the table's identity, the number of columns and the number of groups are compared. A
    // renamed or retyped column changes none of them and needs an explicit build.
    const bool current = scope && scope->table && scope->table == instance.table.get() &&
                         scope->columns.size() == scope->table->columns.size() &&
                         scope->groupCount == std::ssize(instance.groups);
    return current ? *scope : ztColumnScopeBuild(instance);
}

void ztColumnScopeRehash(ZtColumnScope& scope) {
    scope.columnsByName.clear();
    for (int number = 1; number < std::ssize(scope.columns); ++number) {
        const std::string& name = scope.columns[number].name;
        if (!name.empty()) scope.columnsByName.try_emplace(name, number);
    }
}

}  // namespace zentable
