/*
 * Turns the SyntaxError of the throwing readers into a result that the caller can test: null,
 * false or an empty optional. Other exceptions pass through.
 */
#include "zentable/definition/statements.h"

#include "zentable/definition/attribute_values.h"
#include "zentable/definition/object_statement.h"
#include "zentable/definition/table_statement.h"

namespace zentable {

ZtObject* ztCompileObject(ZtCompileContext& context, ZtObjectKind kind) try {
    return &compileObject(context, kind);
} catch (const SyntaxError&) {
    return nullptr;
}

bool ztCompileTable(ZtCompileContext& context) try {
    compileTable(context);
    return true;
} catch (const SyntaxError&) {
    return false;
}

std::optional<std::vector<ExprRef>> compileNestArguments(ZtCompileContext& context) try {
    return ztCompileExprList(context);
} catch (const SyntaxError&) {
    // Distinct from a list with no entries, which would be a valid result.
    return std::nullopt;
}

}  // namespace zentable
