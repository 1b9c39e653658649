// The statement handlers that Modify shares with the compiler. Each reads the attributes between the statement's
// parentheses and stops in front of the closing one. After a failure the tokenizer stands at the fault.
#pragma once

#include "zentable/definition/compile_context.h"

namespace zentable {

// Makes an object and places it in the band that it names. Null on failure, which leaves no object and no binding.
// Entering its name in a live report's index is left to the caller.
ZtObject* ztCompileObject(ZtCompileContext& context, ZtObjectKind kind);

// Makes a new table the report's table, with a column scope to match, and leaves the old one in replacedTable.
// For a live report its COMPUTE texts and its sort are compiled too. A failure leaves the old table in place.
bool ztCompileTable(ZtCompileContext& context);

// Reads a nested report's argument list; none on failure.
std::optional<std::vector<ExprRef>> compileNestArguments(ZtCompileContext& context);

}  // namespace zentable
