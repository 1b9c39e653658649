// The statements about the report as a whole and its bands. Each throws SyntaxError.
#pragma once

#include "zentable/definition/compile_context.h"

namespace zentable {

void ztCompileReportAttrs(ZtCompileContext& context);
void ztCompileHeader(ZtCompileContext& context, int index);
// Detail, footer or summary.
void compileBand(ZtCompileContext& context, ZtBand& band);
void ztCompileGroup(ZtCompileContext& context);
void ztCompileSparse(ZtCompileContext& context);

// Compiles the colours and pointers that have been waiting for the table. One that does not compile is dropped.
void compilePendingTexts(ZtCompileContext& context);

}  // namespace zentable
