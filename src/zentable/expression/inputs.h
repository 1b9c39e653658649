// Everything that the evaluators read from the rooms above them. Each room defines its part in its own folder.
#pragma once

#include "zentable/expression/aggregate_list.h"
#include "zentable/expression/evaluate.h"

namespace zentable {

// The row store. Rows are indexes into the primary buffer; the callers have checked row and column.

// The results of the group of that level which holds the context's row; may be null.
const ZtAggregateResults* readGroupResults(const ZtEvalContext& context, int level);

// The results over all rows, brought up to date if a recalculation was put off; may be null.
const ZtAggregateResults* readTableResults(ZtInstance& instance);

// A retrieval argument's single value; null for a list, or an index without a value.
ZtValue readRetrievalArgument(const ZtTable& table, size_t index);

// From 1; 0 when there is none.
int32_t readCurrentRow(ZtInstance& instance);

// What the column shows for the item: through its drop-down report, or its format and code table.
std::string readDisplayText(ZtInstance& instance, int32_t row, int column);

// The window.

// Page, PageCount, PageAcross, PageCountAcross or RowHeight.
double readLayoutNumber(const ZtEvalContext& context, Op question);

// When the print run under way began; none outside a print run.
std::optional<ShDateTime> readPrintStamp(const ZtInstance& instance);

// The editor: the text being accepted, else the edit control's; none without either.
ExprString readEditorText(ZtInstance& instance);

// The property language: the answer to a Describe request.
ExprString readProperties(ZtInstance& instance, const std::string& request);

// The crosstab builder: whether it generated the column for this value and, `byHeader`, under this header.
bool isCrosstabValueColumn(ZtInstance& crosstab, int column, const CrosstabRef& value, bool byHeader);

}  // namespace zentable
