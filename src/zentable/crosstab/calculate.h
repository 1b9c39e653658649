// The crosstab calculation: the primary rows of the instance's table (the source) in, generated columns and cells out.
#pragma once

#include "zentable/crosstab/work.h"

namespace zentable {

// Sorts the rows by the COLUMNS keys, level by level, and appends one group of value columns (one per VALUES entry)
// for each distinct combination, in sorted order, until the column limit. In rebuild mode it then splits each
// combination's rows by the ROWS keys and fills one crosstab row per distinct ROWS combination: the row columns with
// its ROWS values, the value columns with the VALUES results over its rows. The rows end in their own order again.
// The lists must have entries; the VALUES aggregates must be registered as the definition's object aggregates.
void ztCrosstabCalculate(ZtInstance& instance, CrosstabWork& work);

// Appends the value columns of one COLUMNS combination: with real header values taken at the row (fixed columns), or
// as "@" templates.
void ztCrosstabAddValueColumns(ZtInstance& instance, CrosstabWork& work, int32_t row);

// A VALUES or ROWS result at a row, as a crosstab cell holds it: a double (null as null), a date-time value, or a text
// (a null text as an empty one, a Boolean as "true" or "false").
ZtValue ztCrosstabEvalValue(ZtInstance& instance, const ZtExpr& expression, int32_t row);

// Whether a cell is null in a column of the type: also a number cell of no value, a date without its date part and a
// time without its time part.
bool ztCrosstabCellIsNull(ZtColumnType type, const ZtValue& cell);

}  // namespace zentable
