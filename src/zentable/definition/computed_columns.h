// Table columns that have a COMPUTE expression: compiling it, and turning such columns into computed fields.
#pragma once

#include "zentable/definition/compile_context.h"

namespace zentable {

// Compiles the COMPUTE texts, which gives those columns their type and size.
void compileComputedColumns(ZtCompileContext& context);

// Once in a compile, at its first column object or at its end: the COMPUTE texts, and the texts of the report and its
// bands that have been waiting for the table.
void ztPrepareColumnExprs(ZtCompileContext& context);

// Takes the computed columns out of the table. Each of their column objects becomes a computed field in its place.
void ztComputedColumnsToFields(ZtCompileContext& context);

}  // namespace zentable
