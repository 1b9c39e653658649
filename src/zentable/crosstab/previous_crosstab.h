// The crosstab generated before a redefinition, whose columns lend their names and looks to the columns of the new one
// that show the same ROWS or VALUES entry.
#pragma once

#include <vector>

#include "zentable/model/objects.h"
#include "zentable/model/table.h"

namespace zentable {

struct PreviousCrosstab {
    const ZtTable* table = nullptr;
    // By column of that table: the number of the new entry it showed, ROWS first from 1, then VALUES; 0 for a column
    // whose entry is gone. Empty when no ROWS or VALUES entry is kept, and then nothing is lent.
    std::vector<int> numbers;
    int oldRows = 0;
    int valueCount = 0;  // of the new lists

    // The first column that lends to work column k (from 0) of the new crosstab, or 0: its number is k + 1, or, for a
    // value column, it is a value column that lies whole groups of values before it.
    int lenderOf(int k, int rowColumnCount) const;
};

// The first entry of the list with the entry's text, compared with case; -1 for none or no list.
int crosstabEntryIndex(const ExprRef& list, const ZtExpr& entry);

// Numbers the columns of `table`, which shows the definition's present lists, by the new lists. The table itself keeps
// its numbers, since it may still be shown.
PreviousCrosstab previousCrosstab(const ZtCrosstabDef& definition, const ZtExpr& rows, const ZtExpr& values,
                                  const ZtTable& table);

}  // namespace zentable
