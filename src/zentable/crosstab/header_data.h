// The header values of a crosstab's value columns, and the crosstab data texts that carry them in a definition: text 0
// holds the innermost value of each value column, tab-separated; text n the "label span" items of the level n steps
// further out, where a span counts the value columns that the label heads.
#pragma once

#include "zentable/crosstab/work.h"

namespace zentable {

// The texts of the work's value columns.
std::vector<Text> ztCrosstabWriteData(const CrosstabWork& work);

// The header values of each value column of the table (those after the row columns), outermost level first, as its
// crosstab data gives them; none when the data does not fit the columns.
std::optional<std::vector<std::vector<std::string>>> ztCrosstabHeaderValues(const ZtTable& table, int rowColumnCount);

// Gives the value columns of the table (those after the row columns) their header values from its crosstab data.
// False, with no column changed, when the data does not fit the columns.
bool ztCrosstabReadData(ZtTable& table, int rowColumnCount);

// Header values of "@" templates, for a dynamic crosstab before it has data.
void ztCrosstabPlaceholderHeaders(ZtTable& table, const CrosstabWork& work);

// The 1-based VALUES position of a value column of a generated table; 0 for a row column.
int ztCrosstabValueIndex(int column, int rowColumnCount, int valueCount);

// What the crosstab functions compare a column's header with: at level 1 its innermost value, at level n the value n -
// 1 levels further out, or with three or more levels the values from the outermost to that one run together; none
// outside the levels or without header values.
std::optional<std::string> ztCrosstabHeaderText(const ZtColumnDesc& column, int level);

}  // namespace zentable
