// The leaves of an expression: what it reads of columns, computed fields, arguments, aggregates and the report.
#pragma once

#include <functional>

#include "zentable/expression/evaluate.h"
#include "zentable/model/table.h"

namespace zentable {

inline int32_t primaryRowCount(const ZtEvalContext& context) { return context.table ? context.table->rowCount() : 0; }

// The row at that distance from the context's, if the primary buffer has it.
inline std::optional<int32_t> offsetRow(const ZtEvalContext& context, int rowOffset) {
    const int64_t row = int64_t{context.row} + rowOffset;
    if (row < 0 || row >= primaryRowCount(context)) return std::nullopt;
    return static_cast<int32_t>(row);
}

// Null for a row or column that is not there. Read it by its form: the column may have changed since the compile.
ZtItem columnItem(const ColumnRef& reference, const ZtEvalContext& context);
ExprString columnDisplayText(const ColumnRef& reference, const ZtEvalContext& context);

// The value of a computed field, a retrieval argument or a registered aggregate. Value is double, ExprString or
// ShDateTime. A field that is already being evaluated for the row, or that lies too deep, is null.
template <class Value>
Value referencedValue(const ZtExprNode& reference, const ZtEvalContext& context);

double cumulativeNumber(const AggregateRef& reference, const ZtEvalContext& context);

// The type of the aggregate behind a reference.
ZtExprType aggregateType(const AggregateRef& reference, const ZtEvalContext& context);

double crosstabNumber(const ZtExprNode& function, const ZtEvalContext& context);

// Asks another room for a text whose making may evaluate expressions again, under the same limits as a field.
ExprString guardedText(const void* subject, const ZtEvalContext& context, const std::function<ExprString()>& ask);

// The next number of RAND's generator, 0 to 32767.
int randomDraw(const ZtEvalContext& context);

// The value of a key in a profile file, which is looked for along the search path.
ExprString profileText(const ZtExprNode& call, const ZtEvalContext& context);
double profileNumber(const ZtExprNode& call, const ZtEvalContext& context);

}  // namespace zentable
