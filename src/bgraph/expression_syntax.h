// The definition of a graph's hidden report, and the expressions that its texts have until they are given others.
#pragma once

#include "bgraph/expression_report.h"

namespace bgraph {

// Whether the report made for a text element has the column.
bool bgrExprReportHasColumn(const BgrGraph& graph, int element, ExprColumn column);
std::string bgrExprReportSyntax(const BgrGraph& graph, int element);

// The computed field that shows a text element.
const char* displayComputeName(int element);

std::string_view defaultExpression(const BgrGraph& graph, int element);
// For every element that has none.
void bgrFillDefaultExpressions(BgrGraph& graph);

}  // namespace bgraph
